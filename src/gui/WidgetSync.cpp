/*
 * Copies one aspect of a control's state into its widget, from model to view. syncWidget() deals
 * with the aspects that controls share and hands the others to syncValue(), which chooses a helper
 * by the widget's class. Signals of the widget passed in are blocked meanwhile, so an update is
 * not taken for user input. syncAll() replays a fixed sequence of changes to fill a widget from
 * its control. Tab sheets differ: their caption, visibility and highlight belong to a tab of the
 * enclosing QTabWidget, which tabOf() looks up.
 */
#include "gui/WidgetSync.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTimeEdit>

#include "forms/CheckBox.h"
#include "forms/ComboBox.h"
#include "forms/DatePicker.h"
#include "forms/Edit.h"
#include "forms/Memo.h"
#include "forms/PageControl.h"
#include "forms/RadioButton.h"
#include "forms/RadioGroup.h"
#include "forms/StatusBar.h"
#include "forms/TabSheet.h"
#include "forms/TimePicker.h"
#include "gui/ModelComboBox.h"
#include "gui/ModelLineEdit.h"
#include "gui/QtConvert.h"
#include "gui/RadioGroupBox.h"
#include "gui/StatusBarWidget.h"

namespace tessaline::gui {

namespace {

using forms::Change;
using forms::ControlKind;

// Inside this namespace the overload hides the one for single strings, which is why other calls
// here are written gui::toQt.
QStringList toQt(const std::vector<std::string>& items) {
    QStringList list;
    for (const std::string& item : items) list << gui::toQt(item);
    return list;
}

// The tab widget a tab sheet's page sits in, and the page's index there.
std::pair<QTabWidget*, int> tabOf(QWidget& page) {
    // QTabWidget keeps its pages in an inner stacked widget, so the page's direct parent is not
    // the tab widget and the search has to climb. The index is -1 if the page is not one of the
    // tabs.
    for (QWidget* w = page.parentWidget(); w != nullptr; w = w->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(w)) return {tabs, tabs->indexOf(&page)};
    return {nullptr, -1};
}

void syncCaption(forms::Control& control, QWidget& widget) {
    const QString caption = gui::toQt(control.caption());
    if (auto* label = qobject_cast<QLabel*>(&widget)) {
        label->setText(caption);
        // A caption of 60 characters stays on one line and one of 61 may wrap; a line break in the
        // text turns wrapping on at any length.
        label->setWordWrap(caption.size() > 60 || caption.contains('\n'));
    } else if (auto* button = qobject_cast<QAbstractButton*>(&widget)) {
        button->setText(caption);
    } else if (auto* group = qobject_cast<QGroupBox*>(&widget)) {
        group->setTitle(caption.trimmed());
    } else if (control.kind() == ControlKind::TabSheet) {
        if (auto [tabs, index] = tabOf(widget); tabs != nullptr) tabs->setTabText(index, caption);
    }
}

void syncVisible(forms::Control& control, QWidget& widget) {
    // QTabWidget shows and hides its pages itself as tabs are switched, so a sheet's visibility is
    // applied to its tab rather than to the page.
    if (control.kind() != ControlKind::TabSheet) {
        widget.setVisible(control.visible());
        return;
    }
    if (auto [tabs, index] = tabOf(widget); tabs != nullptr)
        tabs->setTabVisible(index, control.visible());
}

// Foreground and background roles of each kind of widget.
QPalette::ColorRole textRole(ControlKind kind) {
    switch (kind) {
        case ControlKind::Edit:
        case ControlKind::ComboBox:
        case ControlKind::Memo:
        case ControlKind::TimePicker:
        case ControlKind::DatePicker:
            return QPalette::Text;
        case ControlKind::Button:
            return QPalette::ButtonText;
        default:
            return QPalette::WindowText;
    }
}

// Kinds that draw their text with the Text role are input fields, which paint their interior with
// Base; the others lie on the Window colour.
QPalette::ColorRole backgroundRole(ControlKind kind) {
    return textRole(kind) == QPalette::Text ? QPalette::Base : QPalette::Window;
}

// Only the colours the model sets are fixed; the rest follows the parent and the theme.
void syncColours(forms::Control& control, QWidget& widget) {
    if (control.kind() == ControlKind::TabSheet) return;  // the tab shows its highlight instead
    const QPalette inherited =
        widget.parentWidget() ? widget.parentWidget()->palette() : QPalette();
    const QColor text = toQColor(control.fontColour(), inherited);
    const QColor background = toQColor(control.colour(), inherited);
    // Starting from an empty palette leaves unset roles open to inheritance. Copying the parent's
    // palette instead would freeze its present colours into the widget. An invalid colour means
    // there is nothing to fix for that role.
    QPalette palette;
    if (text.isValid()) palette.setColor(textRole(control.kind()), text);
    if (background.isValid()) palette.setColor(backgroundRole(control.kind()), background);
    widget.setPalette(palette);
    // Widgets such as labels do not paint their Window colour unless told to fill. The flag is
    // also cleared here, so a control whose colour is taken away becomes see-through again.
    if (backgroundRole(control.kind()) == QPalette::Window)
        widget.setAutoFillBackground(background.isValid());
}

void syncHighlight(forms::TabSheet& sheet, QWidget& page) {
    auto [tabs, index] = tabOf(page);
    if (tabs == nullptr) return;
    // An invalid QColor returns the tab's text to its default colour.
    tabs->tabBar()->setTabTextColor(
        index, sheet.highlighted() ? tabs->palette().color(QPalette::Highlight) : QColor());
}

void syncEditText(const forms::Edit& edit, QLineEdit& field) {
    const QString text = gui::toQt(edit.text());
    // Writing equal text would still drop the selection and the undo history, so it is skipped.
    if (field.text() == text) return;
    const int cursor = field.cursorPosition();
    field.setText(text);
    // setText() moves the cursor to the end, so the earlier position is restored, limited to the
    // new length: position 5 with the new text "12" becomes 2.
    field.setCursorPosition(std::min(cursor, static_cast<int>(text.size())));
}

void syncEdit(forms::Edit& edit, QLineEdit& field, Change change) {
    switch (change) {
        case Change::Text:
            syncEditText(edit, field);
            break;
        case Change::ReadOnly:
            field.setReadOnly(edit.readOnly());
            break;
        case Change::MaxLength:
            // A limit of zero or less means no limit in the model, whereas QLineEdit would accept
            // no text at all with 0; 32767 is its own default.
            field.setMaxLength(edit.maxLength() > 0 ? edit.maxLength() : 32767);
            break;
        default:
            break;
    }
}

void syncComboBox(forms::ComboBox& combo, QComboBox& box, Change change) {
    // Refilling the box loses its current entry, so an Items change always goes on to set the
    // index again below.
    if (change == Change::Items) {
        box.clear();
        box.addItems(toQt(combo.items()));
    }
    if (change == Change::Items || change == Change::ItemIndex || change == Change::Text) {
        box.setCurrentIndex(combo.itemIndex());
        // With index -1 the box has no entry to show, so the control's text appears as the
        // placeholder. Once an entry is selected, the placeholder is emptied.
        box.setPlaceholderText(combo.itemIndex() < 0 ? gui::toQt(combo.text()) : QString());
    }
}

void syncRadioGroup(forms::RadioGroup& group, RadioGroupBox& box, Change change) {
    if (change == Change::Items) box.setItems(toQt(group.items()));
    if (change == Change::Items || change == Change::ItemIndex) box.setSelected(group.itemIndex());
}

QTime toQTime(std::chrono::seconds time) {
    // The milliseconds fit an int for any time within a day: 86,399 seconds give 86,399,000.
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(time.count() * 1000));
}

QDate toQDate(std::chrono::year_month_day date) {
    // A chrono month or day converts only to unsigned, and the second cast avoids a narrowing
    // conversion inside the braces.
    return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day()))};
}

