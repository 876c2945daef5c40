/*
 * Carries the user's actions from Qt widgets into form controls. connectInput() picks a connector
 * by the control's kind, and the connector installs a handler that calls the model, in most cases
 * naming the origin observer. As the model does not echo the change to that observer, handlers
 * whose widget may now differ from the model call syncWidget() themselves. The handlers keep
 * references to the control and the origin, so both must live as long as the widget can still send
 * signals.
 */
#include "gui/WidgetInput.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimeEdit>

#include "forms/Button.h"
#include "forms/CheckBox.h"
#include "forms/ComboBox.h"
#include "forms/DatePicker.h"
#include "forms/Edit.h"
#include "forms/Label.h"
#include "forms/Memo.h"
#include "forms/PageControl.h"
#include "forms/RadioButton.h"
#include "forms/RadioGroup.h"
#include "forms/TabSheet.h"
#include "forms/TimePicker.h"
#include "forms/UpDown.h"
#include "gui/ModelComboBox.h"
#include "gui/ModelLineEdit.h"
#include "gui/QtConvert.h"
#include "gui/RadioGroupBox.h"
#include "gui/UpDownArrows.h"
#include "gui/WidgetSync.h"

namespace tessaline::gui {

namespace {

using forms::Change;
using forms::ControlKind;
using forms::ControlObserver;

// Labels have no click signal: this watches their mouse.
class LabelClicks : public QObject {
public:
    // The parent is the label's widget, so the filter is destroyed together with it.
    LabelClicks(forms::Label& label, QObject* parent) : QObject(parent), label_(label) {}

protected:
    // Only the release of the left button counts as a click. The base class returns false, so the
    // event still reaches the label and its normal handling is unchanged.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            label_.userClick();
        return QObject::eventFilter(watched, event);
    }

private:
    forms::Label& label_;
};

// textEdited is sent for the user's edits but not for setText(), so text that the model writes
// into the field does not come back as input.
void connectEdit(forms::Edit& edit, ModelLineEdit& field, ControlObserver& origin) {
    QObject::connect(&field, &QLineEdit::textEdited, &field, [&edit, &origin](const QString& text) {
        edit.userSetText(fromQt(text), &origin);
    });
    field.setOnClick([&edit, &origin] { edit.userClick(&origin); });
}

// The box is synced whether or not the model took the choice: with index 0 in the model and a
// refused pick of 2, the box returns to 0. The same call covers an event handler that moved the
// selection elsewhere.
void connectRadioGroup(forms::RadioGroup& group, RadioGroupBox& box, ControlObserver& origin) {
    QObject::connect(&box, &RadioGroupBox::userSelected, &box, [&group, &box, &origin](int index) {
        group.userSelect(index, &origin);
        syncWidget(group, box, Change::ItemIndex);
    });
}

// Qt flips a checkable button before it sends clicked, so the widget may already be ahead of the
// model; the sync afterwards makes the model's state win. Using clicked rather than toggled keeps
// setChecked() calls from counting as user input.
template <class Model>
void connectCheckable(Model& model, QAbstractButton& button, ControlObserver& origin) {
    QObject::connect(&button, &QAbstractButton::clicked, &button, [&model, &button, &origin] {
        model.userClick(&origin);
        syncWidget(model, button, Change::Checked);
    });
}

// A push button has no state that could drift from the model, so nothing is synced afterwards.
void connectButton(forms::Button& model, QPushButton& button, ControlObserver& origin) {
    QObject::connect(&button, &QPushButton::clicked, &button,
                     [&model, &origin] { model.userClick(&origin); });
}

// The drop-down event is tied to the moment before the popup, which lets its handler change the
// items first. The activated signal comes only from the user's choice, also when he picks the
// current entry again, and not from setCurrentIndex().
void connectComboBox(forms::ComboBox& combo, ModelComboBox& box, ControlObserver& origin) {
    box.setBeforePopup([&combo, &origin] { combo.userDropDown(&origin); });
    QObject::connect(&box, &QComboBox::activated, &box, [&combo, &box, &origin](int index) {
        combo.userSelect(index, &origin);
        syncWidget(combo, box, Change::ItemIndex);
    });
}

// timeChanged is also sent for changes made by code, so this relies on syncWidget() blocking
// signals while it writes. The model works in whole seconds: 12:30:05.900 becomes 45,005. Only a
// false result, meaning the model did not take the time, sets the editor back.
void connectTime(forms::TimePicker& picker, QTimeEdit& edit, ControlObserver& origin) {
    QObject::connect(&edit, &QTimeEdit::timeChanged, &edit, [&picker, &edit, &origin](QTime time) {
        if (!picker.userSetTime(std::chrono::seconds(time.msecsSinceStartOfDay() / 1000), &origin))
            syncWidget(picker, edit, Change::Time);
    });
}

void connectDate(forms::DatePicker& picker, QDateEdit& edit, ControlObserver& origin) {
    QObject::connect(&edit, &QDateEdit::dateChanged, &edit, [&picker, &edit, &origin](QDate date) {
        // The chrono month and day are built from unsigned numbers, while QDate returns int. The
        // casts lose nothing, as a valid date has both above zero.
        const std::chrono::year_month_day day{
            std::chrono::year(date.year()), std::chrono::month(static_cast<unsigned>(date.month())),
            std::chrono::day(static_cast<unsigned>(date.day()))};
        if (!picker.userSetDate(day, &origin)) syncWidget(picker, edit, Change::Date);
    });
}

void connectPages(forms::PageControl& pages, QTabWidget& tabs, ControlObserver& origin) {
    QObject::connect(
        &tabs, &QTabWidget::currentChanged, &tabs, [&pages, &tabs, &origin](int index) {
            // Tabs and sheets are matched by position, so the tab widget must hold its pages in
            // the order of pages(). Qt reports index -1 when the last tab goes, which the range
            // check leaves out.
            const std::vector<forms::TabSheet*> sheets = pages.pages();
            if (index >= 0 && index < static_cast<int>(sheets.size()))
                pages.userSelectPage(*sheets[static_cast<std::size_t>(index)], &origin);
            // The model may have refused the page, or a handler may have chosen another one. If
            // page 0 is still active after a click on tab 2, the indices differ and the tab widget
            // goes back to 0. With no active page the sync leaves the tabs as they are.
            if (pages.activePage() == nullptr ||
                pages.activePage()->pageIndex() != tabs.currentIndex())
                syncWidget(pages, tabs, Change::ActivePage);
        });
}

// Memos have no input of the user's own in the model: typed text replaces the lines.
void connectMemo(forms::Memo& memo, QPlainTextEdit& text) {
    // No origin is passed here, so the change may come back to this widget as a Lines change.
    // syncMemo() then finds the same text shown and leaves the cursor alone. Text written by
    // syncWidget() does not arrive here, because signals are blocked during it.
    QObject::connect(&text, &QPlainTextEdit::textChanged, &text,
                     [&memo, &text] { memo.setText(fromQt(text.toPlainText())); });
}

}  // namespace

