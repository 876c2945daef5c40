// The port setup dialog: guarded setters, the settings section, the port status.

#include <gtest/gtest.h>

#include <functional>

#include "LinkDialogFixture.h"
#include "ScriptedPeer.h"
#include "forms/Button.h"
#include "forms/CheckBox.h"
#include "forms/ComboBox.h"
#include "forms/Edit.h"
#include "forms/GroupBox.h"
#include "forms/Label.h"
#include "forms/RadioButton.h"
#include "forms/StatusBar.h"
#include "forms/UpDown.h"

namespace tessaline::test {
namespace {

// Everything a setter may change, in the dialog and in the link.
struct LinkSettings {
    // The fields are filled by position, in settingsOf and in the creation test, and most are
    // plain int, so swapping two of them would compile and compare the wrong values.
    int speed, dataBits, parity, stopBits;
    bool rtu;
    int retries, response, rtuTimeout;
    int threadSpeed, threadDataBits, threadParity, threadStopBits;
    modbus::Framing threadProtocol;
    int threadTries, threadResponse, threadRtu;
    bool byLength, threadByLength;

    // Compares each field, so a setter that also disturbs a neighbouring setting fails just as one
    // that misses its own.
    bool operator==(const LinkSettings&) const = default;
};

// Takes one snapshot of both sides, so a single comparison shows whether dialog and link moved
// together. The two timeouts come from the arrows, not from the text in their edits. The dialog
// half holds only whether the framing is RTU, so ASCII and TCP differ in threadProtocol alone.
LinkSettings settingsOf(TModConfigForm& d, const TModThread& t) {
    return {d.GetSpeedIndex(),
            d.GetDataBitsIndex(),
            d.GetParityIndex(),
            d.GetStopBitsIndex(),
            d.IsRtu(),
            d.GetRetries(),
            d.upDown("ResponseUpDown").position(),
            d.upDown("RTUUpDown").position(),
            t.SpeedIndex(),
            t.DataBitsIndex(),
            t.ParityIndex(),
            t.StopBitsIndex(),
            t.framing(),
            t.Tries(),
            t.ResponseTimeout(),
            t.RtuTimeout(),
            d.EndsOnLength(),
            t.EndOnLength()};
}

// GoogleTest finds this through the argument's namespace, so it has to stay beside LinkSettings.
// Without it a failed comparison would print raw bytes instead of the settings.
void PrintTo(const LinkSettings& s, std::ostream* os) {
    *os << "dialog " << s.speed << "," << s.dataBits << "," << s.parity << "," << s.stopBits
        << (s.rtu ? " RTU " : " ASCII ") << s.retries << "/" << s.response << "/" << s.rtuTimeout
        << "; link " << s.threadSpeed << "," << s.threadDataBits << "," << s.threadParity << ","
        << s.threadStopBits << " protocol " << modbus::framingName(s.threadProtocol) << " "
        << s.threadTries << "/" << s.threadResponse << "/" << s.threadRtu << " end on length "
        << s.byLength << "/" << s.threadByLength;
}

// The dialog and the link are both alive for the whole test, and now() reads them afresh at each
// call, so a snapshot taken earlier keeps the old values for comparison.
class PortSetupTest : public LinkDialogFixture {
protected:
    void SetUp() override { makeDialog(); }
    LinkSettings now() { return settingsOf(*dialog_, *thread_); }
    // Sets the same check box a user would tick; the tests unlock by clearing it again.
    void lock() { dialog_->checkBox("LockCheckBox").setChecked(true); }
};

TEST_F(PortSetupTest, FilledFromTheLinkAtCreation) {
    EXPECT_EQ(dialog_->caption(), "Tessaline - Port Setup");
    // Speed index 3 is 9600, and the three zeros after it are 8 bits, no parity and 1 stop bit.
    // Then come ASCII, 3 tries, 500 for the response and 0 for the RTU timeout, followed by the
    // same values on the link's side.
    EXPECT_EQ(now(), (LinkSettings{3, 0, 0, 0, false, 3, 500, 0, 3, 0, 0, 0, modbus::Framing::Ascii,
                                   3, 500, 0, false, false}));
    EXPECT_EQ(dialog_->edit("ComportChanged").text(), "");
    EXPECT_EQ(dialog_->edit("ComportChanged").colour(),
              forms::Colour::of(forms::Colour::Role::Window));
    EXPECT_FALSE(dialog_->edit("BusAddressEdit").visible());
}

struct SetterCase {
    // Becomes part of the test's name, so it must be unique in the list and made of letters and
    // digits.
    const char* name;
    std::function<void(TModConfigForm&)> set;
    std::function<void(LinkSettings&)> expect;  // what the setter changes
};

class GuardedSetterTest : public PortSetupTest, public ::testing::WithParamInterface<SetterCase> {};

// Runs the same setter twice, first locked and then unlocked. The second run proves that the
// setter works at all; without it a setter that did nothing would pass the locked check.
TEST_P(GuardedSetterTest, AppliesToTheLinkUnlessLocked) {
    const SetterCase& c = GetParam();
    const LinkSettings before = now();
    lock();
    c.set(*dialog_);
    EXPECT_EQ(now(), before) << "locked";
    dialog_->checkBox("LockCheckBox").setChecked(false);
    c.set(*dialog_);
    // Starts from the old state, so an empty expect demands that the unlocked call changes nothing
    // either. That is how the out-of-range cases are checked.
    LinkSettings expected = before;
    c.expect(expected);
    EXPECT_EQ(now(), expected);
}

// The limits are tested from both sides: 10 retries are taken and 11 refused, a response timeout
// of 9999 is taken and 10000 refused. The accepted values differ from those at creation, for
// example speed 5 against 3, so a setter without effect would be noticed.
INSTANTIATE_TEST_SUITE_P(
    Setters, GuardedSetterTest,
    ::testing::Values(
        SetterCase{"Speed", [](auto& d) { d.SetSpeedIndex(5); },
                   [](auto& s) { s.speed = s.threadSpeed = 5; }},
        SetterCase{"DataBits", [](auto& d) { d.SetDataBitsIndex(1); },
                   [](auto& s) { s.dataBits = s.threadDataBits = 1; }},
        SetterCase{"Parity", [](auto& d) { d.SetParityIndex(2); },
                   [](auto& s) { s.parity = s.threadParity = 2; }},
        SetterCase{"StopBits", [](auto& d) { d.SetStopBitsIndex(1); },
                   [](auto& s) { s.stopBits = s.threadStopBits = 1; }},
        SetterCase{"Protocol", [](auto& d) { d.SetFraming(modbus::Framing::Rtu); },
                   [](auto& s) {
                       // One call moves two differently typed fields: the dialog's flag and the
                       // framing the link uses.
                       s.rtu = true;
                       s.threadProtocol = modbus::Framing::Rtu;
                   }},
        SetterCase{"Retries", [](auto& d) { d.SetRetries(10); },
                   [](auto& s) { s.retries = s.threadTries = 10; }},
        SetterCase{"ResponseTimeout", [](auto& d) { d.SetResponseTimeout(9999); },
                   [](auto& s) { s.response = s.threadResponse = 9999; }},
        SetterCase{"RtuTimeout", [](auto& d) { d.SetRtuTimeout(20); },
                   [](auto& s) { s.rtuTimeout = s.threadRtu = 20; }},
        // Out of range: nothing changes, locked or not.
        SetterCase{"RetriesZero", [](auto& d) { d.SetRetries(0); }, [](auto&) {}},
        SetterCase{"RetriesEleven", [](auto& d) { d.SetRetries(11); }, [](auto&) {}},
        SetterCase{"ResponseZero", [](auto& d) { d.SetResponseTimeout(0); }, [](auto&) {}},
        SetterCase{"ResponseTooLong", [](auto& d) { d.SetResponseTimeout(10000); }, [](auto&) {}},
        SetterCase{"RtuNegative", [](auto& d) { d.SetRtuTimeout(-1); }, [](auto&) {}},
        SetterCase{"DataBitsTwo", [](auto& d) { d.SetDataBitsIndex(2); }, [](auto&) {}},
        SetterCase{"ParityThree", [](auto& d) { d.SetParityIndex(3); }, [](auto&) {}},
        SetterCase{"StopBitsNegative", [](auto& d) { d.SetStopBitsIndex(-1); }, [](auto&) {}},
        SetterCase{"SpeedNine", [](auto& d) { d.SetSpeedIndex(9); }, [](auto&) {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The whole settings value goes through the guarded setters: locked, nothing moves;
// unlocked, the dialog shows it and the link runs with it.
TEST_F(PortSetupTest, SettingsValueAppliesToDialogAndLinkUnlessLocked) {
    modbus::LinkSettings wanted;
    wanted.line = {5, 1, 2, 1};
    wanted.framing = modbus::Framing::Rtu;
    wanted.tries = 7;
    wanted.responseTimeout = 900;
    wanted.rtuTimeout = 40;
    wanted.qv7 = true;
    wanted.endOnLength = true;
    const modbus::LinkSettings before = dialog_->Settings();
    // Both sides must agree at the start, because the same value is used below to check that
    // neither moved while locked.
    EXPECT_EQ(before, thread_->Settings());
    lock();
    dialog_->ApplySettings(wanted);
    EXPECT_EQ(dialog_->Settings(), before);
    EXPECT_EQ(thread_->Settings(), before);
    dialog_->checkBox("LockCheckBox").setChecked(false);
    dialog_->ApplySettings(wanted);
    // Both sides are compared with the value that was asked for, not with each other, since they
    // would also agree if both had dropped a field.
    EXPECT_EQ(dialog_->Settings(), wanted);
    EXPECT_EQ(thread_->Settings(), wanted);
}

TEST_F(PortSetupTest, TypedNumbersMoveTheArrowsAndReachTheLink) {
    forms::Edit& rtu = dialog_->edit("RTUEdit");
    rtu.setFocus();
    // The field holds the single digit 0, so one Backspace empties it. An empty text is no number,
    // and the arrows stay at 0.
    rtu.keyPress(forms::Edit::kBackspace);
    EXPECT_EQ(rtu.text(), "");
    EXPECT_EQ(dialog_->upDown("RTUUpDown").position(), 0);
    EXPECT_FALSE(rtu.keyPress('x'));  // digits only
    rtu.keyPress('3');
    rtu.keyPress('5');
    // Each accepted key counts at once: 3 and then 5 give 35 in the arrows and in the link while
    // the field still has the focus.
    EXPECT_EQ(dialog_->upDown("RTUUpDown").position(), 35);
    EXPECT_EQ(thread_->RtuTimeout(), 35);

    forms::Edit& response = dialog_->edit("ResponseEdit");
    response.setFocus();
    response.userSetText("");
    EXPECT_EQ(dialog_->upDown("ResponseUpDown").position(), 500);  // no number: arrows stay
    // Moving the focus elsewhere is what makes the field take its text back from the arrows.
    dialog_->button("CloseButton").setFocus();
    EXPECT_EQ(response.text(), "500");  // leaving the field shows the arrows again

    // Two steps up from the 3 tries at creation give 5, and the step reaches the link and the edit
    // without any typing.
    dialog_->upDown("RetriesUpDown").userStep(2);
    EXPECT_EQ(thread_->Tries(), 5);
    EXPECT_EQ(dialog_->edit("RetriesEdit").text(), "5");
}

TEST_F(PortSetupTest, SlaveAddressOnlySetsTheArrows) {
    // In Modbus 0 is the broadcast address and names no single slave, so the dialog still gives 1
    // afterwards. The highest slave address, 247, is accepted.
    dialog_->SetSlaveAddress(0);
    EXPECT_EQ(dialog_->GetSlaveAddress(), 1);
    dialog_->SetSlaveAddress(247);
    EXPECT_EQ(dialog_->GetSlaveAddress(), 247);
    EXPECT_EQ(dialog_->edit("BusAddressEdit").text(), "247");
    // The address was set while its controls were hidden; showing them has to cover the label and
    // the arrows as well as the edit.
    dialog_->ShowBusAddress(true);
    EXPECT_TRUE(dialog_->label("BusAddressLabel").visible());
    EXPECT_TRUE(dialog_->upDown("BusAddressUpDown").visible());
}

TEST_F(PortSetupTest, StatusPanelsTellTheLinkState) {
    const forms::StatusBar& status = dialog_->statusBar("ComportStatusBar");
    EXPECT_EQ(status.panelText(0), "Status: Not connected.");
    EXPECT_EQ(status.panelText(1), "Settings: 9600,N,8,1");

    ScriptedPeer peer;
    // Gives number 99 the path of the scripted peer, so that choosing COM99 opens a real
    // connection. The list is refreshed afterwards because the new number has to be among its
    // items before it can be chosen.
    thread_->Ports().setPortPath(99, peer.path());
    dialog_->RefreshPortList();
    // Changed while the port is still closed; the panel must show E for even parity once the port
    // is open, so the setting has to survive the opening.
    dialog_->SetParityIndex(1);
    dialog_->SetPortNumber(99);
    EXPECT_TRUE(thread_->IsPortOpen());
    EXPECT_EQ(thread_->PortNumber(), 99);
    EXPECT_EQ(status.panelText(0), "Status: Connected.");
    EXPECT_EQ(status.panelText(1), "Settings: 9600,E,8,1");

    // Releasing closes the port but keeps the choice, which is why Connect can open it again
    // without a new selection.
    dialog_->button("ReleaseButton").click();
    EXPECT_FALSE(thread_->IsPortOpen());
    EXPECT_EQ(status.panelText(0), "Status: Not connected.");
    dialog_->button("ConnectButton").click();
    EXPECT_EQ(status.panelText(0), "Status: Connected.");
    dialog_->comboBox("ComPortComboBox").userSelect(0);  // "<< No port selected >>" closes it
    EXPECT_FALSE(thread_->IsPortOpen());

    // A dialog may be made without a link. Its panels then say so, and its list holds just the
    // line for no port.
    TModConfigForm alone(nullptr);
    EXPECT_EQ(alone.statusBar("ComportStatusBar").panelText(0), "Status: No Modbus thread.");
    EXPECT_EQ(alone.statusBar("ComportStatusBar").panelText(1), "Settings: No Modbus thread.");
    EXPECT_EQ(alone.comboBox("ComPortComboBox").items().size(), 1u);
}

TEST_F(PortSetupTest, CloseButtonHidesTheDialog) {
    // Shown first, because a dialog that was never visible would pass the check below without the
    // click.
    dialog_->setVisible(true);
    dialog_->button("CloseButton").click();
    EXPECT_FALSE(dialog_->visible());
}

// ---- the settings file ----

struct LoadCase {
    const char* name;
    // Placed directly after the [Modbus] line, so an empty string means a section that is there
    // but has no keys.
    const char* modbusSection;
    std::function<void(LinkSettings&)> expect;  // from the state the fixture prepares
};

// Each case starts from a freshly made dialog, so no case sees what another one loaded.
class LoadSettingsTest : public PortSetupTest, public ::testing::WithParamInterface<LoadCase> {};

// The dialog starts at 19200,O,7,2 ASCII, 4 tries, 800 / 30 ms.
TEST_P(LoadSettingsTest, ReadRulesAndFallbacks) {
    // These values differ from those at creation wherever a case must tell keeping the previous
    // value from falling back to a fixed one. An unknown speed, for instance, has to give index 3
    // and not stay at 5.
    dialog_->SetSpeedIndex(5);
    dialog_->SetDataBitsIndex(1);
    dialog_->SetParityIndex(2);
    dialog_->SetStopBitsIndex(1);
    dialog_->SetFraming(modbus::Framing::Ascii);
    dialog_->SetRetries(4);
    dialog_->SetResponseTimeout(800);
    dialog_->SetRtuTimeout(30);
    const LinkSettings before = now();
    // The section before [Modbus] has a key of its own, so the reader has to find the right
    // section and not just the first one.
    dir_.write("settings.ini",
               std::string("[Popups]\r\nShow=0\r\n[Modbus]\r\n") + GetParam().modbusSection);
    dialog_->LoadSettings(dir_ / "settings.ini");
    LinkSettings expected = before;
    GetParam().expect(expected);
    EXPECT_EQ(now(), expected);
    // The snapshot takes its numbers from the getters and the arrows, so the texts of the edits
    // are checked separately.
    EXPECT_EQ(dialog_->edit("RetriesEdit").text(), std::to_string(expected.retries));
    EXPECT_EQ(dialog_->edit("ResponseEdit").text(), std::to_string(expected.response));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, LoadSettingsTest,
    ::testing::Values(
        LoadCase{"EmptySectionKeepsEverything", "", [](auto&) {}},
        LoadCase{"SpeedNotInTheListIs9600", "Speed=abc\r\n",
                 [](auto& s) { s.speed = s.threadSpeed = 3; }},
        LoadCase{"SpeedFound", "Speed=57600\r\n", [](auto& s) { s.speed = s.threadSpeed = 7; }},
        LoadCase{"ProtocolInAnyCase", "Protocol=rtu\r\n",
                 [](auto& s) {
                     // The file says rtu in small letters, so the name is matched without regard
                     // to case.
                     s.rtu = true;
                     s.threadProtocol = modbus::Framing::Rtu;
                 }},
        LoadCase{"AnyOtherProtocolIsAscii", "Protocol=binary\r\n", [](auto&) {}},
        LoadCase{"LineSettingsByTheirTexts", "Databits=8 BITS\r\nParity=None\r\nStopbits=1 bit\r\n",
                 [](auto& s) {
                     // Matched against the texts of the lists, again in any case: "8 BITS" finds
                     // the first item. Each of the three moves from a later item to index 0.
                     s.dataBits = s.threadDataBits = 0;
                     s.parity = s.threadParity = 0;
                     s.stopBits = s.threadStopBits = 0;
                 }},
        LoadCase{"UnknownLineTextsGiveTheFirstItem", "Databits=9\r\nParity=Mark\r\n",
                 [](auto& s) {
                     // An unknown text selects the first item instead of keeping the old one,
                     // unlike the numeric keys below. Stop bits have no key in this case, so they
                     // stay at index 1.
                     s.dataBits = s.threadDataBits = 0;
                     s.parity = s.threadParity = 0;
                 }},
        LoadCase{"RetriesZeroKeepsThePrevious", "Retries=0\r\n", [](auto&) {}},
        LoadCase{"RetriesNotANumberKeepsThePrevious", "Retries=many\r\n", [](auto&) {}},
        LoadCase{"Numbers", "Retries=7\r\nTimeOut=1000\r\nRTUTimeOut=0\r\n",
                 [](auto& s) {
                     // The RTU timeout accepts 0, whereas 0 retries is refused in the case above,
                     // so the two ranges start at different values.
                     s.retries = s.threadTries = 7;
                     s.response = s.threadResponse = 1000;
                     s.rtuTimeout = s.threadRtu = 0;
                 }},
        LoadCase{"NumbersOutOfRangeAreIgnored", "TimeOut=10000\r\nRTUTimeOut=-4\r\n", [](auto&) {}},
        LoadCase{"EndOnLength", "EndOnLength=1\r\n",
                 [](auto& s) { s.byLength = s.threadByLength = true; }},
        LoadCase{"EndOnLengthNotANumberKeepsThePrevious", "EndOnLength=yes\r\n", [](auto&) {}},
        LoadCase{"KeysAndSectionIgnoreCase", "  speed = 1200 \r\nPROTOCOL=RTU\r\n",
                 [](auto& s) {
                     // The blanks around key and value are dropped, and 1200 is the first speed in
                     // the list, hence index 0.
                     s.speed = s.threadSpeed = 0;
                     s.rtu = true;
                     s.threadProtocol = modbus::Framing::Rtu;
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PortSetupTest, MissingOrUnreadableFileKeepsTheSettings) {
    // Not the speed at creation, so a load that fell back to the defaults would show up in the
    // comparison.
    dialog_->SetSpeedIndex(6);
    const LinkSettings before = now();
    dialog_->LoadSettings(dir_ / "absent.ini");
    EXPECT_EQ(now(), before);
    std::filesystem::create_directories(dir_ / "folder.ini");  // exists, cannot be read
    dialog_->LoadSettings(dir_ / "folder.ini");
    EXPECT_EQ(now(), before);
    // A failed save is reported through the return value, so a caller has to look at it.
    EXPECT_FALSE(dialog_->SaveSettings(dir_ / "folder.ini"));
}

TEST_F(PortSetupTest, LockedDialogIgnoresTheFile) {
    const LinkSettings before = now();
    lock();
    dir_.write("settings.ini",
               "[Modbus]\r\nSpeed=1200\r\nProtocol=RTU\r\nRetries=9\r\nEndOnLength=1\r\n");
    // Each of the four keys asks for something other than the current state, such as 1200 against
    // 9600 and 9 retries against 3, so any one that got past the lock would show.
    dialog_->LoadSettings(dir_ / "settings.ini");
    EXPECT_EQ(now(), before);
}

// A size beyond what one read may ask for leaves the current one; the keys are saved back.
TEST_F(PortSetupTest, BlockReadsComeFromTheFileAndGoBackToIt) {
    dir_.write("settings.ini", "[Modbus]\r\nBlockRead=1\r\nBlockGap=2\r\nBlockMax=200\r\n");
    dialog_->LoadSettings(dir_ / "settings.ini");
    // The keys are judged one by one: the refused size of 200 does not stop the switch and the gap
    // of 2 from being taken.
    EXPECT_EQ(dialog_->BlockReads(), (BlockReadSettings{true, 2, BlockReadSettings::kDefaultMost}));
    // 125 registers is the most a single Modbus read may ask for, so this is the upper limit and
    // must be accepted.
    dialog_->SetBlockReads({false, 0, 125});
    ASSERT_TRUE(dialog_->SaveSettings(dir_ / "settings.ini"));
    EXPECT_NE(dir_.read("settings.ini").find("BlockRead=0\r\nBlockGap=0\r\nBlockMax=125\r\n"),
              std::string::npos);
}

TEST_F(PortSetupTest, SavingWithoutAPortWritesCom1AndKeepsOtherSections) {
    // The file is never loaded here, so whatever survives the save was kept by the writer and did
    // not pass through the dialog.
    dir_.write("settings.ini",
               "; kept\r\n[Popups]\r\nShow=0\r\n[Ports]\r\nCOM99=/dev/pts/77\r\n[Modbus]\r\n"
               "Port=COM7\r\nExtra=1\r\n");
    dialog_->SetFraming(modbus::Framing::Rtu);
    dialog_->SetSpeedIndex(8);
    dialog_->SetRtuTimeout(20);
    ASSERT_TRUE(dialog_->SaveSettings(dir_ / "settings.ini"));
    // An exact comparison, so order and line ends count. COM1 replaces COM7 where it stood, Extra
    // stays in place, and the keys that were absent follow it. Keys for block reads or the network
    // are not expected, as neither was touched.
    EXPECT_EQ(dir_.read("settings.ini"),
              "; kept\r\n[Popups]\r\nShow=0\r\n[Ports]\r\nCOM99=/dev/pts/77\r\n[Modbus]\r\n"
              "Port=COM1\r\nExtra=1\r\nProtocol=RTU\r\nSpeed=115200\r\nDatabits=8 bits\r\n"
              "Parity=None\r\nStopbits=1 bit\r\nRetries=3\r\nTimeOut=500\r\nRTUTimeOut=20\r\n"
              "EndOnLength=0\r\n");
}

TEST_F(PortSetupTest, SavedSettingsLoadIntoAFreshDialog) {
    dialog_->SetSpeedIndex(1);
    dialog_->SetDataBitsIndex(1);
    dialog_->SetParityIndex(1);
    dialog_->SetStopBitsIndex(1);
    dialog_->SetFraming(modbus::Framing::Rtu);
    dialog_->SetRetries(9);
    dialog_->SetResponseTimeout(1234);
    dialog_->SetRtuTimeout(99);
    // Ticked as a user would do it; the snapshot below covers the flag in the dialog and in the
    // link.
    dialog_->checkBox("EndOnLengthCheckBox").userClick();
    ASSERT_TRUE(dialog_->SaveSettings(dir_ / "settings.ini"));
    const LinkSettings saved = now();

    // Declared before the dialog that points to it, so the dialog is destroyed first.
    TModThread otherThread(&ui_, false, ports());
    TModConfigForm other(&otherThread);
    other.LoadSettings(dir_ / "settings.ini");
    // The fresh pair starts with the defaults, and each value set above differs from them, so the
    // match can come only from the file. The snapshot does not include the port.
    EXPECT_EQ(settingsOf(other, otherThread), saved);
}

// Nothing listens on the port: the connection is refused at once, and the choice is kept.
TEST_F(PortSetupTest, NetworkChoiceIsSavedUnderItsOwnKeysAndLoadsBack) {
    dialog_->SetFraming(modbus::Framing::Tcp);
    // Setting the endpoint tries to connect straight away, which is why the error can be read
    // without a further call.
    dialog_->SetEndpoint({"127.0.0.1", 1});
    EXPECT_EQ(thread_->framing(), modbus::Framing::Tcp);
    EXPECT_FALSE(thread_->IsPortOpen());
    EXPECT_NE(thread_->LastOpenError().find("cannot connect to 127.0.0.1:1"), std::string::npos);
    ASSERT_TRUE(dialog_->SaveSettings(dir_ / "settings.ini"));
    const std::string text = dir_.read("settings.ini");
    // Each line is looked for on its own, so this test does not fix the order of the keys.
    for (const char* line : {"Port=COM1\r\n", "Protocol=TCP\r\n", "Connection=Network\r\n",
                             "Host=127.0.0.1\r\n", "TcpPort=1\r\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;

    TModThread otherThread(&ui_, false, ports());
    TModConfigForm other(&otherThread);
    other.LoadSettings(dir_ / "settings.ini");
    // The file names a serial port too, but the Connection key decides which of the two is used.
    EXPECT_TRUE(other.IsNetwork());
    EXPECT_EQ(other.GetEndpoint(), (NetworkEndpoint{"127.0.0.1", 1}));
    EXPECT_EQ(other.GetFraming(), modbus::Framing::Tcp);
    EXPECT_EQ(otherThread.framing(), modbus::Framing::Tcp);

    other.radioButton("SerialRadio").userClick();
    ASSERT_TRUE(other.SaveSettings(dir_ / "settings.ini"));
    // Going back to serial is written out as a value of its own, so the earlier Network entry does
    // not linger.
    EXPECT_NE(dir_.read("settings.ini").find("Connection=Serial\r\n"), std::string::npos);
}

TEST_F(PortSetupTest, MappedPortFromTheFileIsListedAndOpened) {
    ScriptedPeer peer;
    // COM300 lies beyond the highest number, 255, and the last key is no port name; neither may
    // stop COM99 from being used. The port is named in small letters to show that case does not
    // matter.
    dir_.write("settings.ini", "[Ports]\r\nCOM99=" + peer.path() +
                                   "\r\nCOM300=/dev/null\r\nnonsense=/dev/null\r\n"
                                   "[Modbus]\r\nPort=com99\r\n");
    // The mapping has to be in place before the port is opened, since it is what gives number 99
    // its device.
    dialog_->LoadSettings(dir_ / "settings.ini");
    EXPECT_EQ(thread_->PortNumber(), 99);
    EXPECT_TRUE(thread_->IsPortOpen());
    EXPECT_EQ(dialog_->GetPortNumber(), 99);
    EXPECT_EQ(dialog_->comboBox("ComPortComboBox").text(), "COM99 (" + peer.path() + ")");
    EXPECT_EQ(dialog_->statusBar("ComportStatusBar").panelText(0), "Status: Connected.");

    ASSERT_TRUE(dialog_->SaveSettings(dir_ / "settings.ini"));
    const std::string saved = dir_.read("settings.ini");
    // The mapping must be written back together with the choice, or the saved COM99 would have no
    // path at the next load.
    EXPECT_NE(saved.find("[Ports]\r\nCOM99=" + peer.path() + "\r\n"), std::string::npos);
    EXPECT_NE(saved.find("Port=COM99\r\n"), std::string::npos);
}

TEST_F(PortSetupTest, PortThatIsGoneReopensTheCurrentSelection) {
    // No adapter was plugged in for COM40, so the selection stays on no port and the link stays
    // closed.
    dir_.write("settings.ini", "[Modbus]\r\nPort=COM40\r\n");
    dialog_->LoadSettings(dir_ / "settings.ini");
    EXPECT_EQ(dialog_->GetPortNumber(), 0);
    EXPECT_FALSE(thread_->IsPortOpen());
}

}  // namespace
}  // namespace tessaline::test
