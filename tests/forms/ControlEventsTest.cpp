// Events of the single controls: when they fire, how often, and what the watcher sees.

#include <gtest/gtest.h>

#include "RecordingObserver.h"
#include "forms/CheckBox.h"
#include "forms/ComboBox.h"
#include "forms/DatePicker.h"
#include "forms/Edit.h"
#include "forms/GroupBox.h"
#include "forms/Memo.h"
#include "forms/RadioButton.h"
#include "forms/RadioGroup.h"
#include "forms/StatusBar.h"
#include "forms/TimePicker.h"
#include "forms/UpDown.h"

namespace tessaline::forms {
namespace {

using testing::RecordingObserver;

// A click needs two things: the index must change, and it must land on an item. Selecting 2 twice
// therefore counts once, and moving to -1 does not count.
TEST(RadioGroup, ClickFiresOnceWhenTheIndexMovesToAnItem) {
    RadioGroup group("DecimalsGroup");
    group.setItems({"0", "0.1", "0.02", "0.003"});
    int clicks = 0;
    group.OnClick = [&](RadioGroup& sender) {
        EXPECT_EQ(&sender, &group);
        ++clicks;
    };

    group.setItemIndex(2);
    group.setItemIndex(2);
    EXPECT_EQ(clicks, 1);
    group.userSelect(3);
    EXPECT_EQ(clicks, 2);
    group.setItemIndex(-1);  // no item, no click: handlers read the selected item's text
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(group.itemText(), "");
}

// With four items the index is kept between -1 and 3, so 250 becomes 3 and -7 becomes -1. A new
// group for each case keeps the earlier index out of the result.
TEST(RadioGroup, IndexOutsideTheListIsClamped) {
    struct Case {
        int asked;
        int kept;
    };
    for (const Case c : {Case{-7, -1}, Case{0, 0}, Case{3, 3}, Case{4, 3}, Case{250, 3}}) {
        RadioGroup group("Group");
        group.setItems({"a", "b", "c", "d"});
        group.setItemIndex(c.asked);
        EXPECT_EQ(group.itemIndex(), c.kept) << "asked " << c.asked;
    }
}

// With two items left, index 2 falls back to 1, the last item. As no click is fired, whatever
// depends on the selection has to be refreshed by the code that changed the list.
TEST(RadioGroup, ShorterItemListMovesTheSelectionWithoutClick) {
    RadioGroup group("Group");
    group.setItems({"a", "b", "c"});
    group.setItemIndex(2);
    int clicks = 0;
    group.OnClick = [&](RadioGroup&) { ++clicks; };
    group.setItems({"x", "y"});
    EXPECT_EQ(group.itemIndex(), 1);
    EXPECT_EQ(clicks, 0);
}

// The origin passed with the user's input is the view that already shows it, so it is skipped. A
// change made by code has no origin and reaches both watchers.
TEST(RadioGroup, UserInputIsNotEchoedToItsOriginButReachesOthers) {
    RadioGroup group("Group");
    group.setItems({"a", "b"});
    RecordingObserver binder, other;
    group.attach(binder);
    group.attach(other);

    group.userSelect(1, &binder);
    EXPECT_FALSE(binder.saw("Group", Change::ItemIndex));
    EXPECT_TRUE(other.saw("Group", Change::ItemIndex));

    group.setItemIndex(0);  // code: everybody hears of it
    EXPECT_TRUE(binder.saw("Group", Change::ItemIndex));
}

// Being disabled blocks only the user's path, so a load can still fill controls that are greyed
// out.
TEST(RadioGroup, DisabledGroupRefusesTheUserButNotCode) {
    RadioGroup group("Group");
    group.setItems({"a", "b"});
    group.setEnabled(false);
    group.userSelect(1);
    EXPECT_EQ(group.itemIndex(), -1);
    group.setItemIndex(1);
    EXPECT_EQ(group.itemIndex(), 1);
}

// This is how code corrects a selection without setting off its own handler. Putting the handler
// back does not replay the missed change; only the next real one, from 2 to 0, clicks.
TEST(RadioGroup, HandlerDetachedAroundACorrectionDoesNotRun) {
    RadioGroup group("Conversion");
    group.setItems({"Hand", "Auto volume", "Auto mass"});
    int clicks = 0;
    group.OnClick = [&](RadioGroup&) { ++clicks; };
    auto saved = group.OnClick.handler();
    group.OnClick.clear();
    group.setItemIndex(2);
    group.OnClick = saved;
    EXPECT_EQ(clicks, 0);
    group.setItemIndex(0);
    EXPECT_EQ(clicks, 1);
}

// The parent box decides which buttons exclude each other. The boxes are declared first so that
// they are destroyed after the buttons that refer to them.
struct RadioButtons : ::testing::Test {
    RadioButtons() {
        for (RadioButton* b : {&litre, &kilo, &ton}) b->setParent(&box);
        other.setParent(&otherBox);
        for (RadioButton* b : {&litre, &kilo, &ton, &other})
            b->OnClick = [this](RadioButton& sender) { clicked.push_back(sender.name()); };
    }
    GroupBox box{"UnitBox"};
    GroupBox otherBox{"OtherBox"};
    RadioButton litre{"L"}, kilo{"kg"}, ton{"ton"}, other{"other"};
    std::vector<std::string> clicked;
};

// The button in the other box stays checked. The list has no second entry for "L", because being
// unchecked by a sibling is not a click.
TEST_F(RadioButtons, CheckingOneUnchecksItsSiblingsOnly) {
    other.setChecked(true);
    litre.setChecked(true);
    kilo.userClick();
    EXPECT_FALSE(litre.checked());
    EXPECT_TRUE(kilo.checked());
    EXPECT_FALSE(ton.checked());
    EXPECT_TRUE(other.checked());
    EXPECT_EQ(clicked, (std::vector<std::string>{"other", "L", "kg"}));
}

TEST_F(RadioButtons, OnlyBecomingCheckedClicks) {
    kilo.setChecked(true);
    kilo.userClick();        // already checked
    kilo.setChecked(false);  // unchecking
    EXPECT_EQ(clicked, (std::vector<std::string>{"kg"}));
}

// Skipping the origin covers only the button the user pressed. The view cannot know that "L" was
// unchecked as a consequence, so it is told about that one.
TEST_F(RadioButtons, UncheckedSiblingIsReportedToEveryWatcher) {
    litre.setChecked(true);
    RecordingObserver binder;
    litre.attach(binder);
    kilo.attach(binder);
    kilo.userClick(&binder);
    EXPECT_TRUE(binder.saw("L", Change::Checked));
    EXPECT_FALSE(binder.saw("kg", Change::Checked));
}

struct DigitEdit : ::testing::Test {
    DigitEdit() {
        edit.setDigitsOnly(true);
        edit.setMaxLength(4);
        edit.OnChange = [this](Edit&) { ++changes; };
    }
    Edit edit{"PulseWidthEdit"};
    int changes = 0;
};

// A result of 0 means the key is dropped. '\x16' is what Ctrl+V sends as a character; pasted text
// takes its own path, as a test below shows.
TEST_F(DigitEdit, KeyFilterPassesDigitsAndBackspaceOnly) {
    struct Case {
        char key;
        bool passes;
    };
    for (const Case c :
         {Case{'0', true}, Case{'9', true}, Case{'\b', true}, Case{'a', false}, Case{'-', false},
          Case{'.', false}, Case{' ', false}, Case{'\x16', false}}) {
        EXPECT_EQ(edit.filterKey(c.key) != 0, c.passes) << int(c.key);
    }
}

// From "12a345" the letter is filtered out and the 5 no longer fits, which leaves "1234". Refused
// keys return false and fire no change; backspace still works in a full field.
TEST_F(DigitEdit, TypingBuildsTheTextUpToTheMaximumLength) {
    for (char key : std::string("12a345")) edit.keyPress(key);
    EXPECT_EQ(edit.text(), "1234");
    EXPECT_FALSE(edit.keyPress('6'));
    EXPECT_TRUE(edit.keyPress(Edit::kBackspace));
    EXPECT_EQ(edit.text(), "123");
    EXPECT_EQ(changes, 5);  // four digits and the backspace
}

// One character is present and four are allowed, so only the first three of "x2345" fit and the
// result is "1x23". Code reading a digits field must therefore be ready for other characters.
TEST_F(DigitEdit, PasteBypassesTheFilterButNotTheLength) {
    edit.setText("1");
    edit.paste("x2345");
    EXPECT_EQ(edit.text(), "1x23");
    EXPECT_EQ(changes, 2);
}

// Text set by code is bound neither by the digit rule nor by the maximum length of 4. Setting the
// same text again is no change.
TEST_F(DigitEdit, CodeSetsAnyTextAndChangesFireOnlyForRealChanges) {
    edit.setText("123456789");
    edit.setText("123456789");
    EXPECT_EQ(edit.text(), "123456789");
    EXPECT_EQ(changes, 1);
}

TEST_F(DigitEdit, ReadOnlyFieldRefusesTheUserButNotCode) {
    edit.setReadOnly(true);
    EXPECT_FALSE(edit.keyPress('5'));
    EXPECT_FALSE(edit.paste("5"));
    EXPECT_FALSE(edit.userSetText("5"));
    edit.setText("42");
    EXPECT_EQ(edit.text(), "42");
}

// The typed "2" is below 15, so the handler sets "15" while the user's change is still being
// handled. That inner change comes from code, so it also reaches the view that sent the "2" and
// would otherwise go on showing it.
TEST_F(DigitEdit, CorrectionByTheChangeHandlerReachesTheTypingView) {
    // A handler that snaps the text back, as the communication delay field does.
    edit.OnChange = [](Edit& e) {
        // The empty check has to come first, since std::stoi throws on an empty text.
        if (e.text().empty() || std::stoi(e.text()) < 15) e.setText("15");
    };
    RecordingObserver binder;
    edit.attach(binder);
    edit.userSetText("2", &binder);
    EXPECT_EQ(edit.text(), "15");
    EXPECT_TRUE(binder.saw("PulseWidthEdit", Change::Text));
}

// "12" is kept as typed, so the sender has nothing to learn. "1234567" is cut to "1234", and
// without a report the view would show text that the field does not hold.
TEST_F(DigitEdit, TextCutToTheMaximumLengthIsReportedBackToTheView) {
    RecordingObserver binder;
    edit.attach(binder);
    edit.userSetText("12", &binder);
    EXPECT_TRUE(binder.seen.empty());
    edit.userSetText("1234567", &binder);
    EXPECT_EQ(edit.text(), "1234");
    EXPECT_TRUE(binder.saw("PulseWidthEdit", Change::Text));
}

// The handler gets the key by reference: setting it to 0 drops the key, and any other value is
// typed in its place.
TEST(EditKeyPress, HandlerMayReplaceOrDropAKey) {
    Edit edit("Edit1");
    edit.OnKeyPress = [](Edit&, char& key) {
        if (key == 'x') key = 0;
        if (key == 'a') key = 'A';
    };
    for (char key : std::string("axb")) edit.keyPress(key);
    EXPECT_EQ(edit.text(), "Ab");
}

// The buddy's text changes three times, to "3", "10" and "8". The step up at the limit leaves both
// position and text alone but still counts as a click, whereas setPosition never clicks.
TEST(UpDown, PositionIsClampedAndShownInTheBuddy) {
    Edit buddy("RetriesEdit");
    UpDown arrows("RetriesUpDown");
    arrows.setBuddy(&buddy);
    arrows.setRange(1, 10);
    int buddyChanges = 0, clicks = 0;
    // Counting starts after the buddy and the range are set, so anything those calls write to the
    // field is left out.
    buddy.OnChange = [&](Edit&) { ++buddyChanges; };
    arrows.OnClick = [&](UpDown&) { ++clicks; };

    arrows.setPosition(3);
    EXPECT_EQ(buddy.text(), "3");
    arrows.setPosition(42);
    EXPECT_EQ(arrows.position(), 10);
    arrows.userStep(+1);
    arrows.userStep(-2);
    EXPECT_EQ(arrows.position(), 8);
    EXPECT_EQ(buddy.text(), "8");
    EXPECT_EQ(clicks, 2);  // only the user's clicks
    EXPECT_EQ(buddyChanges, 3);
}

// Unlike a radio button, a check box also clicks when it is unchecked. Setting the state it
// already has is silent.
TEST(CheckBox, ClickFiresForEveryChangeFromCodeOrUser) {
    CheckBox box("LockCheckBox");
    int clicks = 0;
    box.OnClick = [&](CheckBox&) { ++clicks; };
    box.setChecked(true);
    box.setChecked(true);
    box.userClick();
    EXPECT_FALSE(box.checked());
    EXPECT_EQ(clicks, 2);
}

// Here code never fires the event, not even when setText finds a matching item and moves the index
// to 1. The user's choice fires it even for the item already selected.
TEST(ComboBox, ChangeFiresForTheUsersChoiceOnly) {
    ComboBox box("ComSpeedComboBox");
    box.setItems({"1200", "2400", "4800", "9600"});
    int changes = 0;
    box.OnChange = [&](ComboBox&) { ++changes; };
    box.setItemIndex(3);
    box.setText("2400");
    EXPECT_EQ(box.itemIndex(), 1);
    EXPECT_EQ(changes, 0);
    box.userSelect(1);  // the same item again: the choice is applied again
    EXPECT_EQ(changes, 1);
}

// A combo box does not clamp as a radio group does: index 5 with one item selects nothing.
TEST(ComboBox, TextWithoutAnItemShowsWithNothingSelected) {
    ComboBox box("cbLogLists");
    box.setItems({"List 1"});
    box.setText("<< select >>");
    EXPECT_EQ(box.itemIndex(), -1);
    EXPECT_EQ(box.text(), "<< select >>");
    box.setItemIndex(0);
    EXPECT_EQ(box.text(), "List 1");
    box.setItemIndex(5);
    EXPECT_EQ(box.itemIndex(), -1);
}

// The list starts empty and is filled by the handler alone, so opening it can offer the ports
// present at that moment.
TEST(ComboBox, DropDownLetsTheHandlerRefillTheList) {
    ComboBox box("ComPortComboBox");
    box.OnDropDown = [](ComboBox& b) { b.setItems({"<< No port selected >>", "COM3"}); };
    box.userDropDown();
    EXPECT_EQ(box.items().size(), 2u);
}

// A refused value returns false and leaves the earlier one in place. Times end before 24:00, and
// 29 February is accepted for 2024 but not for 2023, which is no leap year.
TEST(Pickers, RefuseValuesThatAreNoTimeOrDate) {
    using namespace std::chrono;
    TimePicker time("pickTime");
    EXPECT_TRUE(time.setTime(hours(23) + minutes(59) + seconds(59)));
    EXPECT_FALSE(time.setTime(hours(24)));
    EXPECT_EQ(time.time(), hours(23) + minutes(59) + seconds(59));

    DatePicker date("pickDate");
    EXPECT_TRUE(date.setDate(year(2024) / February / 29));
    EXPECT_FALSE(date.setDate(year(2023) / February / 29));
    EXPECT_EQ(date.date(), year(2024) / February / 29);
}

// The whole text has to be used up: a trailing colon or letter fails, as does an hour without
// minutes. Seconds are optional, and dates must exist in the calendar.
TEST(Pickers, ParseTheirTexts) {
    using namespace std::chrono;
    EXPECT_EQ(TimePicker::parse("07:30"), hours(7) + minutes(30));
    EXPECT_EQ(TimePicker::parse("23:59:59"), hours(23) + minutes(59) + seconds(59));
    for (const char* bad : {"", "24:00", "12:60", "7", "07:30:", "07:30x", "ab:cd"})
        EXPECT_FALSE(TimePicker::parse(bad)) << bad;
    EXPECT_EQ(DatePicker::parse("2024-02-29"), year(2024) / February / 29);
    for (const char* bad : {"", "2023-02-29", "2024-13-01", "2024-00-10", "2024-1-1x"})
        EXPECT_FALSE(DatePicker::parse(bad)) << bad;
}

// One panel exists, so index 0 is valid while 1 and -1 throw. This is stricter than the list
// controls, which quietly adjust a wrong index.
TEST(StatusBar, PanelThatDoesNotExistIsAProgrammingError) {
    StatusBar bar("StatusBar1");
    bar.setPanels({{.text = " Status: ", .width = 300}});
    bar.setPanelText(0, " Status: ready");
    EXPECT_EQ(bar.panelText(0), " Status: ready");
    EXPECT_THROW(bar.setPanelText(1, "x"), std::out_of_range);
    EXPECT_THROW(bar.panelText(-1), std::out_of_range);
}

// "\r\n" counts as one break, but "\r\r" as two, hence the empty fourth line. Reading the text
// joins the lines with "\r\n", so it can differ from what was set.
TEST(Memo, TextSplitsAtEveryKindOfLineBreak) {
    Memo memo("Memo3");
    memo.setText("one\r\ntwo\nthree\r\rfive");
    EXPECT_EQ(memo.lines(), (std::vector<std::string>{"one", "two", "three", "", "five"}));
    EXPECT_EQ(memo.text(), "one\r\ntwo\r\nthree\r\n\r\nfive");
}

}  // namespace
}  // namespace tessaline::forms
