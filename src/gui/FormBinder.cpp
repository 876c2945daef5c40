#include "gui/FormBinder.h"

#include <QApplication>
#include <QGridLayout>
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

bool isFieldLike(ControlKind kind) {
    return kind == ControlKind::Button || kind == ControlKind::Edit ||
           kind == ControlKind::ComboBox || kind == ControlKind::UpDown ||
           kind == ControlKind::TimePicker || kind == ControlKind::DatePicker;
}

}  // namespace

FormBinder::FormBinder(forms::Form& form, QWidget& root) : form_(form), root_(root) {
    build();
    form_.attach(*this);
    attached_ = true;
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { focusChanged(now); });
}

FormBinder::~FormBinder() { release(); }

void FormBinder::abandon() {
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
    for (const QWidget* w = widget; w != nullptr && w != &root_; w = w->parentWidget()) {
        auto it = controls_.find(w);
        if (it != controls_.end()) return it->second;
    }
    return nullptr;
}

void FormBinder::build() {
    if (root_.layout() == nullptr) styleGrid(*new QGridLayout(&root_), false);
    measureGrids();
    const std::vector<forms::ControlDesc>& description = form_.description();
    const std::vector<forms::Control*>& controls = form_.controls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        forms::Control& control = *controls[i];
        QWidget* widget = createControlWidget(control, description[i], &parentWidgetOf(control));
        widget->setObjectName(toQt(control.name()));
        widgets_[&control] = widget;
        byName_[control.name()] = widget;
        controls_[widget] = &control;
        place(control, description[i], *widget);
    }
    finishGrids();
    for (forms::Control* control : controls) {
        QWidget& widget = *widgets_[control];
        syncAll(*control, widget);
        connectInput(*control, widget, *this);
    }
    for (forms::Control* control : controls)
        if (control->kind() == ControlKind::PageControl)
            syncWidget(*control, *widgets_[control], Change::ActivePage);
    root_.setEnabled(form_.enabled());
}

// A tab sheet whose last row holds only buttons keeps them at its foot: they are the
// page's navigation, and the free space goes above them.
void FormBinder::measureGrids() {
    const std::vector<forms::ControlDesc>& description = form_.description();
    const std::vector<forms::Control*>& controls = form_.controls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const forms::Control* parent = controls[i]->parent();
        if (parent == nullptr || controls[i]->kind() == ControlKind::TabSheet) continue;
        GridShape& shape = shapes_[parent];
        const forms::GridPlace& p = description[i].place;
        shape.lastRow = std::max(shape.lastRow, p.row + p.rowSpan - 1);
        shape.lastColumn = std::max(shape.lastColumn, p.column + p.columnSpan - 1);
    }
    for (auto& [container, shape] : shapes_) {
        if (container->kind() != ControlKind::TabSheet) continue;
        bool onlyButtons = true;
        for (std::size_t i = 0; i < controls.size(); ++i)
            if (controls[i]->parent() == container && description[i].place.row == shape.lastRow)
                onlyButtons = onlyButtons && controls[i]->kind() == ControlKind::Button;
        if (onlyButtons && shape.lastRow > 0) shape.footerRow = shape.lastRow;
    }
}

QWidget& FormBinder::parentWidgetOf(const forms::Control& control) const {
    if (control.parent() == nullptr) return root_;
    QWidget* parent = widgets_.at(control.parent());
    if (auto* area = qobject_cast<QScrollArea*>(parent)) return *area->widget();
    return *parent;
}

void FormBinder::place(forms::Control& control, const forms::ControlDesc& desc, QWidget& widget) {
    if (control.kind() == ControlKind::TabSheet) {
        auto* tabs = qobject_cast<QTabWidget*>(widgets_.at(control.parent()));
        if (tabs != nullptr) tabs->addTab(&widget, toQt(control.caption()));
        return;
    }
    QWidget* parentWidget = control.parent() ? widgets_.at(control.parent()) : &root_;
    QGridLayout* grid = childGrid(*parentWidget);
    if (grid == nullptr) return;
    forms::GridPlace p = desc.place;
    Qt::Alignment alignment;
    if (isFieldLike(control.kind())) alignment = Qt::AlignLeft | Qt::AlignVCenter;
    auto shape = shapes_.find(control.parent());
    if (shape != shapes_.end() && p.row == shape->second.footerRow) {
        ++p.row;  // below the stretching row
        if (p.column > 0 && p.column == shape->second.lastColumn)
            alignment = Qt::AlignRight | Qt::AlignVCenter;
    }
    grid->addWidget(&widget, p.row, p.column, p.rowSpan, p.columnSpan, alignment);
}

// Tab sheets share their width among their columns, so that groups line up; other
// containers keep their controls packed to the top left.
void FormBinder::finishGrids() {
    for (const auto& [container, shape] : shapes_) {
        QGridLayout* grid = childGrid(*widgets_.at(container));
        if (grid == nullptr) continue;
        if (container->kind() == ControlKind::TabSheet) {
            for (int c = 0; c <= shape.lastColumn; ++c) grid->setColumnStretch(c, 1);
            grid->setRowStretch(shape.footerRow >= 0 ? shape.footerRow : shape.lastRow + 1, 1);
        } else {
            grid->setColumnStretch(shape.lastColumn + 1, 1);
            grid->setRowStretch(shape.lastRow + 1, 1);
        }
    }
}

void FormBinder::controlChanged(forms::Control& control, Change change) {
    auto it = widgets_.find(&control);
    if (it == widgets_.end()) return;
    if (change == Change::Scroll)
        scroll(static_cast<forms::ScrollBox&>(control), *it->second);
    else
        syncWidget(control, *it->second, change);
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
    if (now == nullptr || !root_.isAncestorOf(now)) return;
    if (forms::Control* control = controlOf(now)) control->setFocus(this);
}

}  // namespace tessaline::gui
