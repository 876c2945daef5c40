#include "device/ReadDevice.h"

#include <optional>
#include <vector>

#include "device/BlockReader.h"
#include "device/OperationErrorPrompt.h"
#include "device/OperationLog.h"
#include "device/OperationSteps.h"
#include "device/ParameterControls.h"
#include "device/ReadRuntimeValues.h"
#include "editor/ClockButtons.h"
#include "editor/ConfigurationCollect.h"
#include "editor/PageHighlights.h"
#include "editor/Presentation.h"
#include "editor/UnreadMarks.h"
#include "forms/Button.h"
#include "forms/Edit.h"
#include "forms/PageControl.h"
#include "forms/RadioGroup.h"
#include "forms/ScrollBox.h"
#include "forms/TabSheet.h"
#include "forms/TimePicker.h"
#include "model/Device.h"
#include "model/DeviceRegisters.h"
#include "model/LocalTime.h"
#include "model/ModelCatalogue.h"
#include "model/RegisterMap.h"

namespace tessaline::device {

namespace {

constexpr const char* kTitle = "Read Device";
constexpr const char* kReadingStatus = " Status: reading values from the device...";
constexpr const char* kHomeSheet = "ConfigurationSheet";
constexpr const char* kPointScrollBox = "ScrollBox1";
constexpr const char* kFirstFrequencyEdit = "FrequencyEdit1";
// Rows 1 and 2 are read before the Total page without starting a page block of their own.
constexpr int kLeadingRows = 2;

bool shown(const forms::TDorvelForm& form, const std::string& sheet) {
    return form.tabSheet(sheet).visible();
}

void setStatus(forms::TDorvelForm& form, const std::string& text) {
    form.setStatusPanel(forms::TDorvelForm::kStatusPanel, text);
}

void activate(forms::TDorvelForm& form, const std::string& sheet) {
    form.pageControl("PageControl1").setActivePage(form.tabSheet(sheet));
}

// Step 1 to 5: the same device must still answer. False when the read cannot start.
bool sameDeviceAnswers(forms::TDorvelForm& form, DeviceLink& link) {
    if (form.session().ReadSerialNumber == model::kNoDevice) {
        form.ui().messageBox("No device was found.", "Error", MsgIcon::Error, MsgButtons::Ok);
        return false;
    }
    form.setEnabled(false);
    const SerialCheck check = checkSerialNumber(form, link, "Communication error", kTitle);
    if (check == SerialCheck::Same) return true;
    form.setEnabled(true);
    if (check == SerialCheck::OtherDevice) activate(form, kHomeSheet);
    return false;
}

// The identity rows fill the editor too, but from the identification as well.
bool isReadInto(const model::Parameter& p) {
    return p.encoding != model::Encoding::Model && p.encoding != model::Encoding::Version &&
           p.encoding != model::Encoding::SevenDigits;
}

void markRowUnread(forms::TDorvelForm& form, const model::Parameter& p, const std::string& why) {
    if (p.control.empty() || !isReadInto(p)) return;
    forms::Control* frame = captionFrame(form, form.control(p.control));
    for (const std::string* name : {&p.control, &p.factorControl}) {
        if (!name->empty()) editor::MarkUnread(form, *name, frame, p.label, why);
    }
}

// One run of the parameter loop.
class ParameterRead {
public:
    ParameterRead(forms::TDorvelForm& form, DeviceLink& link, ReadReport& report)
        : form_(form),
          link_(link),
          report_(report),
          today_(model::localDate(form.ui().now())),
          rows_(shownRows(form)),
          reader_(link, parameterReads(rows_), &form.session().RefusedBlocks) {
        total_ = static_cast<int>(rows_.size());
    }

    // False when the user stopped at a prompt.
    bool run() {
        for (auto row = rows_.begin(); row != rows_.end(); ++row) {
            const model::Parameter* p = *row;
            // A row left out counts as done, so that the count runs up to the total shown
            // from the start.
            if (skipDataBits(*p)) {
                ++skipped_;
                noteDataBitsRegister(*p);
            } else {
                followPage(*p);
                const bool goOn = readOne(*p);
                afterRow(*p);
                if (!goOn) {
                    markNotReached(row);
                    return false;
                }
            }
            const int done = report_.parametersRead + report_.parametersFailed + skipped_;
            setStatus(form_, readProgressText(done, total_));
        }
        return true;
    }

    // The register values read, once every parameter was read.
    std::optional<model::RegisterValues> complete() const {
        if (report_.parametersFailed > 0) return std::nullopt;
        model::RegisterValues found = found_;
        found.serialNumber = form_.session().ReadSerialNumber;
        return found;
    }

private:
    static std::vector<const model::Parameter*> shownRows(const forms::TDorvelForm& form) {
        std::vector<const model::Parameter*> rows;
        for (const model::Parameter& p : model::parameterTable()) {
            if (shown(form, p.page)) rows.push_back(&p);
        }
        return rows;
    }

