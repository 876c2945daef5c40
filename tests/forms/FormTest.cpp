// A window built from its description: lookup, structure, focus and page changes.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "RecordingObserver.h"
#include "forms/Button.h"
#include "forms/Edit.h"
#include "forms/Form.h"
#include "forms/GroupBox.h"
#include "forms/PageControl.h"
#include "forms/RadioGroup.h"
#include "forms/ScrollBox.h"
#include "forms/TabSheet.h"
#include "forms/UpDown.h"

namespace tessaline::forms {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::RecordingObserver;

// An empty parent puts the control directly on the window. For an edit the caption is its starting
// text, so "1" for KFactorEdit is what text() returns.
ControlDesc desc(ControlKind kind, std::string name, std::string parent = "",
                 std::string caption = "") {
    ControlDesc d;
    d.kind = kind;
    d.name = std::move(name);
    d.parent = std::move(parent);
    d.caption = std::move(caption);
    return d;
}

// Two pages: a K-factor field with its decimals, and a Modbus page with a tries field.
std::vector<ControlDesc> smallWindow() {
    ControlDesc tries = desc(ControlKind::Edit, "RetriesEdit", "ModbusSheet", "3");
    // The arrows name their edit by its control name; the limits of 1 and 10 leave room for its
    // starting text, 3.
    ControlDesc arrows = desc(ControlKind::UpDown, "RetriesUpDown", "ModbusSheet");
    arrows.minimum = 1;
    arrows.maximum = 10;
    arrows.buddy = "RetriesEdit";
    ControlDesc decimals = desc(ControlKind::RadioGroup, "DecimalsGroup", "KFactorBox");
    decimals.items = {"0", "1", "2"};
    decimals.itemIndex = 1;
    // Sits between the two visible sheets, so the page tests have a hidden tab to step over and to
    // count.
    ControlDesc hiddenSheet = desc(ControlKind::TabSheet, "HiddenSheet", "Pages", "Hidden");
    hiddenSheet.visible = false;
    // The order counts: children are listed in it, and the first sheet becomes the active page.
    return {
        desc(ControlKind::PageControl, "Pages"),
        desc(ControlKind::TabSheet, "TotalSheet", "Pages", "Total"),
        desc(ControlKind::GroupBox, "KFactorBox", "TotalSheet", " K-Factor "),
        desc(ControlKind::Edit, "KFactorEdit", "KFactorBox", "1"),
        decimals,
        hiddenSheet,
        desc(ControlKind::TabSheet, "ModbusSheet", "Pages", "Modbus"),
        tries,
        arrows,
        desc(ControlKind::Button, "WriteButton", "", "Write to device"),
    };
}

// The lookups by kind return the control itself, while find() reports an unknown name with a null
// pointer and does not throw.
TEST(Form, FindsControlsByNameAndKind) {
    Form form(smallWindow());
    EXPECT_EQ(form.edit("KFactorEdit").text(), "1");
    EXPECT_EQ(form.radioGroup("DecimalsGroup").itemIndex(), 1);
    EXPECT_EQ(form.groupBox("KFactorBox").caption(), " K-Factor ");
    EXPECT_EQ(form.find("NoSuchControl"), nullptr);
}

// Catches by hand because the message matters as well as the type. FAIL() leaves the test by
// returning, so it does not end up in the catch block.
TEST(Form, MissingOrWrongKindIsALogicErrorNamingTheControl) {
    Form form(smallWindow());
    try {
        form.edit("TotalKFactorEdit");
        FAIL() << "no exception";
    } catch (const std::logic_error& e) {
        EXPECT_THAT(e.what(), HasSubstr("'TotalKFactorEdit'"));
    }
    try {
        form.radioGroup("KFactorEdit");
        FAIL() << "no exception";
    } catch (const std::logic_error& e) {
        EXPECT_THAT(e.what(), HasSubstr("'KFactorEdit' is a Edit, not a RadioGroup"));
    }
}

// Each window breaks one rule, and the constructor must refuse it with a message that contains the
// given text.
TEST(Form, BrokenDescriptionsAreRefusedWithTheName) {
    struct Case {
        const char* what;
        std::vector<ControlDesc> window;
        const char* named;
    };
    // The buddy exists but is a label, so the refusal comes from its kind and not from an unknown
    // name.
    ControlDesc badBuddy = desc(ControlKind::UpDown, "Arrows", "");
    badBuddy.buddy = "Caption";
    const std::vector<Case> cases = {
        {"duplicate", {desc(ControlKind::Label, "A"), desc(ControlKind::Button, "A")}, "'A'"},
        {"no name", {desc(ControlKind::Label, "")}, "without a name"},
        {"unknown parent", {desc(ControlKind::Label, "A", "Nowhere")}, "'Nowhere'"},
        {"edit as parent",
         {desc(ControlKind::Edit, "E"), desc(ControlKind::Label, "A", "E")},
         "'A' cannot sit in Edit 'E'"},
        {"sheet outside pages",
         {desc(ControlKind::GroupBox, "G"), desc(ControlKind::TabSheet, "S", "G")},
         "'S'"},
        {"sheet without pages", {desc(ControlKind::TabSheet, "S")}, "'S'"},
        {"button in pages",
         {desc(ControlKind::PageControl, "P"), desc(ControlKind::Button, "B", "P")},
         "'B'"},
        {"cycle",
         {desc(ControlKind::GroupBox, "G1", "G2"), desc(ControlKind::GroupBox, "G2", "G1")},
         "contain itself"},
        {"buddy not an edit", {desc(ControlKind::Label, "Caption"), badBuddy}, "'Caption'"},
    };
    for (const Case& c : cases) {
        try {
            Form form(c.window);
            // Records the failure and carries on, so one accepted window does not hide the results
            // of the cases after it.
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const std::logic_error& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.named)) << c.what;
        }
    }
}

