// "Connect device" against a simulated device: each way an identification can end.

#include <gmock/gmock.h>

#include "device/Identification.h"
#include "device/OperationLog.h"
#include "device/TConnectionForm.h"
#include "forms/Button.h"
#include "forms/ComboBox.h"
#include "forms/Label.h"
#include "forms/PageControl.h"
#include "forms/StatusBar.h"
#include "forms/TabSheet.h"
#include "model/Device.h"
#include "model/DeviceRegisters.h"
#include "support/DeviceBench.h"
#include "support/WindowWatch.h"

namespace tessaline::test {
namespace {

using ::testing::ElementsAre;

// Runs device::identifyDevice and device::connectDevice against a simulated device and checks what
// each ending leaves behind: return value, session, status bar, visible pages, focus and message
// boxes. A test starts the device and then sets faults, ShowPopups and the answers to the expected
// prompts, because the prompts open and are answered inside the call under test. The number of
// requests served tells an identification alone from one that went on to read the configuration.
constexpr const char* kTitle = "Connect Device";
// Identity reads and the data-logging probe.
constexpr std::uint64_t kIdentityRequests = 5;

class identifyDevice : public DeviceBench {
protected:
    // Counts the ConnectionChanged calls, so that a test can check how often a change of
    // connection was announced.
    identifyDevice() {
        form.ConnectionChanged = [this] { ++commandStateUpdates; };
    }
    bool identify(device::ReadReport* report = nullptr) {
        // The qualified name is needed: inside this fixture the bare name identifyDevice means the
        // class itself.
        return device::identifyDevice(form, link, report);
    }
    std::string panel(int index) const { return form.statusBar("StatusBar1").panelText(index); }
    // Keeps the order of pages(), so ElementsAre checks the order of the visible pages as well as
    // their names.
    std::vector<std::string> shownPages() const {
        std::vector<std::string> names;
        for (forms::TabSheet* page : form.pageControl("PageControl1").pages()) {
            if (page->visible()) names.push_back(page->name());
        }
        return names;
    }
    std::string modelBox() const { return form.comboBox("ModelBox").text(); }
    // The state shared by the endings without a device. After a refusal or a cancelled dialog it
    // also shows that the reported serial number does not stay in the session. The panel texts are
    // compared exactly, leading space included.
    void expectNoDevice() {
        EXPECT_EQ(form.session().CurrentDevice.serialNumber(), model::kNoDevice);
        EXPECT_EQ(panel(0), " Current Device: no device connected");
        EXPECT_EQ(panel(1), " Status: no device connected");
        EXPECT_THAT(shownPages(), ElementsAre("ConfigurationSheet"));
        EXPECT_FALSE(form.session().DeviceIdentified);
    }
    int commandStateUpdates = 0;
};

TEST_F(identifyDevice, NoAnswerLeavesNoDevice) {
    startDevice("T054-P");
    // Code 0 leaves the request unanswered; the other codes used in these tests come back as
    // exception replies.
    faults->fail(kReadFunction, model::kIdentitySerialNumberRegister, 0);
    ui.acceptOkBoxes();
    EXPECT_FALSE(identify());
    expectNoDevice();
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, "There was no device found.");
    EXPECT_EQ(ui.messages()[0].title, kTitle);
    EXPECT_EQ(ui.messages()[0].icon, MsgIcon::Error);
    EXPECT_EQ(form.focused(), &form.control("ConnectButton"));
    // A failed identification is announced too, and just once.
    EXPECT_EQ(commandStateUpdates, 1);
}

TEST_F(identifyDevice, ARecognisedModelIsShownAndItsReadOffered) {
    // 12345 is padded to seven digits, 0012345. Version 10203 is taken as three pairs of decimal
    // digits, 01:02:03, and appears as 010203 in the model ID.
    startDevice("T054-P-QD", 12345, 10203);
    ui.answer(MsgResult::No);
    EXPECT_TRUE(identify());
    EXPECT_EQ(served(), kIdentityRequests) << "answered No: nothing read";
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text,
              "Found a device!\r\n\r\nSerialnumber:\t0012345\r\nModel:\t\tT054-P-QD"
              "\r\nVersion:\t\t01:02:03\r\n\r\nRead current configuration from device?");
    EXPECT_EQ(ui.messages()[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(panel(0), " Current device: 0012345/T054-P-QD/01:02:03");
    EXPECT_EQ(panel(1), " Status: values need to be read from or written to the device");
    EXPECT_EQ(form.session().CurrentDevice.serialNumber(), 12345);
    EXPECT_EQ(form.session().CurrentDevice.model(), "T054-P-QD");
    EXPECT_EQ(form.session().CurrentDevice.variant(), 'P');
    EXPECT_TRUE(form.session().CurrentDevice.hasDatalog());
    EXPECT_EQ(form.session().CurrentDevice.modelId(), "T054-P-QD_010203");
    EXPECT_EQ(form.session().LogModelId, "T054-P-QD_010203");
    EXPECT_EQ(modelBox(), "T054-P-QD");
    EXPECT_EQ(form.session().VariantText, "P");
    EXPECT_TRUE(form.tabSheet("LogParamSheet").visible());
    EXPECT_TRUE(form.tabSheet("LinearisationSheet").visible());
}

TEST_F(identifyDevice, WithoutPopupsTheConfigurationIsReadAtOnce) {
    startDevice("T052-U");
    // With pop-ups off there is no question to answer, so the read follows within the same call
    // and its outcome lands in report.
    form.ShowPopups = false;
    device::ReadReport report;
    EXPECT_TRUE(identify(&report));
    EXPECT_TRUE(report.succeeded);
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_FALSE(form.session().CurrentDevice.hasDatalog());
    EXPECT_EQ(modelBox(), "T052-U");
    EXPECT_EQ(panel(1), " Status: values were read correctly from the device.");
}

TEST_F(identifyDevice, AnInvalidSerialNumberMayBeConfiguredAsT052P) {
    // The T018 model leads to this question, not the number 77: the refusal test below takes the
    // same path with the default serial number.
    startDevice("T018-A", 77);
    ui.answer(MsgResult::Yes);
    // The Yes goes to the question; the OK box is the one that ends the read.
    ui.acceptOkBoxes();
    device::ReadReport report;
    EXPECT_TRUE(identify(&report));
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages()[0].text,
              "A device with an invalid serialnumber was detected.\r\n\r\nSerialnumber:\t0000077"
              "\r\nModel:\t\tT018-A\r\nVersion:\t\t01:02:03\r\n\r\nDo you want to attempt "
              "configuration as T052-P?\r\nYou might experience more issues during communication.");
    EXPECT_EQ(ui.messages()[0].icon, MsgIcon::Information);
    EXPECT_EQ(ui.messages()[1].text, "Read out all values correctly.") << "read without asking";
    EXPECT_TRUE(report.succeeded);
    EXPECT_EQ(modelBox(), "T052-P");
    EXPECT_EQ(form.session().CurrentDevice.model(), "T052-P");
    // Only the model is replaced by the T052-P; the serial number stays the one the device
    // reported.
    EXPECT_EQ(form.session().CurrentDevice.serialNumber(), 77);
    // The pages of a T052-P, with the letter the device reported.
    EXPECT_EQ(form.session().VariantText, "A");
    EXPECT_TRUE(form.tabSheet("TotalASheet").visible());
    EXPECT_FALSE(form.tabSheet("TotalSheet").visible());
}

TEST_F(identifyDevice, RefusingTheT052PAttemptLeavesNoDevice) {
    startDevice("T018-P");
    ui.answer(MsgResult::No);
    EXPECT_FALSE(identify());
    expectNoDevice();
    // Refusing puts the focus on OfflineButton, whereas a device that does not answer leaves it on
    // ConnectButton.
    EXPECT_EQ(form.focused(), &form.control("OfflineButton"));
    EXPECT_EQ(served(), kIdentityRequests);
}

TEST_F(identifyDevice, AnUnknownModelWithPopupsIsRefused) {
    // T054 and U each occur in accepted models, T054-P and T052-U, but not in this combination.
    // The message then gives the bare number 54 instead of the full model name.
    startDevice("T054-U");
    ui.acceptOkBoxes();
    EXPECT_FALSE(identify());
    expectNoDevice();
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text,
              "A device with an invalid modelnumber was detected.\r\n\r\nSerialnumber:\t1234567"
              "\r\nModel:\t\t54\r\nVersion:\t\t01:02:03");
    EXPECT_EQ(ui.messages()[0].icon, MsgIcon::Error);
}