void syncMemo(forms::Memo& memo, QPlainTextEdit& text, Change change) {
    if (change == Change::ReadOnly) text.setReadOnly(memo.readOnly());
    if (change == Change::LineAdded && !memo.lines().empty()) {
        // Appending costs the same however long the text has grown.
        const bool atEnd = text.verticalScrollBar()->value() == text.verticalScrollBar()->maximum();
        text.appendPlainText(gui::toQt(memo.lines().back()));
        // The scroll position was taken before appending, since the new line can raise the
        // maximum. A reader who has scrolled up is not pulled down.
        if (atEnd) text.verticalScrollBar()->setValue(text.verticalScrollBar()->maximum());
        return;
    }
    if (change != Change::Lines) return;
    const QString shown = gui::toQt(memo.text());
    // When the user's own typing comes back from the model, the text is already the same; setting
    // it again would reset the cursor and the undo history.
    if (text.toPlainText() == shown) return;
    text.setPlainText(shown);
    text.verticalScrollBar()->setValue(text.verticalScrollBar()->maximum());
}

void syncPageControl(forms::PageControl& pages, QTabWidget& tabs) {
    forms::TabSheet* active = pages.activePage();
    if (active == nullptr) return;
    const int index = active->pageIndex();
    // A page whose tab is hidden is not made current; the widget then keeps the tab it shows.
    if (index >= 0 && tabs.isTabVisible(index)) tabs.setCurrentIndex(index);
}