// The casts below are unchecked, so the widget must be of the class that belongs to the control's
// kind; a wrong pair is undefined behaviour. Call this once for a widget, since a second call
// would connect again and deliver each action twice. Kinds without a case get no input handling.
void connectInput(forms::Control& control, QWidget& widget, ControlObserver& origin) {
    switch (control.kind()) {
        case ControlKind::Edit:
            connectEdit(static_cast<forms::Edit&>(control), static_cast<ModelLineEdit&>(widget),
                        origin);
            break;
        case ControlKind::RadioGroup:
            connectRadioGroup(static_cast<forms::RadioGroup&>(control),
                              static_cast<RadioGroupBox&>(widget), origin);
            break;
        case ControlKind::RadioButton:
            connectCheckable(static_cast<forms::RadioButton&>(control),
                             static_cast<QAbstractButton&>(widget), origin);
            break;
        case ControlKind::CheckBox:
            connectCheckable(static_cast<forms::CheckBox&>(control),
                             static_cast<QAbstractButton&>(widget), origin);
            break;
        case ControlKind::Button:
            connectButton(static_cast<forms::Button&>(control), static_cast<QPushButton&>(widget),
                          origin);
            break;
        case ControlKind::ComboBox:
            connectComboBox(static_cast<forms::ComboBox&>(control),
                            static_cast<ModelComboBox&>(widget), origin);
            break;
        case ControlKind::UpDown:
            QObject::connect(static_cast<UpDownArrows*>(&widget), &UpDownArrows::stepped, &widget,
                             [&control, &origin](int steps) {
                                 // Only the model's position is stepped; showing the new number is
                                 // left to whatever displays it.
                                 static_cast<forms::UpDown&>(control).userStep(steps, &origin);
                             });
            break;
        case ControlKind::Label:
            widget.installEventFilter(
                new LabelClicks(static_cast<forms::Label&>(control), &widget));
            break;
        case ControlKind::TimePicker:
            connectTime(static_cast<forms::TimePicker&>(control), static_cast<QTimeEdit&>(widget),
                        origin);
            break;
        case ControlKind::DatePicker:
            connectDate(static_cast<forms::DatePicker&>(control), static_cast<QDateEdit&>(widget),
                        origin);
            break;
        case ControlKind::PageControl:
            connectPages(static_cast<forms::PageControl&>(control),
                         static_cast<QTabWidget&>(widget), origin);
            break;
        case ControlKind::Memo:
            connectMemo(static_cast<forms::Memo&>(control), static_cast<QPlainTextEdit&>(widget));
            break;
        default:
            break;
    }
}

}  // namespace tessaline::gui
