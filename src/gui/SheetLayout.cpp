/*
 * Maps the designed rows of a sheet to grid rows of its own. layOutSheet first picks out a footer
 * of buttons, then merges the remaining rows into bands, places the controls in them and adds the
 * footer last. With 3 bands, grid rows 0 to 2 hold them, row 3 takes the free height, row 4 is the
 * footer and row 5 holds the hidden controls.
 */
#include "gui/SheetLayout.h"

#include <QGridLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <map>

namespace tessaline::gui {

namespace {

using forms::ControlKind;

struct Band {
    int firstRow = 0;
    int lastRow = 0;
    bool stacked = false;  // a control spans several rows of it
};

int lastRowOf(const SheetItem& item) { return item.place.row + item.place.rowSpan - 1; }

// The last row, when it holds nothing but buttons: the page's navigation.
int footerRow(const std::vector<SheetItem>& items) {
    int last = -1;
    for (const SheetItem& item : items)
        if (item.shownByDesign) last = std::max(last, item.place.row);
    // A lone row 0 is content, even if it holds just buttons; -1 means no footer.
    if (last <= 0) return -1;
    for (const SheetItem& item : items)
        if (item.shownByDesign && item.place.row == last && item.kind != ControlKind::Button)
            return -1;
    return last;
}

// Rows joined by controls spanning them, in order.
std::vector<Band> bandsOf(const std::vector<SheetItem>& items, int footer) {
    std::vector<Band> bands;
    std::vector<const SheetItem*> shown;
    for (const SheetItem& item : items)
        if (item.shownByDesign && item.place.row != footer) shown.push_back(&item);
    std::sort(shown.begin(), shown.end(),
              [](const SheetItem* a, const SheetItem* b) { return a->place.row < b->place.row; });
    for (const SheetItem* item : shown) {
        // A control starts a new band when its row lies past the current one. Spans of 1 in row 0,
        // 3 in row 1 and 1 in row 2 give the bands 0 to 0 and 1 to 3, the second stacked.
        if (bands.empty() || item->place.row > bands.back().lastRow)
            bands.push_back({item->place.row, lastRowOf(*item), false});
        Band& band = bands.back();
        band.lastRow = std::max(band.lastRow, lastRowOf(*item));
        band.stacked = band.stacked || item->place.rowSpan > 1;
    }
    return bands;
}

int bandOf(const std::vector<Band>& bands, int row) {
    for (std::size_t b = 0; b < bands.size(); ++b)
        if (row >= bands[b].firstRow && row <= bands[b].lastRow) return static_cast<int>(b);
    return -1;
}

Qt::Alignment alignmentOf(ControlKind kind) {
    return keepsOwnWidth(kind) ? Qt::AlignLeft | Qt::AlignVCenter : Qt::Alignment();
}

}  // namespace

bool keepsOwnWidth(ControlKind kind) {
    return kind == ControlKind::Button || kind == ControlKind::Edit ||
           kind == ControlKind::ComboBox || kind == ControlKind::UpDown ||
           kind == ControlKind::TimePicker || kind == ControlKind::DatePicker;
}

bool holdsControls(ControlKind kind) {
    return kind == ControlKind::GroupBox || kind == ControlKind::RadioGroup ||
           kind == ControlKind::ScrollBox || kind == ControlKind::Panel ||
           kind == ControlKind::PageControl;
}

void layOutSheet(QGridLayout& grid, const std::vector<SheetItem>& items) {
    const int footer = footerRow(items);
    const std::vector<Band> bands = bandsOf(items, footer);
    const int bandCount = static_cast<int>(bands.size());
    int lastColumn = 0;
    bool groups = false;
    std::map<std::pair<int, int>, QVBoxLayout*> stacks;  // (band, column)

    for (const SheetItem& item : items) {
        const forms::GridPlace& p = item.place;
        if (!item.shownByDesign) {
            grid.addWidget(item.widget, bandCount + 2, 0);  // hidden: takes no room
            continue;
        }
        // Footer buttons count too, so the last column is known before the second pass places the
        // footer.
        lastColumn = std::max(lastColumn, p.column + p.columnSpan - 1);
        groups = groups || holdsControls(item.kind);
        if (p.row == footer) continue;
        // Row spans must be at least 1: then the bands, built from these same rows, contain p.row
        // and the index is not -1.
        const int band = bandOf(bands, p.row);
        if (!bands[static_cast<std::size_t>(band)].stacked) {
            grid.addWidget(item.widget, band, p.column, 1, p.columnSpan, alignmentOf(item.kind));
            continue;
        }
        // The reference creates an empty entry at first use. The first control met sets the
        // stack's column span, and controls stack in the order of items, not by row.
        QVBoxLayout*& stack = stacks[{band, p.column}];
        if (stack == nullptr) {
            stack = new QVBoxLayout;
            stack->setSpacing(grid.verticalSpacing());
            grid.addLayout(stack, band, p.column, 1, p.columnSpan);
        }
        stack->addWidget(item.widget, 0, alignmentOf(item.kind));
    }
    // Takes up the spare height, so the controls stay at the top.
    for (auto& [cell, stack] : stacks) stack->addStretch(1);

    // The navigation: first column at the left, last column at the right.
    for (const SheetItem& item : items) {
        if (!item.shownByDesign || item.place.row != footer) continue;
        // On a one-column page the button stays at the left.
        const bool right = item.place.column > 0 && item.place.column == lastColumn;
        grid.addWidget(item.widget, bandCount + 1, item.place.column, 1, item.place.columnSpan,
                       (right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    grid.setRowStretch(bandCount, 1);
    // Without groups the unused column after the last one takes the spare width.
    if (groups)
        for (int c = 0; c <= lastColumn; ++c) grid.setColumnStretch(c, 1);
    else
        grid.setColumnStretch(lastColumn + 1, 1);
}

}  // namespace tessaline::gui
