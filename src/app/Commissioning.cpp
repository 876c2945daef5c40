#include "app/Commissioning.h"

#include <algorithm>

#include "app/CommissionJournal.h"
#include "app/ReadSnapshot.h"
#include "app/ReportFile.h"
#include "app/SafeWriting.h"
#include "app/WriteJournal.h"
#include "app/WritePreview.h"
#include "device/Identification.h"
#include "device/KeepDeviceSettings.h"
#include "device/LinkDeparture.h"
#include "device/OperationLog.h"
#include "device/WriteChanges.h"
#include "device/WriteDevice.h"
#include "device/WriteVerification.h"
#include "editor/ConfigurationCollect.h"
#include "editor/ConfigurationLoad.h"
#include "editor/Presentation.h"
#include "files/Backups.h"
#include "files/ConfigurationWriter.h"
#include "forms/Edit.h"
#include "ini/AtomicFile.h"
#include "linkui/TModConfigForm.h"
#include "model/Device.h"
#include "model/DeviceRegisters.h"
#include "model/RegisterEncoding.h"
#include "model/RegisterMap.h"

namespace tessaline::app {

namespace {

using Clock = std::chrono::steady_clock;

// A device that lets this many transactions in a row go unanswered has gone (lost its
// supply, or its cable came off): the batch moves on to the next.
constexpr int kGiveUpAfterTimeouts = 3;

std::chrono::milliseconds since(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
}

// "2024-01-31 14:25:03" gives "20240131-142503".
std::string stampOf(std::chrono::system_clock::time_point now) {
    std::string stamp;
    for (char c : device::logDateText(now)) {
        if (c == ' ') stamp += '-';
        if (c >= '0' && c <= '9') stamp += c;
    }
    return stamp;
}

// "1 parameter", but "0 parameters" and "12 parameters".
std::string parameterCount(int count) {
    return std::to_string(count) + (count == 1 ? " parameter" : " parameters");
}

// "3 of 48 parameters failed, 19 not sent": every parameter of the write counted once.
std::string unfinishedText(const device::WriteCounts& c) {
    std::string text = std::to_string(c.failed) + " of " + parameterCount(c.total()) + " failed";
    if (c.notSent > 0) text += ", " + std::to_string(c.notSent) + " not sent";
    return text;
}

void classify(DeviceOutcome& out, const device::WriteReport& report) {
    const device::WriteCounts c = report.counts();
    out.parametersNotVerified = c.notVerified;
    if (!report.started) {
        out.result = CommissionResult::Failed;
        out.reason = "the write did not start (no backup, or another device answered)";
    } else if (c.failed > 0 || c.notSent > 0 || report.parametersFailed > 0) {
        out.result = c.written > 0 ? CommissionResult::PartlyWritten : CommissionResult::Failed;
        out.reason = unfinishedText(c);
    } else if (!report.leftLink.empty()) {
        out.result = CommissionResult::NotVerified;
        out.reason = "the device left the link: " + report.leftLink;
    } else if (!report.succeeded) {
        out.result = CommissionResult::NotVerified;
        out.reason = "the closing runtime read failed";
    } else if (c.notVerified > 0) {
        out.result = CommissionResult::NotVerified;
        out.reason = parameterCount(c.notVerified) + " not verified";
    } else {
        out.result = CommissionResult::Commissioned;
    }
}

const std::string& tagControl() { return model::keptParameter(model::Kept::Tag).control; }

// "T077-P-QD" gives "77": the model code of a composed model name.
std::string modelCodeOf(const std::string& model) {
    const std::size_t end = model.find('-');
    std::string code = model.substr(1, end == std::string::npos ? std::string::npos : end - 1);
    code.erase(0, std::min(code.find_first_not_of('0'), code.size() - 1));
    return code;
}

std::string unknownModelReason(const std::string& model) {
    const std::string code = modelCodeOf(model);
    if (code == std::to_string(model::kModelCodeInvalidSerial))
        return "model code " + code + ": a device with an invalid serial number";
    return "model code " + code + " (" + model + ") is no model the tool knows";
}

}  // namespace

// The form's session is kept by reference, so it must outlive the batch, as must form and link.
// The link's settings and address are noted here, before the first device can change them.
Commissioning::Commissioning(forms::TDorvelForm& form, device::DeviceLink& link,
                             CommissionRequest request, std::function<std::string()> linkText)
    : form_(form),
      link_(link),
      request_(std::move(request)),
      linkText_(std::move(linkText)),
      ownSession_(form.session()),
      startSettings_(link.portSetup->Settings()),
      startAddress_(link.portSetup->GetSlaveAddress()),
      stamp_(stampOf(form.ui().now())) {
    kept_.linkSettings = !request_.applyLinkSettings;
    // The limit belongs to the shared link, so it stays in force between the devices until the
    // destructor clears it.
    link_.silence.giveUpAfter = kGiveUpAfterTimeouts;
}

// This body runs before the members are destroyed, so the form is back on its own session before
// deviceSession_ is freed.
Commissioning::~Commissioning() {
    link_.silence = {};
    form_.useSession(ownSession_);
    link_.portSetup->ApplySettings(startSettings_);
    link_.portSetup->SetSlaveAddress(startAddress_);
}

bool Commissioning::start(std::string& error) {
    file_ = readCommissionFile(request_.file, error);
    if (!file_) return false;
    kept_.password = !file_->setsPassword;
    if (!request_.planFile.empty()) {
        plan_ = readBusPlan(request_.planFile, error);
        if (!plan_) {
            file_.reset();
            return false;
        }
        if (request_.addresses.empty()) request_.addresses = plan_->addresses();
    }
    std::error_code code;
    if (request_.addresses.empty()) {
        error = "no address given";
    } else if (!request_.reportFolder.empty() &&
               !std::filesystem::create_directories(request_.reportFolder, code) && code) {
        error = "cannot make " + request_.reportFolder.string() + ": " + code.message();
    } else {
        return true;
    }
    file_.reset();
    return false;
}

// Each device starts from nothing known and from the link as the batch found it: a
// device whose line settings the batch changed does not change how the next is reached.
void Commissioning::beginDevice(std::uint8_t address) {
    // Unanswered transactions of the device before must not count towards this one's limit.
    link_.silence.inARow = 0;
    auto session = std::make_unique<model::DeviceSession>();
    session->LogFolder = ownSession_.LogFolder;
    session->CurrentDevice.setSerialNumber(model::kNoDevice);
    // The form moves to the new session before the assignment below frees the last device's one;
    // the other way round it would refer to a destroyed session for a moment.
    form_.useSession(*session);
    deviceSession_ = std::move(session);
    link_.portSetup->ApplySettings(startSettings_);
    link_.portSetup->SetSlaveAddress(address);
}

// Once the port is lost nothing more is sent: the remaining devices are recorded one per
// call, so that every caller lists each address of the batch.
const DeviceOutcome& Commissioning::commissionNext() {
    DeviceOutcome out;
    out.address = request_.addresses.at(next_++);
    if (portLost_) {
        out.result = CommissionResult::PortLost;
        outcomes_.push_back(std::move(out));
        return outcomes_.back();
    }
    const auto started = Clock::now();
    beginDevice(out.address);
    planRow_ = plan_ ? plan_->rowFor(out.address) : nullptr;
    kept_.tag = planRow_ == nullptr;
    identifyAndRead(out);
    if (out.reason.empty() && out.result != CommissionResult::PortLost) applyFile(out);
    out.time = since(started);
    if (link_.thread.PortLost() && !portLost_) {
        portLost_ = true;
        if (out.result != CommissionResult::PortLost)
            out.reason +=
                out.reason.empty() ? "then the port was lost" : "; then the port was lost";
    }
    outcomes_.push_back(std::move(out));
    return outcomes_.back();
}

void Commissioning::recordNoDevice(DeviceOutcome& out) {
    const std::string model = form_.session().CurrentDevice.model();
    if (link_.thread.PortLost()) {
        out.result = CommissionResult::PortLost;
    } else if (!model.empty()) {
        // The identity was read, but its model code is none the tool can configure. The
        // identification forgets the device then; its serial number names it here.
        out.result = CommissionResult::UnknownModel;
        out.model = model;
        std::uint64_t serial = 0;
        if (modbus::succeeded(link_.read(model::kIdentitySerialNumberRegister,
                                         model::kIdentitySerialNumberBytes, serial)))
            out.serialNumber = static_cast<std::int32_t>(serial);
        out.reason = unknownModelReason(model);
    } else {
        out.result = CommissionResult::Absent;
        out.reason = "no answer at address " + std::to_string(out.address);
    }
}

// Fills the device's identity, or a reason why the batch leaves it.
void Commissioning::identifyAndRead(DeviceOutcome& out) {
    const auto started = Clock::now();
    device::ReadReport read;
    device::identifyDevice(form_, link_, &read);
    out.steps.identifyAndRead = since(started);
    const model::DeviceSession& session = form_.session();
    if (session.CurrentDevice.serialNumber() == model::kNoDevice) {
        recordNoDevice(out);
        return;
    }
    out.serialNumber = session.CurrentDevice.serialNumber();
    out.model = session.CurrentDevice.model();
    if (read.started) out.tag = form_.edit(tagControl()).text();
    if (out.model != file_->model) {
        out.result = CommissionResult::OtherModel;
        out.reason = "model " + out.model + " found, file is for " + file_->model;
    } else if (!session.DeviceIdentified || !read.started) {
        out.result = CommissionResult::Failed;
        out.reason = "the configuration could not be read";
    }
}

// What the device holds already is what decides: the changed-only plan of the file
// against this device's complete read leaves nothing to send.
bool Commissioning::holdsTheFileAlready() {
    const model::DeviceSession& session = form_.session();
    if (!session.LastReadRegisters ||
        session.LastReadRegisters->serialNumber != session.ReadSerialNumber)
        return false;
    device::WritePlan plan = device::planWrite(form_);
    if (plan.refusal) return false;
    device::keepDeviceSettings(plan, kept_);
    device::leaveOutUnchanged(plan, *session.LastReadRegisters);
    return plan.rowCount() == 0;
}

void Commissioning::applyFile(DeviceOutcome& out) {
    if (const auto refusal = loadFileKeepingOwnSettings()) {
        out.result = CommissionResult::Failed;
        out.reason = *refusal;
        return;
    }
    if (planRow_) out.tag = planRow_->tag;
    if ((refusal_ = gatewayRefusal())) {
        out.result = CommissionResult::Failed;
        out.reason = *refusal_;
    } else if (request_.skipDone && holdsTheFileAlready()) {
        out.result = CommissionResult::AlreadyDone;
        out.reason = "the device holds the file's values already";
    } else if (request_.dryRun) {
        listChanges(out);
    } else {
        writeAndVerify(out);
    }
}

// The file over the configuration read, then the kept settings back as the device holds
// them, so that the editor (and the report made from it) shows the device as it will be.
std::optional<std::string> Commissioning::loadFileKeepingOwnSettings() {
    const std::string model = form_.session().CurrentDevice.model();
    const editor::LoadOutcome loaded =
        editor::LoadConfigurationFile(form_, file_->path, model, false);
    if (loaded.result != editor::LoadResult::Loaded) {
        return loaded.message.empty() ? file_->path.string() + " could not be loaded"
                                      : loaded.message;
    }
    const auto& read = form_.session().LastReadConfiguration;
    const BusPlanRow* row = planRow_;
    if (read || row) {
        model::ConfigurationValues values = editor::configurationValues(form_);
        for (const std::string& control : device::keptControls(kept_)) {
            const std::optional<std::string> own =
                read ? read->values.valueOf(control) : std::nullopt;
            if (own && !read->values.unread.contains(control)) values.values[control] = *own;
        }
        if (row) values.values[tagControl()] = row->tag;
        editor::LoadConfigurationValues(form_, values, model);
    }
    editor::UpdateValues(form_);
    return std::nullopt;
}

// Each device's write: only what changed unless the request wants all, the device's own
// settings kept. It reads nothing back: the batch does that itself, timed on its own.
device::WriteOptions Commissioning::writeOptions() const {
    const device::KeptSettings kept = kept_;
    return {false, !request_.fullWrite,
            [kept](device::WritePlan& p) { device::keepDeviceSettings(p, kept); },
            app::backupBeforeWrite(form_)};
}

// Every device on the bus answers at the gateway's serial side, so the first one read tells
// whether the file's line settings would leave it: then no device is written (nor listed).
std::optional<std::string> Commissioning::gatewayRefusal() {
    if (!request_.applyLinkSettings || !link_.thread.IsNetwork()) return std::nullopt;
    const auto plan = device::prepareWrite(form_, writeOptions());
    const auto& read = form_.session().LastReadConfiguration;
    if (!plan) return std::nullopt;
    return device::gatewayLineChangeRefusal(*plan, read ? &read->values : nullptr);
}

void Commissioning::listChanges(DeviceOutcome& out) {
    const auto plan = device::prepareWrite(form_, writeOptions());
    if (!plan) {
        out.result = CommissionResult::Failed;
        out.reason = "the write would be refused";
        return;
    }
    const std::vector<ChangedParameter> changes = writePreview(form_, *plan);
    for (const ChangedParameter& change : changes) out.changes.push_back(changeLine(change));
    out.parametersChanged = writtenCount(changes);
    out.result = CommissionResult::DryRun;
}

// The write runs without its own read-back, which follows here, so that the time of
// each step can be told apart.
void Commissioning::writeAndVerify(DeviceOutcome& out) {
    auto started = Clock::now();
    device::WriteReport report = device::writeConfiguration(form_, link_, writeOptions());
    out.steps.write = since(started);
    if (request_.verify && report.succeeded && report.leftLink.empty()) {
        started = Clock::now();
        device::verifyWrite(form_, link_, report);
        if (report.parametersNotVerified > 0) form_.markConfigurationModified();
        out.steps.verify = since(started);
    }
    out.backupFile = report.backupFile;
    const ReportWrite write{form_.ui().now(), journalEntries(form_, report), report,
                            editor::configurationValues(form_)};
    out.parametersChanged = static_cast<int>(write.changes.size());
    AfterWrite(form_, report, false);
    classify(out, report);
    if (out.result == CommissionResult::Commissioned && report.verified) {
        const model::Device& d = form_.session().CurrentDevice;
        std::string error;
        files::appendToJournal(
            files::journalFile(form_.IniFileName),
            {commissionedEntry(*file_, d.serialNumber(), d.modelId(), form_.ui().now())}, error);
    }
    if (report.started) writeReport(out, write);
}

void Commissioning::writeReport(DeviceOutcome& out, const ReportWrite& write) {
    const auto started = Clock::now();
    // The technician and the site are the batch's; the tag is each device's own (the
    // settings keep none), taken from its configuration by the report.
    const auto report =
        deviceReport(form_, linkText_(), write, ReadReportFields(form_.IniFileName));
    // Address 12 with serial number 1234567 gives "12_1234567_20240131-142503.html". Address and
    // serial number keep the devices of a batch apart, the stamp keeps batches apart.
    const std::filesystem::path file =
        outputFile(std::to_string(out.address) + "_" +
                   model::sevenDigitText(static_cast<std::uint64_t>(out.serialNumber)) + "_" +
                   stamp_ + ".html");
    // writeReportFile gives back something only on failure. A report that could not be made leaves
    // reportFile empty and does not change the device's result.
    if (report && !writeReportFile(*report, file.string(), {})) out.reportFile = file.string();
    out.steps.report = since(started);
}

std::filesystem::path Commissioning::outputFile(const std::string& name) const {
    return request_.reportFolder.empty() ? std::filesystem::path(name)
                                         : request_.reportFolder / name;
}

// Holds the devices done so far, so it can also be called after a batch was stopped early. The
// name uses the batch's one stamp, so a second call replaces the first summary.
std::optional<std::filesystem::path> Commissioning::saveSummary(std::string& error) const {
    const std::filesystem::path file = outputFile("commission_" + stamp_ + ".csv");
    if (!ini::replaceFile(file, summaryCsv(outcomes_), &error)) return std::nullopt;
    return file;
}

}  // namespace tessaline::app
