/*
 * Takes one device of the batch at a time through identification, loading of the file, writing,
 * read-back and report. start() must succeed first, since the later steps use the file it reads;
 * then each commissionNext() handles one address and adds one outcome. The steps share that
 * outcome: a reason set by identifyAndRead ends the work on the device. Form and link are
 * borrowed: every device gets a fresh session on the form and the link's starting settings, and
 * the destructor puts both back.
 */
#include "app/Commissioning.h"

#include <algorithm>

#include "app/CommissionJournal.h"
#include "app/ReportFile.h"
#include "app/SafeWriting.h"
#include "app/WriteJournal.h"
#include "app/WritePreview.h"
#include "device/Identification.h"
#include "device/OperationLog.h"
#include "device/WriteDevice.h"
#include "device/WriteVerification.h"
#include "editor/Presentation.h"
#include "files/ConfigurationReader.h"
#include "files/ConfigurationWriter.h"
#include "ini/AtomicFile.h"
#include "linkui/TModConfigForm.h"
#include "model/Device.h"
#include "model/RegisterEncoding.h"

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

// The first matching case wins, so the order ranks the troubles: parameters that failed to go out
// come before a device that left the link, and that before values that did not verify. The count
// of unverified parameters is recorded in all cases, even when another trouble gives the reason.
void classify(DeviceOutcome& out, const device::WriteReport& report) {
    out.parametersNotVerified = report.parametersNotVerified;
    if (!report.started) {
        out.result = CommissionResult::Failed;
        out.reason = "the write did not start (no backup, or another device answered)";
    } else if (report.parametersFailed > 0) {
        // With 2 failed and 10 written the device is partly written, "2 of 12 parameters not
        // written". With nothing written it still holds its old configuration and counts as
        // failed.
        out.result = report.parametersWritten > 0 ? CommissionResult::PartlyWritten
                                                  : CommissionResult::Failed;
        out.reason = std::to_string(report.parametersFailed) + " of " +
                     parameterCount(report.parametersFailed + report.parametersWritten) +
                     " not written";
    } else if (!report.leftLink.empty()) {
        out.result = CommissionResult::NotVerified;
        out.reason = "the device left the link: " + report.leftLink;
    } else if (!report.succeeded) {
        out.result = CommissionResult::NotVerified;
        out.reason = "the closing runtime read failed";
    } else if (report.parametersNotVerified > 0) {
        out.result = CommissionResult::NotVerified;
        out.reason = parameterCount(report.parametersNotVerified) + " not verified";
    } else {
        out.result = CommissionResult::Commissioned;
    }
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
    // Known only once the file is read: a file without a password must leave the device's own in
    // place.
    kept_.password = !file_->setsPassword;
    std::error_code code;
    if (request_.addresses.empty()) {
        error = "no address given";
    } else if (!request_.reportFolder.empty() &&
               !std::filesystem::create_directories(request_.reportFolder, code) && code) {
        // create_directories also returns false for a folder that already exists; only the error
        // code tells that it failed.
        error = "cannot make " + request_.reportFolder.string() + ": " + code.message();
    } else {
        return true;
    }
    // Without a file finished() is true, so a caller that loops on it starts no device after a
    // failed start.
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

// The reference returned points into outcomes_ and holds only until the next call, which may move
// the vector's elements. Calling this when no address is left throws, from at().
const DeviceOutcome& Commissioning::commissionNext() {
    DeviceOutcome out;
    out.address = request_.addresses.at(next_++);
    const auto started = Clock::now();
    beginDevice(out.address);
    identifyAndRead(out);
    // An empty reason means that identification found nothing against writing.
    if (out.reason.empty()) applyFile(out);
    out.time = since(started);
    outcomes_.push_back(std::move(out));
    return outcomes_.back();
}

// Fills the device's identity, or a reason why the batch leaves it.
void Commissioning::identifyAndRead(DeviceOutcome& out) {
    const auto started = Clock::now();
    device::ReadReport read;
    device::IdentifyDevice(form_, link_, &read);
    out.steps.identifyAndRead = since(started);
    const model::DeviceSession& session = form_.session();
    // beginDevice set the serial number to kNoDevice, so finding it still there means that no
    // device was identified.
    if (session.CurrentDevice.serialNumber() == model::kNoDevice) {
        out.result = CommissionResult::Absent;
        out.reason = "no answer at address " + std::to_string(out.address);
        return;
    }
    out.serialNumber = session.CurrentDevice.serialNumber();
    out.model = session.CurrentDevice.model();
    // The model is compared before the read is judged, so a device of another model is reported as
    // such even when its configuration could not be read. The journal is searched last, and only
    // when the request asks for it.
    if (out.model != file_->model) {
        out.result = CommissionResult::OtherModel;
        out.reason = "model " + out.model + " found, file is for " + file_->model;
    } else if (!session.DeviceIdentified || !read.started) {
        out.result = CommissionResult::Failed;
        out.reason = "the configuration could not be read";
    } else if (request_.skipDone && commissionedBefore(files::journalFile(form_.IniFileName),
                                                       *file_, out.serialNumber)) {
        out.result = CommissionResult::AlreadyDone;
        out.reason = "written and verified with this file before";
    }
}

// The dry run branches off only after the file is loaded, so it compares the same editor contents
// that a real write would send.
void Commissioning::applyFile(DeviceOutcome& out) {
    if (const auto refusal = loadFileKeepingOwnSettings()) {
        out.result = CommissionResult::Failed;
        out.reason = *refusal;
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
    const files::LoadOutcome loaded =
        files::LoadConfigurationFile(form_, file_->path, model, false);
    if (loaded.result != files::LoadResult::Loaded) {
        return loaded.message.empty() ? file_->path.string() + " could not be loaded"
                                      : loaded.message;
    }
    const auto& read = form_.session().LastReadConfiguration;
    if (read) {
        // The editor now holds the file's values. Each kept control gets the value read from the
        // device instead, and the whole set is loaded again. A control that was not read keeps the
        // file's value here, since the device's own is not known.
        model::ConfigurationValues values = files::configurationValues(form_);
        for (const std::string& control : device::keptControls(kept_)) {
            const std::optional<std::string> own = read->values.valueOf(control);
            if (own && !read->values.unread.contains(control)) values.values[control] = *own;
        }
        files::LoadConfigurationValues(form_, values, model);
    }
    editor::UpdateValues(form_);
    return std::nullopt;
}

void Commissioning::listChanges(DeviceOutcome& out) {
    const device::KeptSettings kept = kept_;
    // The plan passes through the same keepDeviceSettings step as in writeAndVerify, so that
    // settings the batch keeps are treated alike in the list and in a write.
    const auto plan = device::PrepareWrite(
        form_, [kept](device::WritePlan& p) { device::keepDeviceSettings(p, kept); });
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
    const device::KeptSettings kept = kept_;
    // The form's setting is put back right after the write, because it also decides here whether
    // the read-back follows.
    const bool verify = form_.VerifyAfterWriting;
    form_.VerifyAfterWriting = false;
    auto started = Clock::now();
    device::WriteReport report = device::WriteDevice(
        form_, link_, [kept](device::WritePlan& p) { device::keepDeviceSettings(p, kept); });
    out.steps.write = since(started);
    form_.VerifyAfterWriting = verify;
    // A write that did not succeed, or a device that left the link, gets no read-back; classify
    // then names that trouble as the reason.
    if (verify && report.succeeded && report.leftLink.empty()) {
        started = Clock::now();
        device::VerifyWrite(form_, link_, report);
        if (report.parametersNotVerified > 0) form_.markConfigurationModified();
        out.steps.verify = since(started);
    }
    out.backupFile = report.backupFile;
    // Put together after the read-back, so that the journal entries and the report are made from
    // its results.
    const ReportWrite write{form_.ui().now(), journalEntries(form_, report), report};
    out.parametersChanged = static_cast<int>(write.changes.size());
    AfterWrite(form_, report, false);
    classify(out, report);
    // classify also gives Commissioned when no read-back was made, so report.verified is asked as
    // well. A line added without it would make later batches skip a device whose values were never
    // checked.
    if (out.result == CommissionResult::Commissioned && report.verified) {
        const model::Device& d = form_.session().CurrentDevice;
        std::string error;
        files::appendToJournal(
            files::journalFile(form_.IniFileName),
            {commissionedEntry(*file_, d.serialNumber(), d.modelId(), form_.ui().now())}, error);
    }
    // A partial or unverified write gets its report too; only a write that never started has none.
    if (report.started) writeReport(out, write);
}

void Commissioning::writeReport(DeviceOutcome& out, const ReportWrite& write) {
    const auto started = Clock::now();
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