// Kind-specific state.
void syncValue(forms::Control& control, QWidget& widget, Change change) {
    // A branch is taken by the widget's class and, for several, by the kind of change too; what
    // matches none is ignored. The static casts trust that widget and control were paired by kind.
    // Time and date editors are sibling classes in Qt, so neither is mistaken for the other.
    if (auto* field = qobject_cast<QLineEdit*>(&widget);
        field && control.kind() == ControlKind::Edit)
        syncEdit(static_cast<forms::Edit&>(control), *field, change);
    else if (auto* box = qobject_cast<QComboBox*>(&widget))
        syncComboBox(static_cast<forms::ComboBox&>(control), *box, change);
    else if (auto* group = qobject_cast<RadioGroupBox*>(&widget))
        syncRadioGroup(static_cast<forms::RadioGroup&>(control), *group, change);
    else if (auto* check = qobject_cast<QCheckBox*>(&widget); check && change == Change::Checked)
        check->setChecked(static_cast<forms::CheckBox&>(control).checked());
    else if (auto* radio = qobject_cast<QRadioButton*>(&widget); radio && change == Change::Checked)
        radio->setChecked(static_cast<forms::RadioButton&>(control).checked());
    else if (auto* time = qobject_cast<QTimeEdit*>(&widget); time && change == Change::Time)
        time->setTime(toQTime(static_cast<forms::TimePicker&>(control).time()));
    else if (auto* date = qobject_cast<QDateEdit*>(&widget); date && change == Change::Date)
        date->setDate(toQDate(static_cast<forms::DatePicker&>(control).date()));
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(&widget))
        syncMemo(static_cast<forms::Memo&>(control), *memo, change);
    else if (auto* tabs = qobject_cast<QTabWidget*>(&widget); tabs && change == Change::ActivePage)
        syncPageControl(static_cast<forms::PageControl&>(control), *tabs);
    else if (auto* bar = qobject_cast<StatusBarWidget*>(&widget); bar && change == Change::Panels)
        bar->setPanels(static_cast<forms::StatusBar&>(control).panels());
}

}  // namespace

void syncWidget(forms::Control& control, QWidget& widget, Change change) {
    // The blocker restores the earlier signal state on every way out of the function.
    const QSignalBlocker blocker(&widget);
    switch (change) {
        case Change::Caption:
            syncCaption(control, widget);
            break;
        case Change::Hint:
            widget.setToolTip(gui::toQt(control.hint()));
            break;
        case Change::Enabled:
            widget.setEnabled(control.enabled());
            break;
        case Change::Visible:
            syncVisible(control, widget);
            break;
        case Change::Focused:
            // Focus is only given, never taken away: a control that loses focus in the model
            // changes nothing here, and a widget that is not visible is passed over.
            if (control.focused() && widget.isVisible()) widget.setFocus(Qt::OtherFocusReason);
            break;
        case Change::FontColour:
        case Change::Background:
            syncColours(control, widget);
            break;
        case Change::Highlighted:
            if (control.kind() == forms::ControlKind::TabSheet)
                syncHighlight(static_cast<forms::TabSheet&>(control), widget);
            break;
        default:
            syncValue(control, widget, change);
            break;
    }
}

// The order matters: Items comes before ItemIndex, because filling a list clears its selection,
// and Visible comes last, so the widget appears with its contents in place. Background is not
// listed because FontColour already applies both colours. Focused and ActivePage are not replayed
// here either.
void syncAll(forms::Control& control, QWidget& widget) {
    for (Change change : {Change::Items, Change::Caption, Change::Hint, Change::Enabled,
                          Change::FontColour, Change::Text, Change::ReadOnly, Change::MaxLength,
                          Change::ItemIndex, Change::Checked, Change::Time, Change::Date,
                          Change::Lines, Change::Highlighted, Change::Panels, Change::Visible})
        syncWidget(control, widget, change);
}

}  // namespace tessaline::gui
