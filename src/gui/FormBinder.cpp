/*
 * Builds one widget per control and then carries changes both ways. Three maps tie controls, names
 * and widgets together; build fills them in one pass over the form's lists, and later passes add
 * state, layout and input. From then on the model calls controlChanged and formChanged, while
 * input and focus of the widgets go to the model. Watching ends by release while the form is
 * alive, or by abandon when it may be gone.
 */
#include "gui/FormBinder.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <algorithm>

#include "forms/Form.h"
#include "forms/ScrollBox.h"
#include "forms/TabSheet.h"
#include "gui/ControlWidgets.h"
#include "gui/QtConvert.h"
#include "gui/WidgetInput.h"
#include "gui/WidgetSync.h"

namespace tessaline::gui {

namespace {

using forms::Change;
using forms::ControlKind;

constexpr int kButtonMinimumWidth = 88;

}  // namespace

// The widgets are complete before attach, so no notification can arrive for a control that has
// none yet. As the context object of the connection, the binder also ends it when destroyed.
FormBinder::FormBinder(forms::Form& form, QWidget& root) : form_(form), root_(root) {
    build();
    form_.attach(*this);
    attached_ = true;
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { focusChanged(now); });
}

FormBinder::~FormBinder() { release(); }

void FormBinder::abandon() {
    // Clearing the flag makes the release in the destructor return at once, so detach is not
    // called on a form that may be gone.
    attached_ = false;
    disconnect(qApp, nullptr, this, nullptr);
}

void FormBinder::release() {
    if (!attached_) return;
    attached_ = false;
    form_.detach(*this);
    disconnect(qApp, nullptr, this, nullptr);
}

