#include "device/WriteDevice.h"

#include "device/LinkDeparture.h"
#include "device/OperationErrorPrompt.h"
#include "device/OperationLog.h"
#include "device/OperationSteps.h"
#include "device/ParameterControls.h"
#include "device/ReadRuntimeValues.h"
#include "device/WriteChanges.h"
#include "device/WritePlan.h"
#include "device/WriteVerification.h"
#include "editor/ClockButtons.h"
#include "editor/PageHighlights.h"
#include "editor/Presentation.h"
#include "editor/UnreadMarks.h"
#include "forms/PageControl.h"
#include "forms/ScrollBox.h"
#include "forms/TabSheet.h"
#include "model/Device.h"
#include "model/DeviceRegisters.h"

namespace tessaline::device {

namespace {

constexpr const char* kTitle = "Write Device";
constexpr const char* kWritingStatus = " Status: writing values to the device...";
constexpr const char* kHomeSheet = "ConfigurationSheet";
constexpr const char* kPointScrollBox = "ScrollBox1";
constexpr const char* kFrequencyTableSheet = "LinearisationSheet";
constexpr const char* kClockPicker = "pickTime";

void setStatus(forms::TDorvelForm& form, const std::string& text) {
    form.setStatusPanel(forms::TDorvelForm::kStatusPanel, text);
}

forms::PageControl& pages(forms::TDorvelForm& form) { return form.pageControl("PageControl1"); }

void activate(forms::TDorvelForm& form, forms::TabSheet& sheet) {
    pages(form).setActivePage(sheet);
}

void errorBox(forms::TDorvelForm& form, const std::string& text) {
    form.ui().messageBox(text, kTitle, MsgIcon::Error, MsgButtons::Ok);
}

// Whatever way the write ends, the window is usable again and shows the page it showed
// before (the home page after another device answered), with no operation flags left.
class WriteSession {
public:
    explicit WriteSession(forms::TDorvelForm& form)
        : form_(form), returnPage_(pages(form).activePage()) {
        form_.Updating = true;
    }
    ~WriteSession() {
        form_.session().LogHeaderWritten = false;
        editor::clearTabHighlights(form_);
        if (returnPage_) activate(form_, *returnPage_);
        editor::highlightActivePage(form_);
        form_.scrollBox(kPointScrollBox).scrollToTop();
        form_.setEnabled(true);
        form_.Updating = false;
    }
    WriteSession(const WriteSession&) = delete;
    WriteSession& operator=(const WriteSession&) = delete;

    // Another device answers: the home page is shown, where it can be identified.
    void returnHome() { returnPage_ = &form_.tabSheet(kHomeSheet); }

private:
    forms::TDorvelForm& form_;
    forms::TabSheet* returnPage_;
};

// The device that was read still answers, and it is the same one. False when the write
// cannot start. The window stays disabled from here to the end of the write.
bool sameDeviceAnswers(forms::TDorvelForm& form, DeviceLink& link, WriteSession& session) {
    form.setEnabled(false);
    const SerialCheck check = checkSerialNumber(form, link, kTitle, kTitle);
    if (check == SerialCheck::OtherDevice) session.returnHome();
    return check == SerialCheck::Same;
}

// One run of the writes of a plan. Once the write named `lastAnswered` has gone, the
// device no longer answers on this link: nothing more is sent.
class ParameterWrite {
public:
    ParameterWrite(forms::TDorvelForm& form, DeviceLink& link, WriteReport& report, int total,
                   std::string lastAnswered)
        : form_(form),
          link_(link),
          report_(report),
          total_(total),
          lastAnswered_(std::move(lastAnswered)) {}

    // False when the user stopped at a prompt. Every row is accounted: the ones after a
    // stop, or after the write that left the link, as not sent.
    bool run(const WritePlan& plan) {
        for (const WriteRow& row : plan.leading) send(row, false);
        for (const WriteGroup& group : plan.groups) {
            if (!stopped_) {
                activate(form_, form_.tabSheet(group.sheet));
                editor::highlightActivePage(form_);
            }
            for (const WriteRow& row : group.rows) send(row, group.marksControls);
        }
        for (const WriteRow& row : plan.held) record(row, row.value(), WriteStatus::Held, true);
        return !stopped_;
    }

    // The device took the write that leaves this link; `unsent` writes did not go after it.
    bool left() const { return left_; }
    int unsent() const { return unsent_; }

private:
    void send(const WriteRow& row, bool marks) {
        if (stopped_ || left_) {
            if (left_) ++unsent_;
            record(row, row.value(), WriteStatus::NotSent, false);
            ++report_.parametersNotSent;
        } else if (!writeRow(row, marks)) {
            stopped_ = true;
        }
    }

    void record(const WriteRow& row, std::uint64_t value, WriteStatus status, bool held) {
        WrittenParameter w;
        w.label = row.label;
        w.reg = row.reg;
        w.point = row.point;
        w.sent = value;
        w.status = status;
        w.verify = row.verify;
        w.placeholder = row.placeholder();
        w.held = held;
        report_.parameters.push_back(std::move(w));
    }