TEST_F(identifyDevice, AnUnknownModelIsConfiguredAsTheTypeChosenInTheDialog) {
    startDevice("T077-P", 4711);
    form.ShowPopups = false;
    // The callback runs while identifyDevice has the dialog open, so it must be registered before
    // identify() is called.
    ui.answerForm([](forms::Form& dialog) {
        EXPECT_EQ(dialog.caption(), "ConnectionForm");
        EXPECT_EQ(dialog.label("lblMessage").caption(),
                  "A device with an invalid modelnumber was detected.\r\n\r\nSerialnumber:\t"
                  "0004711\r\nModel:\t\t77\r\nVersion:\t\t01:02:03");
        forms::ComboBox& types = dialog.comboBox("cbUnitSelect");
        EXPECT_EQ(types.text(), "<< select device type >>");
        EXPECT_EQ(types.items().size(), 6u);
        EXPECT_FALSE(dialog.button("btnRetryConnect").visible());
        dialog.button("btnConnectUnitAs").userClick();  // nothing chosen: told so
        EXPECT_TRUE(dialog.visible());
        types.userSelect(types.indexOf("T054-P"));
        dialog.button("btnConnectUnitAs").userClick();
    });
    ui.acceptOkBoxes();
    device::ReadReport report;
    EXPECT_TRUE(identify(&report));
    // Proves that the dialog did open; otherwise the checks inside the callback could be skipped
    // unnoticed.
    ASSERT_EQ(ui.forms().size(), 1u);
    EXPECT_FALSE(ui.forms()[0].modal);
    // The one box comes from the click with nothing chosen: with pop-ups off the read adds none of
    // its own.
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, "You have not selected a device for configuration.");
    EXPECT_EQ(ui.messages()[0].title, "Please select device");
    EXPECT_EQ(ui.messages()[0].icon, MsgIcon::None);
    EXPECT_TRUE(report.succeeded) << "read at once";
    EXPECT_EQ(form.session().CurrentDevice.model(), "T054-P");
    EXPECT_EQ(form.session().CurrentDevice.variant(), 'P');
    EXPECT_EQ(form.session().CurrentDevice.serialNumber(), 4711);
    EXPECT_EQ(modelBox(), "T054-P");
    EXPECT_TRUE(form.tabSheet("LinearisationSheet").visible());
    EXPECT_EQ(form.session().LogModelId, "T077-P_010203")
        << "the log names what the device reported";
}

