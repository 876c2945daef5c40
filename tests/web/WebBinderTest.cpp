// A window of the control model on the state board, and the page's input into it.

#include <gtest/gtest.h>

#include "forms/Button.h"
#include "forms/ComboBox.h"
#include "forms/Edit.h"
#include "forms/Form.h"
#include "forms/PageControl.h"
#include "forms/RadioGroup.h"
#include "forms/TimePicker.h"
#include "web/StateBoard.h"
#include "web/WebBinder.h"

namespace tessaline::web {
namespace {

using forms::ControlDesc;
using forms::ControlKind;

// The parent is given by name, and an empty one puts the control directly on the window. For an
// Edit the caption supplies the starting text, as the "12" of CountEdit shows.
ControlDesc described(ControlKind kind, const char* name, const char* parent = "",
                      const char* caption = "") {
    ControlDesc desc;
    desc.kind = kind;
    desc.name = name;
    desc.parent = parent;
    desc.caption = caption;
    return desc;
}

// A small window with two pages and a button outside them. CountEdit's limit of three characters,
// the group's two items and its starting index 0 are what the input tests below measure against.
std::vector<ControlDesc> sample() {
    ControlDesc pages = described(ControlKind::PageControl, "Pages");
    ControlDesc first = described(ControlKind::TabSheet, "FirstSheet", "Pages", "First");
    ControlDesc second = described(ControlKind::TabSheet, "SecondSheet", "Pages", "Second");
    ControlDesc edit = described(ControlKind::Edit, "CountEdit", "FirstSheet", "12");
    edit.maxLength = 3;
    ControlDesc other = described(ControlKind::Edit, "OtherEdit", "FirstSheet");
    ControlDesc group = described(ControlKind::RadioGroup, "UnitGroup", "FirstSheet", "Unit");
    // The escapes are the UTF-8 bytes of a superscript three, so the tests also cover text beyond
    // ASCII.
    group.items = {"L", "m\xc2\xb3"};
    group.itemIndex = 0;
    ControlDesc button = described(ControlKind::Button, "WriteButton", "", "Write");
    ControlDesc combo = described(ControlKind::ComboBox, "PortCombo", "SecondSheet");
    combo.items = {"COM1", "COM2"};
    ControlDesc time = described(ControlKind::TimePicker, "ClockTime", "SecondSheet");
    return {pages, first, second, edit, other, group, button, combo, time};
}

// The binder refers to the form and the board, so it is declared after them and destroyed first.
// The constructor body runs when the binder already exists, so the caption and visibility set
// there reach the board as changes, not as part of the binder's first output.
class WebBinderTest : public ::testing::Test {
protected:
    WebBinderTest() {
        form_.setCaption("Sample \"window\"\n");
        form_.setVisible(true);
    }
    // The 7 is the window number given to the binder; it is part of each key and of each input.
    std::string control(const std::string& name) const {
        return board_.get(WebBinder::controlKey(7, name));
    }
    InputResult input(const std::string& control, const std::string& action,
                      const std::string& value = {}) {
        return binder_.apply({7, control, action, value});
    }