    // Through a gateway the tool reaches the device's line at the gateway's serial side:
    // the link follows a new slave address, while speed, parity, data bits and mode must be
    // changed on the gateway itself.
    bool followsOverThisLink(const WriteRow& row) const {
        return !link_.thread.IsNetwork() || row.label == "Modbus - Bus Address";
    }

    bool writeRow(const WriteRow& row, bool marks) {
        forms::Control* frame = marks ? markRow(row) : nullptr;
        const std::uint64_t value = row.value();
        const modbus::TransactionResult result = transfer(row, value);
        if (frame) editor::ShowUnreadMarks(form_, *frame);
        record(row, value, modbus::succeeded(result) ? WriteStatus::Written : WriteStatus::Failed,
               false);
        if (!modbus::succeeded(result)) {
            ++report_.parametersFailed;
            const auto reported = static_cast<std::int32_t>(row.point >= 0 ? row.point : value);
            if (OperationErrorPrompt(form_, link_, report_.logFileName, row.label, reported,
                                     result)) {
                return false;
            }
        } else {
            ++report_.parametersWritten;
            // The clock was set as asked; the next write leaves it running.
            if (row.control == kClockPicker) editor::settleDeviceClock(form_);
            left_ = !lastAnswered_.empty() && row.label == lastAnswered_;
        }
        if (row.follow && link_.portSetup && followsOverThisLink(row)) row.follow(*link_.portSetup);
        setStatus(form_,
                  writeProgressText(report_.parametersWritten + report_.parametersFailed, total_));
        return true;
    }

    // A linearisation entry is selected first; its value goes only when that worked.
    modbus::TransactionResult transfer(const WriteRow& row, std::uint64_t value) {
        if (row.point >= 0) {
            const modbus::TransactionResult selected =
                link_.write(model::kPointSelectRegister, model::kPointSelectBytes,
                            static_cast<std::uint64_t>(row.point));
            if (!modbus::succeeded(selected)) return selected;
        }
        return link_.write(row.reg, row.bytes, value);
    }

    // The row's control takes the focus and its caption the highlight colour; the frame
    // whose caption was marked.
    forms::Control* markRow(const WriteRow& row) {
        if (row.control.empty()) return nullptr;
        forms::Control& control = form_.control(row.control);
        if (row.point >= 0 && pages(form_).activePage()->name() == kFrequencyTableSheet) {
            form_.scrollBox(kPointScrollBox).scrollInView(control);
        }
        if (control.visible()) form_.setFocus(control);
        forms::Control* frame = captionFrame(form_, control);
        if (frame) frame->setFontColour(forms::Colour::of(forms::Colour::Role::Highlight));
        return frame;
    }