TEST_F(identifyDevice, CancellingTheDialogLeavesNoDevice) {
    startDevice("T077-P");
    form.ShowPopups = false;
    ui.answerForm([](forms::Form& dialog) { dialog.button("btnCancel").userClick(); });
    EXPECT_FALSE(identify());
    expectNoDevice();
    // Cancelling ends the call after the identity requests, before any parameter is read.
    EXPECT_EQ(served(), kIdentityRequests);
}

TEST_F(identifyDevice, ConnectIdentifiesAndReleaseForgetsWithoutBusTraffic) {
    startDevice("T052-P");
    ui.answer(MsgResult::No);
    {
        // The watch lives only for the first call, so the recorded pair is one disabling and one
        // enabling of the window.
        WindowWatch watch(form);
        device::connectDevice(form, link);
        EXPECT_EQ(watch.windowEnabled, (std::vector<bool>{false, true}));
    }
    EXPECT_EQ(form.session().CurrentDevice.serialNumber(), 1234567);
    const std::uint64_t before = served();
    // The same function releases the device when one is connected, and that takes no request.
    device::connectDevice(form, link);
    EXPECT_EQ(served(), before);
    EXPECT_EQ(form.session().CurrentDevice.serialNumber(), model::kNoDevice);
    EXPECT_THAT(shownPages(), ElementsAre("ConfigurationSheet"));
    // One announcement for identifying and one for releasing.
    EXPECT_EQ(commandStateUpdates, 2);
}

}  // namespace
}  // namespace tessaline::test
