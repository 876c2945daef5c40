/*
 * Finds out which device answers on the link, shows the pages of its model and reads its
 * configuration or offers to. connectDevice chooses between identifying and releasing by the
 * session's serial number; identifyDevice runs one Identification object for one attempt. Register
 * values are gathered in id_, copied to the session's CurrentDevice and then judged by applyModel.
 * The judging step leaves DeviceIdentified, attempt_ and question_ behind, and decide() acts on
 * them, so the steps in run() must keep their order.
 */
#include "device/Identification.h"

#include <chrono>
#include <thread>

#include "device/ApplyModel.h"
#include "device/OperationLog.h"
#include "device/TConnectionForm.h"
#include "forms/Button.h"
#include "forms/ComboBox.h"
#include "model/Device.h"
#include "model/DeviceRegisters.h"
#include "model/ModelCatalogue.h"
#include "model/RegisterEncoding.h"

namespace tessaline::device {

namespace {

constexpr const char* kTitle = "Connect Device";
constexpr const char* kAttemptModel = "T052-P";
// While the device-type dialog is open the identification waits, keeping the windows alive.
constexpr std::chrono::milliseconds kDialogPoll{10};

// What the device reported, and its texts.
struct Identity {
    // The link's reads deliver 64-bit values; each is narrowed or turned into text where it is
    // used.
    std::uint64_t serial = 0;
    std::uint64_t modelCode = 0;
    std::uint64_t letter = 0;
    std::uint64_t version = 0;
    std::string serialText;
    std::string versionText;
    std::string model;

    // Keeps the low byte of the register as a character: a value of 66 gives 'B'.
    char variant() const { return static_cast<char>(letter); }
};

// "\r\nSerialnumber:\t...\r\nModel:\t\t...\r\nVersion:\t\t..." of the messages.
std::string identityLines(const std::string& serial, const std::string& model,
                          const std::string& version) {
    return "\r\nSerialnumber:\t" + serial + "\r\nModel:\t\t" + model + "\r\nVersion:\t\t" + version;
}

std::string foundQuestion(const std::string& serial, const std::string& model,
                          const std::string& version) {
    // identityLines starts with a line break of its own, so a blank line separates the greeting
    // from the serial number.
    return "Found a device!\r\n" + identityLines(serial, model, version) +
           "\r\n\r\nRead current configuration from device?";
}

void showNoDevice(forms::TDorvelForm& form) {
    form.setStatusPanel(forms::TDorvelForm::kDevicePanel, " Current Device: no device connected");
    form.setStatusPanel(forms::TDorvelForm::kStatusPanel, " Status: no device connected");
}

void selectModel(forms::TDorvelForm& form, const std::string& model) {
    forms::ComboBox& box = form.comboBox("ModelBox");
    box.setItemIndex(box.indexOf(model));
}

// decide() calls this after ReadDeclined has fired, so a button that a handler has disabled by
// then does not get the focus.
void focusIfEnabled(forms::TDorvelForm& form, const char* buttonName) {
    forms::Button& button = form.button(buttonName);
    if (button.enabled()) form.setFocus(button);
}

// One object serves one attempt: hasDatalog_, attempt_ and question_ start at their defaults and
// are not reset by run(), so a second attempt needs a new object.
class Identification {
public:
    Identification(forms::TDorvelForm& form, DeviceLink& link, ReadReport* readReport)
        : form_(form), link_(link), ui_(form.ui()), readReport_(readReport) {}

