#pragma once
// Texts and colours of the control model as Qt takes them. The model keeps UTF-8 text with
// CR LF line breaks; Qt shows plain line feeds.

#include <QColor>
#include <QPalette>
#include <QString>
#include <string>

#include "forms/Colour.h"

namespace tessaline::gui {

QString toQt(const std::string& text);
std::string fromQt(const QString& text);

// The colour a model colour stands for in `palette`; an invalid colour for the role Default
// (the widget keeps its own).
QColor toQColor(const forms::Colour& colour, const QPalette& palette);

}  // namespace tessaline::gui