    // The data bits are 8 whenever the device works in RTU, and their choice is locked
    // then: they are not read. A lock left from before this read does not count once the
    // device has reported another mode, or a later write would send a value never read.
    bool skipDataBits(const model::Parameter& p) const {
        return p.control == "CommunicDatabitsGroup" && rtuReported_ &&
               !form_.radioGroup(p.control).enabled();
    }

    // The editor shows 8 data bits for RTU, but the register may hold 7 (from ASCII days),
    // and a write of 8 bits changes it: the register is read for what the device holds,
    // never shown, and a failure is no failure of the read.
    void noteDataBitsRegister(const model::Parameter& p) {
        std::uint64_t value = 0;
        if (modbus::succeeded(reader_.read(p.reg, p.bytes, value)))
            found_.values[{p.reg, p.point}] = value;
    }

    // A page's block makes it the active, highlighted page; the early flowmeter row only
    // shows its page, and the first row none.
    void followPage(const model::Parameter& p) {
        if (p.row > kLeadingRows) {
            if (p.page == blockPage_) return;
            blockPage_ = p.page;
            activate(form_, p.page);
            editor::highlightActivePage(form_);
        } else if (p.row == kLeadingRows) {
            activate(form_, p.page);
        }
    }

    bool readOne(const model::Parameter& p) {
        forms::Control* control = p.control.empty() ? nullptr : &form_.control(p.control);
        beforeRow(p, control);
        forms::Control* frame = control ? captionFrame(form_, *control) : nullptr;
        if (frame) frame->setFontColour(forms::Colour::of(forms::Colour::Role::Highlight));
        std::uint64_t value = 0;
        std::int32_t buffer = 0;
        const modbus::TransactionResult result = transfer(p, value, buffer);
        if (frame) editor::ShowUnreadMarks(form_, *frame);
        if (modbus::succeeded(result) && p.control == "CommunicProtocolGroup")
            rtuReported_ = value == model::kModbusModeRtu;
        if (!modbus::succeeded(result)) {
            ++report_.parametersFailed;
            if (OperationErrorPrompt(form_, link_, report_.logFileName, p.label, buffer, result)) {
                return false;
            }
            value = 0;
        } else {
            ++report_.parametersRead;
            found_.values[{p.reg, p.point}] = value;
        }
        show(p, value);
        markRead(p, frame, result);
        return true;
    }

    // The 0 put in for a value that could not be read stays marked until it is replaced.
    void markRead(const model::Parameter& p, forms::Control* frame,
                  modbus::TransactionResult result) {
        for (const std::string* name : {&p.control, &p.factorControl}) {
            if (name->empty()) continue;
            if (modbus::succeeded(result)) {
                editor::ClearUnread(form_, *name);
            } else {
                editor::MarkUnread(form_, *name, frame, p.label, link_.failureText(result));
            }
        }
    }

    // A read stopped at `from` (its value not read) leaves the rest of the editor as it
    // was, which may be another device's configuration: those values count as not read.
    void markNotReached(std::vector<const model::Parameter*>::const_iterator from) {
        for (auto row = from; row != rows_.cend(); ++row)
            markRowUnread(form_, **row, "the read was stopped");
    }

    // A point is selected by its index first; the point is read only when that worked.
    modbus::TransactionResult transfer(const model::Parameter& p, std::uint64_t& value,
                                       std::int32_t& buffer) {
        if (p.encoding != model::Encoding::Point) return reader_.read(p.reg, p.bytes, value);
        buffer = p.point;
        const modbus::TransactionResult selected =
            link_.write(model::kPointSelectRegister, model::kPointSelectBytes,
                        static_cast<std::uint64_t>(p.point));
        if (!modbus::succeeded(selected)) return selected;
        return link_.read(p.reg, p.bytes, value);
    }

    void beforeRow(const model::Parameter& p, forms::Control* control) {
        // The device clock's picker is locked while it follows the PC; it takes the focus
        // for its read and is locked again afterwards, showing the device's clock.
        if (p.control == "pickTime") form_.timePicker(p.control).setEnabled(true);
        if (p.encoding == model::Encoding::Point && p.page == "LinearisationSheet") {
            form_.scrollBox(kPointScrollBox).scrollInView(*control);
        }
        if (control && control->visible()) form_.setFocus(*control);
    }

    void show(const model::Parameter& p, std::uint64_t value) {
        if (p.encoding == model::Encoding::Model) return showModel(p, value);
        showParameterValue(form_, p, value, today_);
    }

    // The model code comes first, the variant letter completes the model text.
    void showModel(const model::Parameter& p, std::uint64_t value) {
        if (p.control.empty()) {
            modelCode_ = static_cast<unsigned>(value);
            return;
        }
        form_.edit(p.control).setText(model::composeModelName(
            modelCode_, static_cast<char>(value), form_.session().CurrentDevice.hasDatalog()));
    }

