/*
 * Surrounds a write to the device with a backup, a journal and a report of what was not verified,
 * and brings a backup back into the editor. connectSafeWriting() prepares the form and the write
 * options beforehand; WriteButtonClick() then writes and hands the report to AfterWrite(). Both
 * sides share the session's LastReadConfiguration, which is renewed only after a complete write.
 * Restoring changes the editor alone, and the values reach the device with the next write. The two
 * write switches live in the settings file and are read from it on each call.
 */
#include "app/SafeWriting.h"

#include "app/ChangeListForm.h"
#include "app/CompareCommands.h"
#include "app/ReadSnapshot.h"
#include "app/RestoreBackupForm.h"
#include "app/WriteJournal.h"
#include "editor/ConfigurationLoad.h"
#include "editor/Presentation.h"
#include "files/Backups.h"
#include "files/ConfigurationSnapshot.h"
#include "ini/IniFile.h"
#include "link/SettingRules.h"
#include "model/Device.h"

namespace tessaline::app {

namespace {

constexpr const char* kWriteTitle = "Write Device";

void showUnverified(forms::TDorvelForm& form, const device::WriteReport& report) {
    std::string list;
    for (const std::string& line : unverifiedLines(report)) list += line + "\r\n";
    ChangeListForm window("Verify after writing",
                          "The device does not hold these values as they were sent:", list);
    form.ui().showForm(window, true);
}

}  // namespace

// Has to run before the write whose `options` it fills, as the backup step is handed over in them.
void connectSafeWriting(forms::TDorvelForm& form, device::WriteOptions& options) {
    app::connectConfigurationSnapshots(form);
    options.backup = app::backupBeforeWrite(form);
}

void AfterWrite(forms::TDorvelForm& form, const device::WriteReport& report, bool windows) {
    // A write that did not start has changed nothing, so there is nothing to journal or show.
    if (!report.started) return;
    if (const auto error = WriteChangeJournal(form, report)) {
        form.ui().messageBox("The change journal could not be written: " + *error, kWriteTitle,
                             MsgIcon::Warning, MsgButtons::Ok);
    }
    // `windows` governs this list only; the message about the journal above appears either way.
    if (windows && report.parametersNotVerified > 0) showUnverified(form, report);
    // One failed or unverified parameter is enough to keep the earlier snapshot, because the
    // editor's values then cannot stand for what the device holds.
    if (report.succeeded && report.parametersFailed == 0 && report.parametersNotVerified == 0)
        form.session().LastReadConfiguration = app::takeSnapshot(form);
}

device::WriteReport WriteButtonClick(forms::TDorvelForm& form, device::DeviceLink& link,
                                     const device::WriteOptions& options) {
    const device::WriteReport report = device::askAndWriteConfiguration(form, link, options);
    AfterWrite(form, report, true);
    return report;
}

void RestoreBackupButtonClick(forms::TDorvelForm& form) {
    const model::Device& d = form.session().CurrentDevice;
    // Serial numbers from 2^31 on are held as negative numbers; only the marks are no device.
    if (d.serialNumber() == model::kNoDevice || d.serialNumber() == 0) {
        form.ui().messageBox("No device found.", "Restore backup", MsgIcon::Error, MsgButtons::Ok);
        return;
    }
    // The cast brings back the number as it is printed: 3000000000 is held as -1294967296 and
    // becomes 3000000000 again for the search.
    std::vector<files::BackupFile> backups =
        files::listBackups(files::backupFolder(form.IniFileName),
                           static_cast<std::uint32_t>(d.serialNumber()), d.modelId());
    if (backups.empty()) {
        form.ui().messageBox("There are no backups of this device.", "Restore backup",
                             MsgIcon::Information, MsgButtons::Ok);
        return;
    }
    RestoreBackupForm window(std::move(backups));
    form.ui().showForm(window, true);
    // The window is shown modally, so the choice is settled here; without one the editor stays
    // untouched.
    if (!window.chosen()) return;
    const editor::LoadOutcome outcome =
        editor::LoadConfigurationFile(form, window.chosen()->path, d.model(), false);
    if (outcome.result != editor::LoadResult::Loaded) {
        form.ui().messageBox(
            "The backup could not be loaded: " +
                (outcome.message.empty() ? window.chosen()->path.string() : outcome.message),
            "Restore backup", MsgIcon::Error, MsgButtons::Ok);
        return;
    }
    editor::UpdateUnitLabels(form);
    editor::UpdateValues(form);
    // Values that were kept do not make the load fail: the user is warned and the rest of the
    // backup stays in the editor.
    if (const auto kept = editor::keptValuesText(outcome))
        form.ui().messageBox(*kept, "Restore backup", MsgIcon::Warning, MsgButtons::Ok);
    // The editor now differs from the device: the backup is there to be written.
    form.markConfigurationModified();
    editor::ShowValuesModified(form);
}

namespace {

// A missing file is treated as an empty one, so the key is then missing too and `fallback`
// decides. It is passed on as "1" or "0", and a nonzero number means on.
bool readWriteSwitch(const std::filesystem::path& settingsFile, const char* key, bool fallback) {
    const ini::IniFile file = ini::IniFile::load(settingsFile).value_or(ini::IniFile());
    const int number = fallback ? 1 : 0;
    return modbus::numberSetting(file.valueOr("Write", key, std::to_string(number)), number) != 0;
}

// False when the settings file could not be updated; the callers pass this on.
bool saveWriteSwitch(const std::filesystem::path& settingsFile, const char* key, bool on) {
    return ini::IniFile::update(settingsFile, [key, on](ini::IniFile& file) {
        file.setValue("Write", key, on ? "1" : "0");
    });
}

}  // namespace

// On by default, so checking is skipped only when the user has said so.
bool ReadVerifyAfterWriting(const std::filesystem::path& settingsFile) {
    return readWriteSwitch(settingsFile, "Verify", true);
}

bool SaveVerifyAfterWriting(const std::filesystem::path& settingsFile, bool verify) {
    return saveWriteSwitch(settingsFile, "Verify", verify);
}

// Off by default: without the setting, a write is not limited to the changes.
bool ReadWriteChangedOnly(const std::filesystem::path& settingsFile) {
    return readWriteSwitch(settingsFile, "ChangedOnly", false);
}

bool SaveWriteChangedOnly(const std::filesystem::path& settingsFile, bool changedOnly) {
    return saveWriteSwitch(settingsFile, "ChangedOnly", changedOnly);
}

}  // namespace tessaline::app
