/*
 * Makes the widget for each kind of control and fixes its look before any state is shown.
 * createControlWidget switches on the kind and hands over to small helpers where more than a
 * constructor is needed. Containers get their grid at that point, and childGrid later finds it
 * again so that children can be added. The Qt parent owns each widget, so callers do not delete
 * the pointers they get.
 */
#include "gui/ControlWidgets.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTimeEdit>
#include <algorithm>

#include "forms/ComboBox.h"
#include "forms/DatePicker.h"
#include "forms/Edit.h"
#include "forms/TimePicker.h"
#include "gui/CompactTabStyle.h"
#include "gui/ModelComboBox.h"
#include "gui/ModelLineEdit.h"
#include "gui/QtConvert.h"
#include "gui/RadioGroupBox.h"
#include "gui/StatusBarWidget.h"
#include "gui/UpDownArrows.h"

namespace tessaline::gui {

namespace {

using forms::ControlKind;

QWidget* container(QWidget* widget, bool framed) {
    auto* grid = new QGridLayout(widget);
    styleGrid(*grid, framed);
    return widget;
}

// Wide enough for the longest entry the field takes, so that columns of fields line up.
QWidget* lineEdit(forms::Edit& edit, QWidget* parent) {
    auto* field = new ModelLineEdit(edit, parent);
    // A limit of 7 gives 8 digits, a limit of 2 is raised to 4 and gives 5, and 30 is cut to 20
    // and gives 21. A field without a limit gets 14.
    const int chars = edit.maxLength() > 0 ? std::clamp(edit.maxLength(), 4, 20) + 1 : 14;
    field->setFixedWidth(field->fontMetrics().horizontalAdvance(QLatin1Char('0')) * chars + 14);
    return field;
}

QWidget* pushButton(QWidget* parent) {
    auto* button = new QPushButton(parent);
    // In a dialog, Qt makes push buttons auto-default, and Enter in a field would then press one
    // of them.
    button->setAutoDefault(false);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return button;
}

QWidget* label(QWidget* parent) {
    auto* text = new QLabel(parent);
    // Otherwise Qt guesses the format, and a text that looks like markup would be drawn as rich
    // text.
    text->setTextFormat(Qt::PlainText);
    text->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return text;
}

QWidget* scrollBox(QWidget* parent) {
    auto* area = new QScrollArea(parent);
    // The inner widget follows the width of the area, which matters because there is no horizontal
    // scroll bar to reach controls cut off.
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The page shows through, so that the box looks like part of it.
    area->viewport()->setAutoFillBackground(false);
    QWidget* inner = container(new QWidget(area), false);
    inner->setAutoFillBackground(false);
    inner->layout()->setContentsMargins(4, 4, 4, 4);
    area->setWidget(inner);
    return area;
}

QWidget* timeEdit(const forms::TimePicker& picker, QWidget* parent) {
    auto* time = new QTimeEdit(parent);
    time->setDisplayFormat(toQt(picker.format()));
    time->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return time;
}

QWidget* dateEdit(const forms::DatePicker& picker, QWidget* parent) {
    auto* date = new QDateEdit(parent);
    date->setDisplayFormat(toQt(picker.format()));
    date->setCalendarPopup(true);
    date->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return date;
}

QWidget* comboBox(QWidget* parent) {
    auto* combo = new ModelComboBox(parent);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    combo->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return combo;
}

QWidget* tabWidget(QWidget* parent) {
    auto* tabs = new QTabWidget(parent);
    tabs->setUsesScrollButtons(true);
    // A widget does not own the style set on it. As a child of the tab widget the style is freed
    // with it.
    auto* style = new CompactTabStyle;
    style->setParent(tabs);
    tabs->tabBar()->setStyle(style);
    QFont captions = tabs->tabBar()->font();
    captions.setPointSizeF(captions.pointSizeF() * 0.92);
    tabs->tabBar()->setFont(captions);
    return tabs;
}

QWidget* panel(QWidget* parent) {
    auto* frame = new QFrame(parent);
    return container(frame, false);
}

}  // namespace

// A framed grid keeps 8 pixels at the sides, 6 above and below and 4 between rows. An unframed one
// has no margins and 6 between rows, so nested containers do not add up their margins.
void styleGrid(QGridLayout& grid, bool framed) {
    const int margin = framed ? 8 : 0;
    grid.setContentsMargins(margin, framed ? 6 : 0, margin, framed ? 6 : 0);
    grid.setHorizontalSpacing(8);
    grid.setVerticalSpacing(framed ? 4 : 6);
}

QWidget* createControlWidget(forms::Control& control, const forms::ControlDesc& desc,
                             QWidget* parent) {
    // The casts to Edit, TimePicker and DatePicker below are unchecked: a control's kind has to
    // match its class.
    switch (control.kind()) {
        case ControlKind::TabSheet: {
            QWidget* page = container(new QWidget(parent), false);
            page->layout()->setContentsMargins(10, 10, 10, 10);
            return page;
        }
        case ControlKind::GroupBox:
            return container(new QGroupBox(parent), true);
        case ControlKind::RadioGroup:
            return new RadioGroupBox(desc.columns, parent);
        case ControlKind::RadioButton: {
            // The model keeps siblings exclusive; Qt's own rule could not show none checked.
            auto* radio = new QRadioButton(parent);
            radio->setAutoExclusive(false);
            return radio;
        }
        case ControlKind::Edit:
            return lineEdit(static_cast<forms::Edit&>(control), parent);
        case ControlKind::UpDown:
            return new UpDownArrows(parent);
        case ControlKind::Label:
            return label(parent);
        case ControlKind::Button:
            return pushButton(parent);
        case ControlKind::ComboBox:
            return comboBox(parent);
        case ControlKind::CheckBox:
            return new QCheckBox(parent);
        case ControlKind::TimePicker:
            return timeEdit(static_cast<forms::TimePicker&>(control), parent);
        case ControlKind::DatePicker:
            return dateEdit(static_cast<forms::DatePicker&>(control), parent);
        case ControlKind::Memo:
            return new QPlainTextEdit(parent);
        case ControlKind::ScrollBox:
            return scrollBox(parent);
        case ControlKind::PageControl:
            return tabWidget(parent);
        case ControlKind::StatusBar:
            return new StatusBarWidget(parent);
        case ControlKind::Panel:
            return panel(parent);
    }
    // Reached only for a kind without a case. A plain widget rather than null lets FormBinder go
    // on and dereference the result.
    return new QWidget(parent);
}

QGridLayout* childGrid(QWidget& widget) {
    // A scroll box keeps its children on an inner widget, so the grid is found there and not on
    // the area itself.
    if (auto* area = qobject_cast<QScrollArea*>(&widget))
        return area->widget() ? qobject_cast<QGridLayout*>(area->widget()->layout()) : nullptr;
    // Tested before the general cast, so that a radio group yields none even if it lays out its
    // buttons in a grid; controls must not land among them.
    if (qobject_cast<RadioGroupBox*>(&widget)) return nullptr;
    return qobject_cast<QGridLayout*>(widget.layout());
}

}  // namespace tessaline::gui
