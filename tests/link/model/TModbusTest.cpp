// The link status bar: its panel texts and light, the slave address, the setup dialog, and
// threads handed in and out.

#include <gtest/gtest.h>

#include <vector>

#include "ScriptedPeer.h"
#include "forms/Button.h"
#include "forms/ControlObserver.h"
#include "forms/Edit.h"
#include "forms/Label.h"
#include "forms/StatusBar.h"
#include "linkui/TModbus.h"
#include "support/FakeUi.h"
#include "support/ScratchFolder.h"

namespace tessaline::test {
namespace {

// Records the light each time the bar's panels change.
class LightRecorder : public forms::ControlObserver {
public:
    // Keeps only a reference, so the component has to outlive the recorder.
    explicit LightRecorder(const TModbus& modbus) : modbus_(modbus) {}
    void controlChanged(forms::Control&, forms::Change change) override {
        // One change of light can reach the panels more than once, so a colour equal to the last
        // one noted is dropped: Yellow, Yellow, Red is kept as Yellow, Red. The empty check has to
        // come first, since back() needs an element.
        if (change == forms::Change::Panels && (lights.empty() || lights.back() != modbus_.Light()))
            lights.push_back(modbus_.Light());
    }
    std::vector<LightColour> lights;

private:
    const TModbus& modbus_;
};

class TModbusTest : public ::testing::Test {
protected:
    // The bar gets its panels before a test builds a component on it. A test that wants another
    // layout replaces them first.
    TModbusTest() { bar_.setPanels(TModbus::ComponentPanels()); }

    // The port table looks under a folder that this fixture never fills, so a component finds no
    // real port of the machine running the tests.
    TModbus::Options noPorts() const {
        TModbus::Options options;
        options.ports = ComPortTable((dir_ / "root").string());
        return options;
    }
    // With customThread the component starts without a thread, and so without a dialog, until
    // SetModThread hands it one.
    TModbus::Options custom() const {
        TModbus::Options options = noPorts();
        options.customThread = true;
        return options;
    }
    std::vector<std::string> panelTexts() const {
        std::vector<std::string> texts;
        for (int i = 0; i < bar_.panelCount(); ++i) texts.push_back(bar_.panelText(i));
        return texts;
    }