    void afterRow(const model::Parameter& p) {
        if (p.control == "LinearisationDecimalsGroup") {
            form_.radioGroup("LinearisationFactorGroup").setItemIndex(0);
        } else if (p.control == "pickTime") {
            editor::settleDeviceClock(form_);
        } else if (p.encoding == model::Encoding::Point && p.page == "LinearisationSheet" &&
                   p.point == model::kPointCount - 1) {
            form_.scrollBox(kPointScrollBox).scrollInView(form_.control(kFirstFrequencyEdit));
        }
    }

    forms::TDorvelForm& form_;
    DeviceLink& link_;
    ReadReport& report_;
    const std::chrono::year_month_day today_;
    std::vector<const model::Parameter*> rows_;
    BlockReader reader_;
    model::RegisterValues found_;
    int total_ = 0;
    int skipped_ = 0;
    std::string blockPage_;
    unsigned modelCode_ = 0;
    bool rtuReported_ = false;
};

// Step 8: the runtime values close the read.
bool readRuntime(forms::TDorvelForm& form, DeviceLink& link) {
    if (shown(form, "RuntimeSheet")) {
        activate(form, "RuntimeSheet");
        editor::highlightActivePage(form);
    }
    form.Updating = false;
    editor::UpdateValues(form);
    return readRuntimeValues(form, link);
}

void reportSuccess(forms::TDorvelForm& form) {
    setStatus(form, " Status: values were read correctly from the device.");
    if (form.ShowPopups) {
        form.ui().messageBox(form.session().LogHeaderWritten
                                 ? "Some values were not read correctly. Please check the ReadLog."
                                 : "Read out all values correctly.",
                             kTitle, MsgIcon::Information, MsgButtons::Ok);
    }
    activate(form, kHomeSheet);
    forms::Button& download = form.button("DownloadButton");
    if (download.enabled()) form.setFocus(download);
}

void reportFailure(forms::TDorvelForm& form, const DeviceLink& link) {
    setStatus(
        form,
        " Status: values were not read correctly from the device. Please re-read the values.");
    communicationFailureBox(form, link, kTitle);
    form.Updating = false;
    editor::UpdateValues(form);
    activate(form, kHomeSheet);
}

// Step 11: the window is left as it was before the read, on the "HOME" page.
void finishRead(forms::TDorvelForm& form) {
    editor::clearTabHighlights(form);
    editor::highlightActivePage(form);
    form.scrollBox(kPointScrollBox).scrollToTop();
    form.setEnabled(true);
}

// Whatever way the read ends, its flags are clear afterwards.
class ReadFlags {
public:
    explicit ReadFlags(forms::TDorvelForm& form) : form_(form) {
        form_.Updating = true;
        form_.LoadingValues = true;
    }
    ~ReadFlags() {
        form_.Updating = false;
        form_.LoadingValues = false;
        form_.session().LogHeaderWritten = false;
    }
    ReadFlags(const ReadFlags&) = delete;
    ReadFlags& operator=(const ReadFlags&) = delete;

private:
    forms::TDorvelForm& form_;
};

}  // namespace

void markConfigurationUnread(forms::TDorvelForm& form, const std::string& reason) {
    for (const model::Parameter& p : model::parameterTable())
        if (shown(form, p.page)) markRowUnread(form, p, reason);
}

std::string readProgressText(int done, int total) {
    return progressText(kReadingStatus, done, total);
}

ReadReport readConfiguration(forms::TDorvelForm& form, DeviceLink& link) {
    ReadReport report;
    const ReadFlags flags(form);
    form.session().ReadSerialNumber = form.session().CurrentDevice.serialNumber();
    report.logFileName = logFilePath(form.session().LogFolder, "ReadLog", form.ui().now());
    // The serial check is the operation's first transaction: a port that stays lost is told
    // by it, once for this operation.
    const DeviceLink::OperationScope operation(link);
    if (!sameDeviceAnswers(form, link)) return report;

    report.started = true;
    setStatus(form, kReadingStatus);
    editor::unhighlightActivePage(form);
    ParameterRead read(form, link, report);
    const bool allParameters = read.run();
    form.session().LastReadRegisters = allParameters ? read.complete() : std::nullopt;
    // The editor now holds the device's configuration, not the user's changes; after a
    // stopped read, what was read of it, the rest marked as not read.
    if (allParameters) {
        form.markConfigurationClean();
        editor::TakeDeviceUnits(form);
    }
    report.succeeded = allParameters && readRuntime(form, link);
    if (report.succeeded) {
        reportSuccess(form);
    } else {
        reportFailure(form, link);
    }
    // Once the editor has applied its rules to what was read (8 data bits in RTU, no filter
    // of 0): the configuration kept is the one a save of the editor writes.
    report.values = editor::configurationValues(form);
    form.ConfigurationRead.fire(report.values);
    finishRead(form);
    return report;
}

}  // namespace tessaline::device
