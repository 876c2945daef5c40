// The pure rules under the link's windows: reading the settings texts back, the port list
// change message, the dialog's place beside its window, and the status light.

#include <gtest/gtest.h>

#include "link/PortItems.h"
#include "link/SettingRules.h"
#include "linkui/DialogPlacement.h"
#include "linkui/PortListChange.h"
#include "linkui/StatusLight.h"

namespace tessaline {
namespace {

using namespace modbus;

// Checks small functions by input and expected output, without opening a port or showing a window.
// The setting readers never fail on bad text: they give 0 or the caller's fallback, and a range
// check is left to whoever applies the value. The port list, placement and light rules decide what
// to show from plain values passed in. No test shares changing state with another, so they can run
// in any order.
TEST(SettingRules, PortNumberFromItsName) {
    EXPECT_EQ(portNumberSetting("COM3"), 3);
    EXPECT_EQ(portNumberSetting("com12"), 12);
    EXPECT_EQ(portNumberSetting("XYZ7"), 7);  // only the first three characters are dropped
    EXPECT_EQ(portNumberSetting("COM"), 0);
    EXPECT_EQ(portNumberSetting("COMx"), 0);
    EXPECT_EQ(portNumberSetting(""), 0);
    EXPECT_EQ(portNumberSetting("COM99999999999"), 0);
    EXPECT_EQ(portNumberSetting("COM300"), 300);  // out of range: the setter ignores it
}

// The whole item must match, apart from case: "7 BITS" finds index 1, while "7bits" lacks the
// space and gives the fallback. The fallback is an index too, here 3 for 9600.
TEST(SettingRules, ItemsMatchIgnoringCase) {
    const std::vector<std::string> speeds{"1200", "2400", "4800", "9600", "14400"};
    const std::vector<std::string> bits{"8 bits", "7 bits"};
    EXPECT_EQ(itemIndexSetting("2400", speeds, 3), 1);
    EXPECT_EQ(itemIndexSetting("abc", speeds, 3), 3);
    EXPECT_EQ(itemIndexSetting("", speeds, 3), 3);
    EXPECT_EQ(itemIndexSetting("7 BITS", bits, 0), 1);
    EXPECT_EQ(itemIndexSetting("7bits", bits, 0), 0);
}

// An optional single sign and digits make a number; anything left over rejects the whole text.
TEST(SettingRules, NumbersOrTheFallback) {
    EXPECT_EQ(numberSetting("500", 1), 500);
    EXPECT_EQ(numberSetting("+20", 1), 20);
    EXPECT_EQ(numberSetting("-5", 1), -5);
    // The fallback 7 differs from what a partial reading would give, such as 12 from "12a", 1 from
    // "1 2" or 0 from "0x10". The eleven-digit number does not fit an int.
    for (const char* bad : {"", "12a", "a12", "1 2", "+-3", "99999999999", "0x10"})
        EXPECT_EQ(numberSetting(bad, 7), 7) << bad;
}

// The whole word has to match, in either case, so "RTU1" does not count as RTU.
TEST(SettingRules, ProtocolIsRtuOnlyByName) {
    EXPECT_TRUE(isRtuSetting("RTU"));
    EXPECT_TRUE(isRtuSetting("rtu"));
    EXPECT_FALSE(isRtuSetting("ASCII"));
    EXPECT_FALSE(isRtuSetting("RTU1"));
    EXPECT_FALSE(isRtuSetting(""));
}

// The two functions undo each other as far as the name goes: the device in brackets is added for
// display and cut off again before the name is read. Without a device there are no brackets.
TEST(PortItems, NameWithTheDeviceBehindIt) {
    EXPECT_EQ(portItemText(5, "/dev/ttyS4"), "COM5 (/dev/ttyS4)");
    EXPECT_EQ(portItemText(200, ""), "COM200");
    EXPECT_EQ(portNameOfItem("COM5 (/dev/ttyS4)"), "COM5");
    EXPECT_EQ(portNameOfItem("COM200"), "COM200");
}

TEST(PortListChange, HighestNumberedChangeIsReported) {
    // Equal lists give no message at all.
    EXPECT_FALSE(portListChange({1, 3}, {1, 3}));
    auto added = portListChange({1}, {1, 5});
    ASSERT_TRUE(added);
    EXPECT_EQ(added->text, " New port found: COM5");
    EXPECT_EQ(added->background, forms::Colour::rgb(0xC0, 0xDC, 0xC0));
    auto removed = portListChange({1, 5}, {1});
    ASSERT_TRUE(removed);
    EXPECT_EQ(removed->text, " Port removed: COM5");
    EXPECT_EQ(removed->background, forms::Colour::of(forms::Colour::Role::ActiveBorder));
    // Here port 2 vanishes and port 9 appears at once. Only the higher number is reported, so this
    // is a found port, and the reverse below is a removed one.
    EXPECT_EQ(portListChange({2}, {9})->text, " New port found: COM9");
    EXPECT_EQ(portListChange({9}, {2})->text, " Port removed: COM9");
}

struct PlacementCase {
    const char* what;
    ScreenRect dialog;
    // Empty when there is no active window; the main window then takes its place.
    std::optional<ScreenRect> active;
    ScreenPoint expected;
    // Where the window is to move to make room, or empty if it stays.
    std::optional<ScreenPoint> moved;
};

class DialogPlacementTest : public ::testing::TestWithParam<PlacementCase> {};

// Rectangles are left, top, width and height, so this one reaches from 500 to 1300 across.
const ScreenRect kMain{500, 100, 800, 600};
const ScreenRect kScreen{0, 0, 1920, 1040};

// The main window and the screen are the same for all cases; only the dialog and the active window
// vary.
TEST_P(DialogPlacementTest, BesideTheWindow) {
    const PlacementCase& c = GetParam();
    const DialogPlacement placement = placeDialog(c.dialog, c.active, kMain, kScreen);
    EXPECT_EQ(placement.dialog, c.expected);
    EXPECT_EQ(placement.moveWindow, c.moved);
}

// The dialog goes to the left of the window, centred on its height: 500-300 = 200 across and
// 100+(600-400)/2 = 200 down. With too little room it takes x = 0, and an active window moves to
// the dialog's right edge if it still fits: 300+782 is within 1920, 300+1700 is not. The height is
// kept on the screen: 900+(300-400)/2 = 850 is brought back to 1040-400 = 640. Tests are named by
// index because the descriptions contain spaces, which test names cannot have.
INSTANTIATE_TEST_SUITE_P(Cases, DialogPlacementTest,
                         ::testing::Values(PlacementCase{"left of the main window, centred on it",
                                                         {0, 0, 300, 400},
                                                         std::nullopt,
                                                         {200, 200},
                                                         std::nullopt},
                                           PlacementCase{"left of the active window",
                                                         {0, 0, 300, 400},
                                                         ScreenRect{900, 300, 400, 200},
                                                         {600, 200},
                                                         std::nullopt},
                                           PlacementCase{"no room: screen edge, the window moves",
                                                         {0, 0, 300, 400},
                                                         ScreenRect{100, 100, 782, 600},
                                                         {0, 200},
                                                         ScreenPoint{300, 100}},
                                           PlacementCase{"no room, both too wide: the window stays",
                                                         {0, 0, 300, 400},
                                                         ScreenRect{100, 100, 1700, 600},
                                                         {0, 200},
                                                         std::nullopt},
                                           PlacementCase{
                                               "no room beside the main window: it never moves",
                                               {0, 0, 600, 400},
                                               std::nullopt,
                                               {0, 200},
                                               std::nullopt},
                                           PlacementCase{"kept on the screen at the top",
                                                         {0, 0, 300, 700},
                                                         ScreenRect{900, 0, 400, 200},
                                                         {600, 0},
                                                         std::nullopt},
                                           PlacementCase{"kept on the screen at the bottom",
                                                         {0, 0, 300, 400},
                                                         ScreenRect{900, 900, 400, 300},
                                                         {600, 640},
                                                         std::nullopt}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// The checks have an order: no thread or state 0 gives black, states 2 and 3 give yellow, and only
// then does the last result choose between lime and red.
TEST(StatusLight, ColourFollowsTheLink) {
    struct Case {
        bool thread;
        int state;
        int result;
        LightColour light;
    };
    // The rows mix in results that must be overruled: state 0 with failure 2 is still black, and
    // state 2 with failure 2 still yellow. Result -1, no transaction yet, counts as good.
    const Case cases[] = {
        {false, 1, 0, LightColour::Black}, {true, 0, 2, LightColour::Black},
        {true, 2, 2, LightColour::Yellow}, {true, 3, 0, LightColour::Yellow},
        {true, 1, 0, LightColour::Lime},   {true, 1, -1, LightColour::Lime},
        {true, 1, 2, LightColour::Red},    {true, 4, 0, LightColour::Lime},
        {true, 5, 1, LightColour::Red},    {true, 6, 12, LightColour::Red},
    };
    for (const Case& c : cases)
        EXPECT_EQ(statusLightColour(c.thread, static_cast<modbus::LinkState>(c.state),
                                    static_cast<modbus::LinkFailure>(c.result)),
                  c.light)
            << c.thread << " " << c.state << " " << c.result;
    EXPECT_EQ(toColour(LightColour::Yellow), forms::Colour::rgb(255, 255, 0));
    EXPECT_EQ(toColour(LightColour::Lime), forms::Colour::rgb(0, 255, 0));
}

// The second argument is the number of pictures in the list. Yellow is picture 2, so a list of
// two, with indexes 0 and 1, gives -1 for it.
TEST(StatusLight, PictureOnlyWhenTheListHasIt) {
    EXPECT_EQ(statusLightPicture(LightColour::Black, 4), 0);
    EXPECT_EQ(statusLightPicture(LightColour::Lime, 4), 1);
    EXPECT_EQ(statusLightPicture(LightColour::Yellow, 4), 2);
    EXPECT_EQ(statusLightPicture(LightColour::Red, 4), 3);
    EXPECT_EQ(statusLightPicture(LightColour::Lime, 2), 1);
    EXPECT_EQ(statusLightPicture(LightColour::Yellow, 2), -1);
    EXPECT_EQ(statusLightPicture(LightColour::Red, 2), -1);
}

// These rectangles hold left, top, right and bottom, unlike the dialog's. A 16 by 16 picture is
// centred in 19 by 20: (19-16)/2 is rounded down to 1 and (20-16)/2 is 2, so it ends at 17 and 18.
TEST(StatusLight, EllipseAndPicturePlaces) {
    const LightRect panel{0, 0, 19, 20};
    EXPECT_EQ(statusLightEllipse(panel), (LightRect{5, 4, 17, 16}));
    EXPECT_EQ(statusLightPictureRect(panel, 16, 16), (LightRect{1, 2, 17, 18}));
}

}  // namespace
}  // namespace tessaline
