/*
 * Turns one control description into a model control in its starting state. makeControl() lets
 * makeBare() pick the class by kind and apply what only that kind has, then sets the caption,
 * hint, enabled and visible state and tag that are common to them. The order inside the helpers
 * matters where one setter resets what another has set. A new kind needs a case in makeBare() and
 * kindName(), and a decision in captionIsText().
 */
#include "forms/ControlFactory.h"

#include "forms/Button.h"
#include "forms/CheckBox.h"
#include "forms/ComboBox.h"
#include "forms/DatePicker.h"
#include "forms/Edit.h"
#include "forms/GroupBox.h"
#include "forms/Label.h"
#include "forms/Memo.h"
#include "forms/PageControl.h"
#include "forms/Panel.h"
#include "forms/RadioButton.h"
#include "forms/RadioGroup.h"
#include "forms/ScrollBox.h"
#include "forms/StatusBar.h"
#include "forms/TabSheet.h"
#include "forms/TimePicker.h"
#include "forms/UpDown.h"

namespace tessaline::forms {

namespace {

std::unique_ptr<Control> makeRadioGroup(const ControlDesc& d) {
    auto c = std::make_unique<RadioGroup>(d.name);
    // The items come first, because the index refers to them.
    c->setItems(d.items);
    c->setItemIndex(d.itemIndex);
    return c;
}

std::unique_ptr<Control> makeRadioButton(const ControlDesc& d) {
    auto c = std::make_unique<RadioButton>(d.name);
    // The button has no parent yet, so the description itself must mark no more than one button of
    // a group as checked.
    c->setChecked(d.checked);
    return c;
}

std::unique_ptr<Control> makeEdit(const ControlDesc& d) {
    auto c = std::make_unique<Edit>(d.name);
    c->setText(d.caption);
    c->setMaxLength(d.maxLength);
    c->setDigitsOnly(d.digitsOnly);
    c->setReadOnly(d.readOnly);
    return c;
}

std::unique_ptr<Control> makeUpDown(const ControlDesc& d) {
    auto c = std::make_unique<UpDown>(d.name);
    // The buddy named in the description is not looked up here, since that edit may not exist yet.
    c->setRange(d.minimum, d.maximum);
    return c;
}

std::unique_ptr<Control> makeComboBox(const ControlDesc& d) {
    auto c = std::make_unique<ComboBox>(d.name);
    // setItems() clears the selection, so it has to run before the two calls that make one. The
    // caption then selects the item with the same text or, when there is none, becomes the free
    // text.
    c->setItems(d.items);
    c->setText(d.caption);
    // An explicit index wins over the caption. The test for -1 matters: with items "Off" and "On",
    // caption "On" and no index, setText() has selected item 1, and setItemIndex(-1) would clear
    // it again.
    if (d.itemIndex >= 0) c->setItemIndex(d.itemIndex);
    return c;
}

std::unique_ptr<Control> makeCheckBox(const ControlDesc& d) {
    auto c = std::make_unique<CheckBox>(d.name);
    // A checked box fires OnClick here, but no handler has been connected yet.
    c->setChecked(d.checked);
    return c;
}

std::unique_ptr<Control> makeTimePicker(const ControlDesc& d) {
    auto c = std::make_unique<TimePicker>(d.name);
    if (!d.format.empty()) c->setFormat(d.format);
    // The caption is parsed without regard to d.format. One that does not parse, such as a text
    // that is no time, leaves the picker at the time it was constructed with.
    if (auto time = TimePicker::parse(d.caption)) c->setTime(*time);
    return c;
}

std::unique_ptr<Control> makeDatePicker(const ControlDesc& d) {
    auto c = std::make_unique<DatePicker>(d.name);
    if (!d.format.empty()) c->setFormat(d.format);
    // As with the time picker, a caption that gives no date leaves the picker's own initial date.
    if (auto date = DatePicker::parse(d.caption)) c->setDate(*date);
    return c;
}

std::unique_ptr<Control> makeMemo(const ControlDesc& d) {
    auto c = std::make_unique<Memo>(d.name);
    c->setText(d.caption);
    c->setReadOnly(d.readOnly);
    return c;
}

std::unique_ptr<Control> makeStatusBar(const ControlDesc& d) {
    auto c = std::make_unique<StatusBar>(d.name);
    c->setPanels(d.panels);
    return c;
}

// Makes the control with the settings peculiar to its kind; the kinds built directly from their
// name need nothing beyond what makeControl() adds.
std::unique_ptr<Control> makeBare(const ControlDesc& d) {
    switch (d.kind) {
        case ControlKind::TabSheet:
            return std::make_unique<TabSheet>(d.name);
        case ControlKind::GroupBox:
            return std::make_unique<GroupBox>(d.name);
        case ControlKind::RadioGroup:
            return makeRadioGroup(d);
        case ControlKind::RadioButton:
            return makeRadioButton(d);
        case ControlKind::Edit:
            return makeEdit(d);
        case ControlKind::UpDown:
            return makeUpDown(d);
        case ControlKind::Label:
            return std::make_unique<Label>(d.name);
        case ControlKind::Button:
            return std::make_unique<Button>(d.name);
        case ControlKind::ComboBox:
            return makeComboBox(d);
        case ControlKind::CheckBox:
            return makeCheckBox(d);
        case ControlKind::TimePicker:
            return makeTimePicker(d);
        case ControlKind::DatePicker:
            return makeDatePicker(d);
        case ControlKind::Memo:
            return makeMemo(d);
        case ControlKind::ScrollBox:
            return std::make_unique<ScrollBox>(d.name);
        case ControlKind::PageControl:
            return std::make_unique<PageControl>(d.name);
        case ControlKind::StatusBar:
            return makeStatusBar(d);
        case ControlKind::Panel:
            return std::make_unique<Panel>(d.name);
    }
    // Reached only for a value outside the enumerators. makeControl() uses the result without a
    // null test, so each kind must have its case above.
    return nullptr;
}

// Edits, combo boxes and memos hold their text elsewhere; the others show it as caption.
bool captionIsText(ControlKind kind) {
    return kind == ControlKind::Edit || kind == ControlKind::ComboBox ||
           kind == ControlKind::Memo || kind == ControlKind::TimePicker ||
           kind == ControlKind::DatePicker;
}

}  // namespace

std::unique_ptr<Control> makeControl(const ControlDesc& desc) {
    std::unique_ptr<Control> c = makeBare(desc);
    // For the text kinds makeBare() has already used desc.caption as the content, so their caption
    // property stays empty.
    if (!captionIsText(desc.kind)) c->setCaption(desc.caption);
    c->setHint(desc.hint);
    // This is the control's own flag; whether the user can reach it also depends on its parents,
    // which are linked later.
    c->setEnabled(desc.enabled);
    c->setVisible(desc.visible);
    c->setTag(desc.tag);
    return c;
}

const char* kindName(ControlKind kind) {
    switch (kind) {
        case ControlKind::TabSheet:
            return "TabSheet";
        case ControlKind::GroupBox:
            return "GroupBox";
        case ControlKind::RadioGroup:
            return "RadioGroup";
        case ControlKind::RadioButton:
            return "RadioButton";
        case ControlKind::Edit:
            return "Edit";
        case ControlKind::UpDown:
            return "UpDown";
        case ControlKind::Label:
            return "Label";
        case ControlKind::Button:
            return "Button";
        case ControlKind::ComboBox:
            return "ComboBox";
        case ControlKind::CheckBox:
            return "CheckBox";
        case ControlKind::TimePicker:
            return "TimePicker";
        case ControlKind::DatePicker:
            return "DatePicker";
        case ControlKind::Memo:
            return "Memo";
        case ControlKind::ScrollBox:
            return "ScrollBox";
        case ControlKind::PageControl:
            return "PageControl";
        case ControlKind::StatusBar:
            return "StatusBar";
        case ControlKind::Panel:
            return "Panel";
    }
    // Stands in for a value outside the enumerators, so a message can still be put together.
    return "?";
}

}  // namespace tessaline::forms
