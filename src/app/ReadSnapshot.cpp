#include "app/ReadSnapshot.h"

#include "editor/ConfigurationCollect.h"
#include "files/Backups.h"

namespace tessaline::app {

namespace {

// Values as the snapshot of this moment, with the form's tool version.
model::ConfigurationSnapshot snapshotOf(const forms::TDorvelForm& form,
                                        model::ConfigurationValues values) {
    return {std::move(values), form.VersionText, form.ui().now()};
}

}  // namespace

model::ConfigurationSnapshot takeSnapshot(const forms::TDorvelForm& form) {
    return snapshotOf(form, editor::configurationValues(form));
}

void keepConfigurationRead(forms::TDorvelForm& form, const model::ConfigurationValues& values) {
    form.session().LastReadConfiguration = snapshotOf(form, values);
}

void connectConfigurationSnapshots(forms::TDorvelForm& form) {
    form.ConfigurationRead = [&form](const model::ConfigurationValues& values) {
        keepConfigurationRead(form, values);
    };
}

device::BackupStep backupBeforeWrite(forms::TDorvelForm& form) {
    return [&form](std::string& backupFile) -> std::optional<std::string> {
        // Without a read of this device there is nothing known of it to back up; the write
        // itself must still be possible then, so it goes on without a backup. A read stopped
        // part way is backed up as far as it went, the file marked incomplete.
        const auto& snapshot = form.session().LastReadConfiguration;
        if (!snapshot || snapshot->values.serialNumber != form.session().ReadSerialNumber)
            return std::nullopt;
        std::string error;
        const auto saved = files::saveBackup(files::backupFolder(form.IniFileName), *snapshot,
                                             form.ui().now(), error);
        if (!saved)
            return "The configuration in the device could not be backed up (" + error +
                   "). Nothing was written to the device.";
        backupFile = saved->string();
        return std::nullopt;
    };
}
}  // namespace tessaline::app