    forms::TDorvelForm& form_;
    DeviceLink& link_;
    WriteReport& report_;
    int total_;
    std::string lastAnswered_;
    bool left_ = false;
    bool stopped_ = false;
    int unsent_ = 0;
};

// The runtime values close the write, when the model has their page.
bool readRuntime(forms::TDorvelForm& form, DeviceLink& link) {
    forms::TabSheet& runtime = form.tabSheet("RuntimeSheet");
    if (!runtime.visible()) return true;
    activate(form, runtime);
    editor::highlightActivePage(form);
    form.Updating = false;
    editor::UpdateValues(form);
    return readRuntimeValues(form, link);
}

// After a verified write the window may offer the commissioning report.
void reportSuccess(forms::TDorvelForm& form, WriteReport& report) {
    setStatus(form, " Status: values were written correctly to the device.");
    if (!form.ShowPopups) return;
    const bool failed = form.session().LogHeaderWritten;
    const bool offerReport = form.OfferReportAfterWrite && report.verified && !failed;
    const MsgResult answer = form.ui().messageBox(
        failed ? "Some values were not written correctly. Please check the WriteLog."
               : "Written all values correctly.",
        kTitle, MsgIcon::Information, offerReport ? MsgButtons::OkReport : MsgButtons::Ok);
    report.reportAsked = answer == MsgResult::Report;
}

// The device took the write that leaves this link: no answer is expected any more, so
// neither the runtime values nor the read-back follow, and the message tells how the
// device is reached again.
void reportDeparture(forms::TDorvelForm& form, WriteReport& report, const LinkDeparture& departure,
                     int unsent) {
    report.succeeded = true;
    report.leftLink = departure.reason;
    if (unsent == 0 && report.parametersFailed == 0) form.markConfigurationClean();
    form.Updating = false;
    editor::UpdateValues(form);
    setStatus(form, " Status: values were written; the device no longer answers on this link.");
    std::string text = departureOutcome(departure, unsent);
    if (form.session().LogHeaderWritten)
        text += "\r\nSome values were not written correctly. Please check the WriteLog.";
    form.ui().messageBox(text, kTitle, MsgIcon::Warning, MsgButtons::Ok);
}

// The device took the writes but gives back other values for some: the failure alone is
// told (by the caller's list of those parameters), never a success.
void reportNotVerified(forms::TDorvelForm& form) {
    setStatus(form,
              " Status: values were written but not verified: the device does not hold them "
              "all.");
}

void reportFailure(forms::TDorvelForm& form, const DeviceLink& link) {
    setStatus(form,
              " Status: values were not written correctly to the device. Please re-write the "
              "values.");
    communicationFailureBox(form, link, kTitle);
    form.Updating = false;
    editor::UpdateValues(form);
}

// Whether the write of the Modbus page leaves the link: over a serial line the link follows
// what it can; through a gateway only the slave address.
std::optional<LinkDeparture> departureFrom(forms::TDorvelForm& form, const DeviceLink& link,
                                           const WritePlan& plan) {
    if (!link.thread.IsNetwork()) return linkDeparture(plan, link.portSetup);
    const auto& lastRead = form.session().LastReadConfiguration;
    return gatewayDeparture(plan, lastRead ? &lastRead->values : nullptr);
}

}  // namespace

std::string writeProgressText(int done, int total) {
    return progressText(kWritingStatus, done, total);
}

// The question before a write; with a way to see the changes first when the window
// offers one.
bool confirmWrite(forms::TDorvelForm& form, const std::function<void()>& showChanges) {
    const bool offerChanges = static_cast<bool>(showChanges);
    for (;;) {
        const MsgResult answer = form.ui().messageBox(
            "This will change the configuration in the device.\r\n\r\nDo you wish to "
            "continue?",
            "Write to device", MsgIcon::Question,
            offerChanges ? MsgButtons::OkShowChangesCancel : MsgButtons::OkCancel);
        if (answer != MsgResult::ShowChanges) return answer == MsgResult::Ok;
        showChanges();
    }
}

std::optional<WritePlan> prepareWrite(forms::TDorvelForm& form, const WriteOptions& options) {
    if (form.session().ReadSerialNumber == model::kNoDevice) {
        errorBox(form, "No device found.");
        return std::nullopt;
    }
    WritePlan plan = plannedWrite(form, options.changedOnly);
    if (plan.refusal) {
        errorBox(form, *plan.refusal);
        return std::nullopt;
    }
    if (options.filter) options.filter(plan);
    return plan;
}

WriteReport askAndWriteConfiguration(forms::TDorvelForm& form, DeviceLink& link,
                                     const WriteOptions& options) {
    if (form.ShowPopups && !confirmWrite(form, options.showChanges)) return {};
    return writeConfiguration(form, link, options);
}

WriteReport writeConfiguration(forms::TDorvelForm& form, DeviceLink& link,
                               const WriteOptions& options) {
    WriteReport report;
    WriteSession session(form);
    report.logFileName = logFilePath(form.session().LogFolder, "WriteLog", form.ui().now());
    const std::optional<WritePlan> prepared = prepareWrite(form, options);
    if (!prepared) return report;
    const WritePlan& plan = *prepared;
    const std::optional<LinkDeparture> departure = departureFrom(form, link, plan);
    if (departure && form.ShowPopups &&
        form.ui().messageBox(departureQuestion(*departure), "Write to device", MsgIcon::Warning,
                             MsgButtons::YesNo) != MsgResult::Yes) {
        return report;
    }
    if (options.backup) {
        if (const auto refusal = options.backup(report.backupFile)) {
            errorBox(form, *refusal);
            return report;
        }
    }
    // The serial check is the operation's first transaction: a port that stays lost is told
    // by it, once for this operation.
    const DeviceLink::OperationScope operation(link);
    if (!sameDeviceAnswers(form, link, session)) return report;

    report.started = true;
    setStatus(form, kWritingStatus);
    editor::unhighlightActivePage(form);
    ParameterWrite write(form, link, report, plan.rowCount(),
                         departure ? departure->lastLabel : std::string());
    const bool allParameters = write.run(plan);
    rememberWritten(form.session(), report);
    if (allParameters && write.left()) {
        reportDeparture(form, report, *departure, write.unsent());
        return report;
    }
    // The device now holds the editor's configuration, unless a value failed to go.
    if (allParameters && report.parametersFailed == 0) {
        form.markConfigurationClean();
        editor::TakeDeviceUnits(form);
    }
    report.succeeded = allParameters && readRuntime(form, link);
    if (report.succeeded && options.verify) verifyWrite(form, link, report);
    rememberWritten(form.session(), report);
    if (report.parametersNotVerified > 0) {
        form.markConfigurationModified();
        reportNotVerified(form);
    } else if (report.succeeded) {
        reportSuccess(form, report);
    } else {
        reportFailure(form, link);
    }
    return report;
}

}  // namespace tessaline::device
