#pragma once
// How a tab sheet lays out its controls. A sheet is drawn as rows of groups in one to
// three columns, with the page's navigation buttons at its foot:
//  - rows bound together by a group that spans several of them form a band, in which each
//    column stacks its groups from the top, so that a hidden group leaves no hole;
//  - the free space of the page goes above the navigation row;
//  - columns of groups share the width equally, so that groups line up; a sheet of plain
//    texts keeps them together at the left.
// Controls hidden by design (carriers of values that the user never sees) take no place.

#include <vector>

#include "forms/ControlDesc.h"

class QGridLayout;
class QWidget;

namespace tessaline::gui {

struct SheetItem {
    QWidget* widget = nullptr;
    forms::GridPlace place;
    forms::ControlKind kind = forms::ControlKind::Label;
    bool shownByDesign = true;
};

void layOutSheet(QGridLayout& grid, const std::vector<SheetItem>& items);

// Field-like controls (buttons, edits, lists, pickers) keep their own width and sit at the
// left of their cell; containers and texts fill it.
bool keepsOwnWidth(forms::ControlKind kind);
bool holdsControls(forms::ControlKind kind);

}  // namespace tessaline::gui