    bool run() {
        applyModel(form_, "", 0);
        // Cleared before the first read because the steps below set it to true but not back to
        // false. A value left from an earlier connection would make decide() take an unknown
        // device for an identified one.
        form_.session().DeviceIdentified = false;
        form_.setStatusPanel(forms::TDorvelForm::kStatusPanel, " Status: connecting device...");
        if (!readIdentity()) {
            // readIdentity stores the serial number as soon as its first read succeeds. When a
            // later read fails, that number must be taken back here, or the session would still
            // count as connected.
            form_.session().CurrentDevice.setSerialNumber(model::kNoDevice);
            showNoDevice(form_);
            form_.setFocus(form_.button("ConnectButton"));
            // A port or gateway that cannot be reached has been told by the link, with
            // the reason; no device search can help then.
            if (!link_.thread.PortLost()) {
                ui_.messageBox("There was no device found.", kTitle, MsgIcon::Error,
                               MsgButtons::Ok);
                form_.NoDeviceAnswered.fire();
            }
        } else {
            // The texts come first because probeDatalog appends to the model name composed here,
            // and the record, the model box and applyModel all need the finished name.
            composeTexts();
            probeDatalog();
            fillRecord();
            judgeModel();
            decide();
        }
        // Fires after success and failure alike, and after a configuration read has ended, so
        // handlers find the final session state.
        form_.ConnectionChanged.fire();
        return form_.session().DeviceIdentified;
    }

private:
    // Serial number, model code, variant letter and firmware version, in this order; the
    // first failing read ends it.
    bool readIdentity() {
        if (!modbus::succeeded(link_.read(model::kIdentitySerialNumberRegister,
                                          model::kIdentitySerialNumberBytes, id_.serial))) {
            return false;
        }
        form_.session().CurrentDevice.setSerialNumber(static_cast<std::int32_t>(id_.serial));
        // The && chain stops at the first failure, so the values after it stay at 0; run() then
        // leaves id_ unused.
        return modbus::succeeded(
                   link_.read(model::kModelCodeRegister, model::kModelCodeBytes, id_.modelCode)) &&
               modbus::succeeded(
                   link_.read(model::kVariantRegister, model::kVariantBytes, id_.letter)) &&
               modbus::succeeded(link_.read(model::kFirmwareVersionRegister,
                                            model::kFirmwareVersionBytes, id_.version));
    }

    void composeTexts() {
        id_.serialText = model::sevenDigitText(id_.serial);
        id_.versionText = model::versionText(id_.version);
        id_.model =
            model::composeModelName(static_cast<unsigned>(id_.modelCode), id_.variant(), false);
    }

    // Only a device that logs data answers in its data-log area; no answer is no error.
    void probeDatalog() {
        std::uint64_t ignored = 0;
        // Whether the transaction succeeds is all that counts; the value read is dropped. With an
        // answer, a name such as T052-P becomes T052-P-QD, which is judged as a model name of its
        // own.
        hasDatalog_ = modbus::succeeded(
            link_.read(model::kDatalogProbeRegister, model::kDatalogProbeBytes, ignored));
        if (hasDatalog_) id_.model += "-QD";
    }

    // Fills the record before the model is judged, so that offerAttempt and the device-type dialog
    // work on a complete one. LogModelId is taken after setModel because it derives from the
    // record; whoever changes the model later must set it again, as offerAttempt does.
    void fillRecord() {
        form_.session().CurrentDevice.setVariant(id_.variant());
        form_.session().CurrentDevice.setRevision(static_cast<std::int32_t>(id_.version));
        form_.session().CurrentDevice.setModel(id_.model);
        form_.session().CurrentDevice.setHasDatalog(hasDatalog_);
        selectModel(form_, id_.model);
        form_.session().LogModelId = form_.session().CurrentDevice.modelId();
    }

    // The model name is tried first, and the model code matters only when applyModel refuses the
    // name. A known model prepares the question for decide(); the other two branches may still
    // lead to a configurable device.
    void judgeModel() {
        if (applyModel(form_, id_.model, id_.variant())) {
            form_.session().DeviceIdentified = true;
            form_.setStatusPanel(
                forms::TDorvelForm::kDevicePanel,
                " Current device: " + id_.serialText + "/" + id_.model + "/" + id_.versionText);
            form_.setStatusPanel(forms::TDorvelForm::kStatusPanel,
                                 " Status: values need to be read from or written to the device");
            question_ = foundQuestion(id_.serialText, id_.model, id_.versionText);
        } else if (id_.modelCode == model::kModelCodeInvalidSerial) {
            offerAttempt();
        } else {
            offerDeviceTypes();
        }
    }

    // A device with an invalid serial number may still be configured as a T052-P. The
    // record is switched to that model too, so that its default file, configuration files
    // and logs name a model the tool knows.
    void offerAttempt() {
        const std::string text = "A device with an invalid serialnumber was detected.\r\n" +
                                 identityLines(id_.serialText, id_.model, id_.versionText) +
                                 "\r\n\r\nDo you want to attempt configuration as T052-P?" +
                                 "\r\nYou might experience more issues during communication.";
        // Any answer but Yes leaves attempt_ false, and decide() then ends as if no device were
        // connected.
        if (ui_.messageBox(text, kTitle, MsgIcon::Information, MsgButtons::YesNo) !=
            MsgResult::Yes) {
            return;
        }
        id_.model = kAttemptModel;
        selectModel(form_, id_.model);
        form_.session().CurrentDevice.setModel(id_.model);
        form_.session().LogModelId = form_.session().CurrentDevice.modelId();
        // DeviceIdentified stays false for now: decide() still has to apply the substituted model.
        attempt_ = true;
    }