    forms::Form form_{sample()};
    StateBoard board_;
    WebBinder binder_{form_, 7, false, board_};
};

bool has(const std::string& json, const std::string& part) {
    return json.find(part) != std::string::npos;
}

// A second binder on an empty board shows what a window that is already visible puts there. The
// positions in the text since version 0 give the order: layout, form, then controls.
TEST_F(WebBinderTest, TheWholeWindowIsOnTheBoardLayoutFirst) {
    StateBoard fresh;
    const WebBinder second{form_, 8, false, fresh};
    const std::string all = fresh.since(0);
    EXPECT_LT(all.find("\"layout/8\""), all.find("\"form/8\""));
    EXPECT_LT(all.find("\"form/8\""), all.find("\"control/8/Pages\""));
    EXPECT_TRUE(has(board_.get("layout/7"),
                    R"({"name":"CountEdit","kind":"Edit","parent":"FirstSheet","row":0)"));
    // In the raw string the backslashes are literal, so this expects the caption's quotes and line
    // break in their JSON-escaped form.
    EXPECT_TRUE(has(board_.get("form/7"), R"("caption":"Sample \"window\"\n")"));
    EXPECT_TRUE(has(control("CountEdit"), R"("text":"12","readOnly":false,"maxLength":3)"));
    EXPECT_TRUE(has(control("UnitGroup"), "\"items\":[\"L\",\"m\xc2\xb3\"],\"itemIndex\":0"));
    EXPECT_TRUE(has(control("Pages"), R"("activePage":"FirstSheet")"));
    EXPECT_TRUE(has(control("ClockTime"), R"("time":"00:00:00")"));
}

TEST_F(WebBinderTest, AModelChangeSetsOnlyThatControlAgain) {
    // The version before the change is the starting point, so since() returns just what was set
    // after it.
    const std::uint64_t seen = board_.last();
    form_.button("WriteButton").setEnabled(false);
    const std::string changed = board_.since(seen);
    EXPECT_TRUE(has(changed, "control/7/WriteButton"));
    EXPECT_TRUE(has(changed, R"("enabled":false)"));
    EXPECT_FALSE(has(changed, "CountEdit"));
    // Setting what is there already changes nothing.
    const std::uint64_t after = board_.last();
    form_.button("WriteButton").setEnabled(false);
    EXPECT_EQ(board_.last(), after);
    // False means that the 1 ms ran out with nothing newer on the board.
    EXPECT_FALSE(board_.waitBeyond(after, std::chrono::milliseconds(1)));
}

TEST_F(WebBinderTest, InputReachesTheModelWithItsCorrections) {
    forms::Edit& edit = form_.edit("CountEdit");
    // Stands in for a form's own correction on leaving a field. The cast holds because the handler
    // is set on an Edit.
    edit.OnExit = [](forms::Control& left) {
        auto& field = static_cast<forms::Edit&>(left);
        if (field.text().empty()) field.setText("0");
    };
    int clicks = 0;
    form_.button("WriteButton").OnClick = [&](forms::Button&) { ++clicks; };

    // CountEdit must have the focus first, or moving to OtherEdit later would not leave it and
    // OnExit would not run.
    EXPECT_EQ(input("CountEdit", "focus"), InputResult::Applied);
    // Text that is too long is cut, not refused: with a limit of 3, "12345" is applied as "123".
    EXPECT_EQ(input("CountEdit", "text", "12345"), InputResult::Applied);
    EXPECT_TRUE(has(control("CountEdit"), R"("text":"123")")) << "the maximum length holds";
    // An empty field is allowed while it has the focus. The "0" appears only when the next input
    // moves the focus away.
    EXPECT_EQ(input("CountEdit", "text", ""), InputResult::Applied);
    EXPECT_EQ(input("OtherEdit", "focus"), InputResult::Applied);
    EXPECT_TRUE(has(control("CountEdit"), R"("text":"0")")) << "corrected on leaving";

    EXPECT_EQ(input("UnitGroup", "select", "1"), InputResult::Applied);
    EXPECT_EQ(form_.radioGroup("UnitGroup").itemIndex(), 1);
    // A page is chosen by the name of its sheet, not by index or caption.
    EXPECT_EQ(input("Pages", "page", "SecondSheet"), InputResult::Applied);
    EXPECT_TRUE(has(control("Pages"), R"("activePage":"SecondSheet")"));
    // Index 1 is the second item, so the combo's text becomes COM2.
    EXPECT_EQ(input("PortCombo", "select", "1"), InputResult::Applied);
    EXPECT_EQ(form_.comboBox("PortCombo").text(), "COM2");
    // Hours and minutes are enough; the seconds become 00.
    EXPECT_EQ(input("ClockTime", "time", "13:45"), InputResult::Applied);
    EXPECT_TRUE(has(control("ClockTime"), R"("time":"13:45:00")"));
    EXPECT_EQ(input("WriteButton", "click"), InputResult::Applied);
    EXPECT_EQ(clicks, 1);
}

// Refused is for a fitting action on a control that is disabled or hidden. Invalid is for input
// that makes no sense at all: an unknown control or action, or a value that does not fit.
TEST_F(WebBinderTest, InputTheUserCouldNotHaveGivenIsRefusedOrInvalid) {
    int clicks = 0;
    form_.button("WriteButton").OnClick = [&](forms::Button&) { ++clicks; };
    form_.button("WriteButton").setEnabled(false);
    form_.edit("OtherEdit").setVisible(false);
    struct Case {
        const char* control;
        const char* action;
        const char* value;
        InputResult result;
    };
    // The group has two items, so index 2 is just past the end. CountEdit exists but is not a
    // page, hour 25 is out of range, and "1:2" lacks the two-digit parts.
    const Case cases[] = {
        {"WriteButton", "click", "", InputResult::Refused},
        {"OtherEdit", "text", "5", InputResult::Refused},
        {"NoSuchControl", "click", "", InputResult::Invalid},
        {"UnitGroup", "select", "2", InputResult::Invalid},
        {"UnitGroup", "select", "-1", InputResult::Invalid},
        {"UnitGroup", "select", "one", InputResult::Invalid},
        {"UnitGroup", "text", "L", InputResult::Invalid},
        {"Pages", "page", "CountEdit", InputResult::Invalid},
        {"ClockTime", "time", "25:00", InputResult::Invalid},
        {"ClockTime", "time", "1:2", InputResult::Invalid},
        {"CountEdit", "explode", "", InputResult::Invalid},
    };
    for (const Case& c : cases)
        EXPECT_EQ(input(c.control, c.action, c.value), c.result)
            << c.control << " " << c.action << " " << c.value;
    // The return codes alone would not show a side effect, so the model is checked too: no click,
    // no text, and the group still at its first item.
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(form_.edit("OtherEdit").text(), "");
    EXPECT_EQ(form_.radioGroup("UnitGroup").itemIndex(), 0);
}

TEST_F(WebBinderTest, AHiddenWindowLeavesTheBoard) {
    form_.setVisible(false);
    EXPECT_FALSE(binder_.watching());
    // Hiding the window replaces its entries with JSON null, the control entries as well as the
    // form's.
    EXPECT_EQ(board_.get("form/7"), "null");
    EXPECT_EQ(control("CountEdit"), "null");
    // The model may go now; nothing watches it any more.
    form_.edit("CountEdit").setText("1");
    // The text change after hiding must not bring the control's entry back, which shows that the
    // binder has stopped listening.
    EXPECT_EQ(control("CountEdit"), "null");
}

}  // namespace
}  // namespace tessaline::web
