#pragma once
// File dialog filters: the service's callers write them as "Name (*.ext)|*.ext|..." (a
// description and its patterns, in pairs); Qt wants "Name (*.ext);;...".

#include <QString>
#include <string>

namespace tessaline::gui {

// Each description keeps its text; where it does not list its patterns in brackets they
// are added, so that Qt filters by the patterns given. An empty filter gives an empty one.
QString toQtFilter(const std::string& filter);

}  // namespace tessaline::gui