QWidget* FormBinder::widget(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

forms::Control* FormBinder::controlOf(const QWidget* widget) const {
    // Focus can lie on an inner part of a composite widget, so the search climbs from parent to
    // parent until it meets a known widget or the root.
    for (const QWidget* w = widget; w != nullptr && w != &root_; w = w->parentWidget()) {
        auto it = controls_.find(w);
        if (it != controls_.end()) return it->second;
    }
    return nullptr;
}

void FormBinder::build() {
    if (root_.layout() == nullptr) styleGrid(*new QGridLayout(&root_), false);
    const std::vector<forms::ControlDesc>& description = form_.description();
    const std::vector<forms::Control*>& controls = form_.controls();
    // The two lists run in parallel: description[i] belongs to controls[i]. A parent has to come
    // before its children, since parentWidgetOf and place look it up with at(), which throws for a
    // widget not made yet.
    for (std::size_t i = 0; i < controls.size(); ++i) {
        forms::Control& control = *controls[i];
        QWidget* widget = createControlWidget(control, description[i], &parentWidgetOf(control));
        widget->setObjectName(toQt(control.name()));
        widgets_[&control] = widget;
        byName_[control.name()] = widget;
        controls_[widget] = &control;
        place(control, description[i], *widget);
    }
    // State goes in before the input is connected; otherwise filling a widget could return to the
    // model as if the user had entered it. Button widths are worked out later still, from size
    // hints that depend on the captions.
    for (forms::Control* control : controls) syncAll(*control, *widgets_[control]);
    linkLabelBuddies();
    finishGrids();
    evenButtons();
    for (forms::Control* control : controls) connectInput(*control, *widgets_[control], *this);
    for (forms::Control* control : controls)
        if (control->kind() == ControlKind::PageControl)
            syncWidget(*control, *widgets_[control], Change::ActivePage);
    root_.setEnabled(form_.enabled());
}

QWidget& FormBinder::parentWidgetOf(const forms::Control& control) const {
    if (control.parent() == nullptr) return root_;
    QWidget* parent = widgets_.at(control.parent());
    // Children of a scroll box belong to its inner widget, as those on the area itself would not
    // scroll.
    if (auto* area = qobject_cast<QScrollArea*>(parent)) return *area->widget();
    return *parent;
}

// Tab sheets are laid out once all their controls are there (see SheetLayout.h); other
// containers take each control at its place. Buttons and fields keep their own width; in
// the last column of a dialog, buttons sit at the right.
void FormBinder::place(forms::Control& control, const forms::ControlDesc& desc, QWidget& widget) {
    forms::Control* parent = control.parent();
    if (control.kind() == ControlKind::TabSheet) {
        if (auto* tabs = qobject_cast<QTabWidget*>(widgets_.at(parent)))
            tabs->addTab(&widget, toQt(control.caption()));
        return;
    }
    if (parent != nullptr && parent->kind() == ControlKind::TabSheet) {
        sheets_[parent].push_back({&widget, desc.place, control.kind(), desc.visible});
        return;
    }
    QGridLayout* grid = childGrid(parent ? *widgets_.at(parent) : root_);
    if (grid == nullptr) return;
    const forms::GridPlace& p = desc.place;
    Qt::Alignment alignment;
    if (keepsOwnWidth(control.kind())) alignment = Qt::AlignLeft | Qt::AlignVCenter;
    if (parent == nullptr && control.kind() == ControlKind::Button && p.column > 0)
        alignment = Qt::AlignRight | Qt::AlignVCenter;
    grid->addWidget(&widget, p.row, p.column, p.rowSpan, p.columnSpan, alignment);
    // A control at row 2 with a span of 3 ends in row 4. Controls described as hidden do not count
    // for the extent.
    if (parent != nullptr && desc.visible) {
        GridShape& shape = shapes_[parent];
        shape.lastRow = std::max(shape.lastRow, p.row + p.rowSpan - 1);
        shape.lastColumn = std::max(shape.lastColumn, p.column + p.columnSpan - 1);
    }
}

// A label with a buddy shows its "&" as the mnemonic of that control, not as a character.
void FormBinder::linkLabelBuddies() {
    for (const forms::ControlDesc& desc : form_.description()) {
        // Done after all widgets are made, as a buddy may be described after its label; an unknown
        // buddy is skipped.
        if (desc.kind != ControlKind::Label || desc.buddy.empty()) continue;
        auto* label = qobject_cast<QLabel*>(byName_.at(desc.name));
        const auto buddy = byName_.find(desc.buddy);
        if (label != nullptr && buddy != byName_.end()) label->setBuddy(buddy->second);
    }
}

// Group boxes, panels and scroll boxes keep their controls packed to the top left.
void FormBinder::finishGrids() {
    for (const auto& [sheet, items] : sheets_)
        if (QGridLayout* grid = childGrid(*widgets_.at(sheet))) layOutSheet(*grid, items);
    for (const auto& [container, shape] : shapes_) {
        QGridLayout* grid = childGrid(*widgets_.at(container));
        if (grid == nullptr) continue;
        // The empty column and row after the last used ones take up the spare room: with columns 0
        // and 1 in use, column 2 stretches.
        grid->setColumnStretch(shape.lastColumn + 1, 1);
        grid->setRowStretch(shape.lastRow + 1, 1);
    }
}

// The buttons of one container are equally wide, so that rows and columns of them line up.
void FormBinder::evenButtons() {
    std::map<const forms::Control*, std::vector<QWidget*>> byContainer;
    const std::vector<forms::Control*>& controls = form_.controls();
    for (std::size_t i = 0; i < controls.size(); ++i)
        if (controls[i]->kind() == ControlKind::Button &&
            form_.description()[i].place.columnSpan == 1)
            byContainer[controls[i]->parent()].push_back(widgets_[controls[i]]);
    for (auto& [container, buttons] : byContainer) {
        // Size hints of 60 and 75 leave both buttons at 88; hints of 70 and 110 make both 110.
        int width = kButtonMinimumWidth;
        for (QWidget* button : buttons) width = std::max(width, button->sizeHint().width());
        for (QWidget* button : buttons) button->setMinimumWidth(width);
    }
}

void FormBinder::controlChanged(forms::Control& control, Change change) {
    auto it = widgets_.find(&control);
    if (it == widgets_.end()) return;
    // Scrolling needs the widget of another control, the target, which is found through the
    // binder's own map.
    if (change == Change::Scroll)
        scroll(static_cast<forms::ScrollBox&>(control), *it->second);
    else
        syncWidget(control, *it->second, change);
    if (onControlChanged_) onControlChanged_(control, change);
}

void FormBinder::formChanged(forms::Form& form, Change change) {
    if (change == Change::Enabled) root_.setEnabled(form.enabled());
    if (onFormChanged_) onFormChanged_(change);
}

void FormBinder::scroll(forms::ScrollBox& box, QWidget& area) {
    auto* scrollArea = qobject_cast<QScrollArea*>(&area);
    if (scrollArea == nullptr) return;
    forms::Control* target = box.scrolledTo();
    if (target == nullptr)
        scrollArea->verticalScrollBar()->setValue(0);
    else if (QWidget* w = widgets_.at(target))
        scrollArea->ensureWidgetVisible(w);
}

void FormBinder::focusChanged(QWidget* now) {
    // The signal covers the whole application: focus in other windows is ignored, and so is null,
    // which comes when the application loses focus. The model then keeps its focus and no exit
    // event runs.
    if (now == nullptr || !root_.isAncestorOf(now)) return;
    if (forms::Control* control = controlOf(now)) control->setFocus(this);
}

}  // namespace tessaline::gui