// Lists direct children alone: KFactorBox is missing under "Pages" because it sits in TotalSheet.
// Being hidden does not take a sheet off the list.
TEST(Form, ListsChildrenInDescriptionOrder) {
    Form form(smallWindow());
    auto names = [](const std::vector<Control*>& controls) {
        std::vector<std::string> n;
        for (Control* c : controls) n.push_back(c->name());
        return n;
    };
    EXPECT_THAT(names(form.children("")), ElementsAre("Pages", "WriteButton"));
    EXPECT_THAT(names(form.children("Pages")),
                ElementsAre("TotalSheet", "HiddenSheet", "ModbusSheet"));
    EXPECT_THAT(names(form.children("KFactorBox")), ElementsAre("KFactorEdit", "DecimalsGroup"));
    EXPECT_EQ(form.pageControl("Pages").activePage(), &form.tabSheet("TotalSheet"));
}

// The position is read from the edit's text, "3", and not set to the minimum of 1.
TEST(Form, UpDownStartsAtItsBuddysText) {
    Form form(smallWindow());
    EXPECT_EQ(form.upDown("RetriesUpDown").position(), 3);
    EXPECT_EQ(form.upDown("RetriesUpDown").buddy(), &form.edit("RetriesEdit"));
}

// Both handlers write to one list, so a test can check the order between leaving the field and the
// click as well as the number of events.
struct FormFocus : ::testing::Test {
    FormFocus() {
        form.edit("KFactorEdit").OnExit = [this](Control& c) {
            events.push_back("exit " + c.name());
        };
        form.button("WriteButton").OnClick = [this](Button&) { events.push_back("click"); };
    }
    Form form{smallWindow()};
    std::vector<std::string> events;
};

// Asking for the focus where it already is succeeds without an event, and the later move to the
// radio group fires the one exit.
TEST_F(FormFocus, MovingTheFocusFiresTheExitOfTheControlLeftOnce) {
    Edit& field = form.edit("KFactorEdit");
    ASSERT_TRUE(field.setFocus());
    EXPECT_TRUE(field.focused());
    EXPECT_TRUE(field.setFocus());  // already there: nothing fires
    ASSERT_TRUE(form.setFocus(form.radioGroup("DecimalsGroup")));
    EXPECT_FALSE(field.focused());
    EXPECT_EQ(form.focused(), &form.radioGroup("DecimalsGroup"));
    EXPECT_THAT(events, ElementsAre("exit KFactorEdit"));
}

// The press itself moves the focus, so the field's exit handler has run before the click handler
// can use the field's value.
TEST_F(FormFocus, PressingAButtonLeavesTheFieldBeforeTheClick) {
    form.edit("KFactorEdit").setFocus();
    form.button("WriteButton").userClick();
    EXPECT_THAT(events, ElementsAre("exit KFactorEdit", "click"));
}

TEST_F(FormFocus, HiddenOrDisabledControlsCannotTakeTheFocus) {
    Edit& field = form.edit("KFactorEdit");
    // Parks the focus on a known control, so the refusals below can be seen to leave it there.
    form.button("WriteButton").setFocus();
    // The field itself stays enabled and visible throughout; the state of its group box, and then
    // of its sheet, decides.
    form.groupBox("KFactorBox").setEnabled(false);
    EXPECT_FALSE(field.setFocus());
    form.groupBox("KFactorBox").setEnabled(true);
    form.tabSheet("TotalSheet").setVisible(false);
    EXPECT_FALSE(field.setFocus());
    EXPECT_EQ(form.focused(), &form.button("WriteButton"));
    // The field did not get the focus, so it had nothing to leave.
    EXPECT_TRUE(events.empty());
}