    // Fixture members outlive the locals of a test body, so the bar and the user interface are
    // still there when a component is destroyed.
    ScratchFolder dir_;
    FakeUi ui_;
    forms::StatusBar bar_{"Modbus1"};
};

using Texts = std::vector<std::string>;

TEST_F(TModbusTest, WithoutAThreadTheBarSaysSo) {
    TModbus modbus(bar_, &ui_, custom());
    EXPECT_EQ(modbus.ModThread(), nullptr);
    EXPECT_EQ(modbus.ConfigForm(), nullptr);
    EXPECT_EQ(panelTexts(), (Texts{"0", "0", "RadEzezad Not Avaliable", "Last Result: None"}));
    EXPECT_EQ(modbus.GetBusAddress(), 1);
    modbus.SetBusAddress(9);
    // The address lives in the dialog. Without one the 9 is dropped and the getter falls back to
    // 1.
    EXPECT_EQ(modbus.GetBusAddress(), 1);
    EXPECT_EQ(modbus.Light(), LightColour::Black);
    EXPECT_EQ(modbus.LightPicture(), -1);
    modbus.showPortSetup();  // no dialog: nothing is shown
    EXPECT_TRUE(ui_.forms().empty());
}

TEST_F(TModbusTest, BarShowsTheLinkTexts) {
    TModbus modbus(bar_, &ui_, noPorts());
    ASSERT_NE(modbus.ModThread(), nullptr);
    EXPECT_EQ(modbus.ModThread()->Owner(), &modbus);
    TModThread& link = *modbus.ModThread();
    EXPECT_EQ(panelTexts(), (Texts{"0", link.TryCountText(), link.StateText(), link.ResultText()}));
    EXPECT_EQ(modbus.Light(), LightColour::Black);
}

TEST_F(TModbusTest, FewerThanFourPanelsAreLeftAlone) {
    bar_.setPanels({{.text = "one"}, {.text = "two"}});
    TModbus modbus(bar_, &ui_, custom());
    // A component without a thread would otherwise write its four texts, as the first test shows.
    // With two panels it writes none of them.
    EXPECT_EQ(panelTexts(), (Texts{"one", "two"}));
}

TEST_F(TModbusTest, BusAddressIsTheDialogsEvenWhenHidden) {
    TModbus modbus(bar_, &ui_, noPorts());
    EXPECT_FALSE(modbus.ConfigForm()->edit("BusAddressEdit").visible());
    modbus.SetBusAddress(0);
    // 0 is not taken as a slave address: it reads back as 1.
    EXPECT_EQ(modbus.GetBusAddress(), 1);
    modbus.SetBusAddress(42);
    EXPECT_EQ(modbus.GetBusAddress(), 42);
    modbus.SetShowAddress(true);
    EXPECT_TRUE(modbus.ConfigForm()->edit("BusAddressEdit").visible());
    // Showing the field reveals the 42 set while it was hidden, so visibility has no effect on the
    // stored value.
    EXPECT_EQ(modbus.ConfigForm()->edit("BusAddressEdit").text(), "42");
}

TEST_F(TModbusTest, PicturesFromTheImageList) {
    TModbus modbus(bar_, &ui_, noPorts());
    EXPECT_EQ(modbus.LightPicture(), -1);  // no list: the ellipse
    modbus.SetImageCount(4);
    // Once there is an image list, the light of a new component is picture 0 instead of -1.
    EXPECT_EQ(modbus.LightPicture(), 0);
}

TEST_F(TModbusTest, SetupClickShowsTheDialogBesideTheWindow) {
    TModbus modbus(bar_, &ui_, noPorts());
    // The answer is queued before the dialog is shown, because the focus can only be checked at
    // the moment of showing.
    ui_.answerForm(
        [](forms::Form& dialog) { EXPECT_EQ(dialog.focused(), &dialog.control("CloseButton")); });
    modbus.showPortSetup();
    ASSERT_EQ(ui_.forms().size(), 1u);
    EXPECT_EQ(ui_.forms()[0].caption, "Tessaline - Port Setup");
    EXPECT_FALSE(ui_.forms()[0].modal);
    EXPECT_TRUE(modbus.ConfigForm()->visible());
    EXPECT_STREQ(TModbus::kSetupMenuCaption, "&Modbus Setup");
}

// The light is yellow during each attempt, red after a failed transaction until one
// succeeds, then green.
TEST_F(TModbusTest, LightFollowsTheTransactions) {
    ScriptedPeer peer;
    TModbus::Options options = noPorts();
    // Port 99 leads to the scripted peer. It is the port the automatic choice must end on, in the
    // thread and in the dialog alike.
    options.ports.setPortPath(99, peer.path());
    TModbus modbus(bar_, &ui_, std::move(options));
    modbus.SetAutoPort(true);
    TModThread& link = *modbus.ModThread();
    ASSERT_EQ(link.PortNumber(), 99);
    EXPECT_EQ(modbus.ConfigForm()->GetPortNumber(), 99);
    link.SetFraming(modbus::Framing::Rtu);
    // One try and a short time-out let a silent peer fail the transaction after a single attempt.
    link.SetTries(1);
    link.ApplyResponseTimeout(100);
    // The light must have settled on green before the recorder is attached. A change still pending
    // would be recorded first, and front() would not be the yellow of the attempt.
    ASSERT_TRUE(ui_.pumpUntil([&] { return modbus.Light() == LightColour::Lime; }));

    LightRecorder recorder(modbus);
    bar_.attach(recorder);
    peer.stayQuiet();
    // The peer stays silent, so the read ends with result 2; a successful one gives 0.
    EXPECT_EQ(modbus::resultNumber(link.ReadHoldingRegisters(nullptr, 1, 2, 2)), 2);
    ui_.pumpUntil([&] { return modbus.Light() == LightColour::Red; });
    ASSERT_FALSE(recorder.lights.empty());
    EXPECT_EQ(recorder.lights.front(), LightColour::Yellow);
    EXPECT_EQ(recorder.lights.back(), LightColour::Red);
    // More pumping must not turn the light back: red holds until a transaction succeeds.
    ui_.pump();
    EXPECT_EQ(modbus.Light(), LightColour::Red);

    recorder.lights.clear();
    // An RTU reply: slave 1, function 3, two data bytes holding the value 5, then the CRC with its
    // low byte first. Two bytes are one register, which is the count asked for in the next line.
    peer.answer(test::Bytes{0x01, 0x03, 0x02, 0x00, 0x05, 0x78, 0x47});
    EXPECT_EQ(modbus::resultNumber(link.ReadHoldingRegisters(nullptr, 1, 2, 1)), 0);
    ui_.pumpUntil([&] { return modbus.Light() == LightColour::Lime; });
    ASSERT_FALSE(recorder.lights.empty());
    EXPECT_EQ(recorder.lights.front(), LightColour::Yellow);
    EXPECT_EQ(recorder.lights.back(), LightColour::Lime);
    // The bar outlives the recorder, so the recorder is taken off it before going out of scope.
    bar_.detach(recorder);
}

TEST_F(TModbusTest, ThreadsHandedInAndOut) {
    // Declared before both components, so it is destroyed after them and they never hold a dead
    // thread.
    TModThread thread(&ui_, false, ComPortTable((dir_ / "root").string()));
    forms::StatusBar otherBar("Other");
    otherBar.setPanels(TModbus::ComponentPanels());
    TModbus first(bar_, &ui_, custom());
    TModbus second(otherBar, &ui_, custom());

    // Accepting a thread also gives the component a dialog bound to it.
    ASSERT_TRUE(first.SetModThread(&thread));
    EXPECT_EQ(thread.Owner(), &first);
    ASSERT_NE(first.ConfigForm(), nullptr);
    EXPECT_EQ(first.ConfigForm()->Thread(), &thread);
    EXPECT_EQ(bar_.panelText(2), thread.StateText());

    // A thread has one owner at a time. Taking it clears the first component's thread and dialog
    // and puts its bar back to the text for no thread.
    ASSERT_TRUE(second.SetModThread(&thread));  // taken from the first
    EXPECT_EQ(thread.Owner(), &second);
    EXPECT_EQ(first.ModThread(), nullptr);
    EXPECT_EQ(first.ConfigForm(), nullptr);
    EXPECT_EQ(bar_.panelText(2), "RadEzezad Not Avaliable");

    // A component's own thread changes hands with its ownership and outlives its maker.
    TModThread* made = nullptr;
    {
        TModbus maker(bar_, &ui_, noPorts());
        made = maker.ModThread();
        // The second component now holds the thread that maker created, and lets go of the one it
        // had. As ownership moves too, the pointer stays valid after maker is destroyed at the end
        // of this block.
        EXPECT_TRUE(second.SetModThread(made));
        EXPECT_EQ(maker.ModThread(), nullptr);
        EXPECT_EQ(maker.ConfigForm(), nullptr);
    }
    EXPECT_EQ(thread.Owner(), nullptr);
    ASSERT_EQ(second.ModThread(), made);
    EXPECT_EQ(made->Owner(), &second);
    EXPECT_EQ(second.ConfigForm()->Thread(), made);
    made->ApplySpeed(5);
    // The status change reaches the panel through the message queue, so it has to be pumped before
    // the text is compared.
    ui_.pump();
    EXPECT_EQ(otherBar.panelText(2), made->StateText());
}

TEST_F(TModbusTest, DestroyedComponentLetsAGivenThreadGo) {
    TModThread thread(&ui_, false, ComPortTable((dir_ / "root").string()));
    {
        TModbus modbus(bar_, &ui_, custom());
        modbus.SetModThread(&thread);
    }
    // The component's destructor clears the owner. The report made by the next call therefore has
    // no destroyed component to go to.
    EXPECT_EQ(thread.Owner(), nullptr);
    thread.ApplySpeed(5);  // reports a status change: nobody listens any more
    ui_.pump();
}

}  // namespace
}  // namespace tessaline::test