    void offerDeviceTypes() {
        // The raw model code is shown here instead of the composed name, since applyModel did not
        // accept that name.
        const std::string text =
            "A device with an invalid modelnumber was detected.\r\n" +
            identityLines(id_.serialText, std::to_string(id_.modelCode), id_.versionText);
        if (form_.ShowPopups) {
            ui_.messageBox(text, kTitle, MsgIcon::Error, MsgButtons::Ok);
            return;
        }
        TConnectionForm dialog(form_, form_.session().CurrentDevice, text, true);
        ui_.showForm(dialog, false);
        while (dialog.visible()) {
            ui_.pump();
            std::this_thread::sleep_for(kDialogPoll);
        }
        // The dialog's result arrives through the session, not through id_, which still holds what
        // the registers reported. The question therefore takes its three texts from CurrentDevice.
        if (form_.session().DeviceIdentified) {
            question_ = foundQuestion(std::to_string(form_.session().CurrentDevice.serialNumber()),
                                      form_.session().CurrentDevice.model(),
                                      std::to_string(form_.session().CurrentDevice.revision()));
        }
    }

    // Ends the attempt in one of three ways: an identified device is read or the read is declined,
    // an agreed attempt is read, and anything else is forgotten.
    void decide() {
        if (form_.session().DeviceIdentified) {
            // With popups off the first condition settles it: no question is asked and the
            // configuration is read at once.
            if (!form_.ShowPopups || ui_.messageBox(question_, kTitle, MsgIcon::Information,
                                                    MsgButtons::YesNo) == MsgResult::Yes) {
                read();
            } else {
                // The device was just identified by its serial number: the editor's values
                // may be written to it, except those not read from it.
                form_.session().ReadSerialNumber = form_.session().CurrentDevice.serialNumber();
                form_.ReadDeclined.fire();
                focusIfEnabled(form_, "DownloadButton");
            }
        } else if (attempt_) {
            // The user has already agreed in offerAttempt, so no second question precedes this
            // read.
            if (applyModel(form_, kAttemptModel, id_.variant()))
                form_.session().DeviceIdentified = true;
            read();
        } else {
            // A serial number left above kOfflineDevice would make the next connectDevice call
            // release the device instead of identifying one.
            form_.session().CurrentDevice.setSerialNumber(model::kNoDevice);
            form_.setFocus(form_.button("OfflineButton"));
            showNoDevice(form_);
        }
    }

    void read() {
        const ReadReport report = readConfiguration(form_, link_);
        // The caller's report is written only when a read took place; after a failed
        // identification or a declined read it keeps its former content.
        if (readReport_) *readReport_ = report;
    }

    // The form, link and user interface are borrowed and must outlive the object; readReport_ may
    // be null.
    forms::TDorvelForm& form_;
    DeviceLink& link_;
    Ui& ui_;
    ReadReport* readReport_;
    Identity id_;
    bool hasDatalog_ = false;
    bool attempt_ = false;
    std::string question_;
};

}  // namespace

bool identifyDevice(forms::TDorvelForm& form, DeviceLink& link, ReadReport* readReport) {
    // One operation: a port that stays lost is told once by its first transaction.
    const DeviceLink::OperationScope operation(link);
    return Identification(form, link, readReport).run();
}

void connectDevice(forms::TDorvelForm& form, DeviceLink& link, ReadReport* readReport) {
    if (form.session().CurrentDevice.serialNumber() <= model::kOfflineDevice) {
        // The window is disabled during the attempt because offerDeviceTypes pumps events while it
        // waits, and a click on the form could otherwise start a second operation inside this one.
        form.setEnabled(false);
        identifyDevice(form, link, readReport);
        form.setEnabled(true);
        return;
    }
    // Released: another program may take the port now; the next operation opens it again.
    form.session().CurrentDevice.setSerialNumber(model::kNoDevice);
    applyModel(form, "", 0);
    link.thread.ReleasePort();
    showNoDevice(form);
    form.ConnectionChanged.fire();
}

}  // namespace tessaline::device