// A disabled window holds back the user's calls, userClick and keyPress, but not setFocus and
// setText. That differs from a disabled group box, which refuses the focus to its controls even
// from code.
TEST_F(FormFocus, DisabledWindowTakesNoUserInputButCodeStillWorks) {
    form.setEnabled(false);
    form.button("WriteButton").userClick();
    form.edit("KFactorEdit").keyPress('5');
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(form.edit("KFactorEdit").text(), "1");
    EXPECT_TRUE(form.edit("KFactorEdit").setFocus());  // an operation shows its progress
    form.edit("KFactorEdit").setText("7");
    EXPECT_EQ(form.edit("KFactorEdit").text(), "7");
}

TEST_F(FormFocus, FocusChangeByTheUserIsNotEchoedToTheView) {
    RecordingObserver binder;
    form.attach(binder);
    // The second argument names the observer the change came from, and that observer is not told
    // of it.
    form.setFocus(form.edit("KFactorEdit"), &binder);
    EXPECT_TRUE(binder.seen.empty());
    // Without an origin the same observer hears of both ends of the move: the field that lost the
    // focus and the button that gained it.
    form.button("WriteButton").setFocus();
    EXPECT_TRUE(binder.saw("KFactorEdit", Change::Focused));
    EXPECT_TRUE(binder.saw("WriteButton", Change::Focused));
}

TEST(FormPages, CodeChangesThePageSilentlyTheUserWithBothEvents) {
    Form form(smallWindow());
    PageControl& pages = form.pageControl("Pages");
    std::vector<std::string> events;
    // The handlers log the active page at the time of the call: OnChanging still sees the old
    // page, OnChange already the new one.
    pages.OnChanging = [&](PageControl& p) { events.push_back("leave " + p.activePage()->name()); };
    pages.OnChange = [&](PageControl& p) { events.push_back("enter " + p.activePage()->name()); };

    EXPECT_TRUE(pages.setActivePage(form.tabSheet("ModbusSheet")));
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(pages.userSelectPage(form.tabSheet("TotalSheet")));
    EXPECT_THAT(events, ElementsAre("leave ModbusSheet", "enter TotalSheet"));
    // A hidden sheet is refused from code and from the user alike, and the active page stays.
    EXPECT_FALSE(pages.setActivePage(form.tabSheet("HiddenSheet")));
    EXPECT_FALSE(pages.userSelectPage(form.tabSheet("HiddenSheet")));
    EXPECT_EQ(pages.activePage(), &form.tabSheet("TotalSheet"));
}

// The sheets stand in the order Total, Hidden, Modbus. Going forward from Modbus wraps to Total,
// and going back from Total wraps to Modbus.
TEST(FormPages, NextPageSkipsHiddenTabsAndWraps) {
    Form form(smallWindow());
    PageControl& pages = form.pageControl("Pages");
    TabSheet& total = form.tabSheet("TotalSheet");
    TabSheet& modbus = form.tabSheet("ModbusSheet");
    EXPECT_EQ(pages.findNextPage(&total, true), &modbus);
    EXPECT_EQ(pages.findNextPage(&modbus, true), &total);
    EXPECT_EQ(pages.findNextPage(&total, false), &modbus);
    // With no starting page, the backward search begins at the end and finds the last visible
    // sheet.
    EXPECT_EQ(pages.findNextPage(nullptr, false), &modbus);
    modbus.setVisible(false);
    // Total is now the sole visible sheet, and the search returns null instead of the page it
    // started from.
    EXPECT_EQ(pages.findNextPage(&total, true), nullptr);
    // The index counts hidden sheets too, so Modbus keeps 2.
    EXPECT_EQ(modbus.pageIndex(), 2);
}

// A control outside the box is a logic error, not a request to be ignored. Scrolling to the top
// clears the remembered control.
TEST(FormScroll, OnlyControlsInsideTheBoxCanBeScrolledTo) {
    Form form({desc(ControlKind::ScrollBox, "ScrollBox1"),
               desc(ControlKind::Edit, "FrequencyEdit1", "ScrollBox1"),
               desc(ControlKind::Edit, "Outside")});
    ScrollBox& box = form.scrollBox("ScrollBox1");
    box.scrollInView(form.edit("FrequencyEdit1"));
    EXPECT_EQ(box.scrolledTo(), &form.edit("FrequencyEdit1"));
    EXPECT_THROW(box.scrollInView(form.edit("Outside")), std::logic_error);
    box.scrollToTop();
    EXPECT_EQ(box.scrolledTo(), nullptr);
}

}  // namespace
}  // namespace tessaline::forms
