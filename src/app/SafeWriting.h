#pragma once
// The steps around "Write to device" that make a change safe to make and to undo: the
// configuration last read is kept and backed up before the write, the changes can be seen
// before it, every change is journalled after it, and what the device did not keep is
// shown. "Restore backup…" puts a backup into the editor, ready to be written.

#include <filesystem>

#include "device/DeviceLink.h"
#include "device/WriteDevice.h"
#include "forms/TDorvelForm.h"

namespace tessaline::app {

// Without the window (a command-line run, a batch): the read keeps its snapshot, and
// `options` back it up before a write.
void connectSafeWriting(forms::TDorvelForm& form, device::WriteOptions& options);

// After a write: the journal (a failure to write it is told once), the window of the
// parameters not verified, and the device's new configuration as the one last read when
// everything went. Without `windows` (the command-line tool) nothing is shown.
void AfterWrite(forms::TDorvelForm& form, const device::WriteReport& report, bool windows);

// "Write to device" with the steps above.
device::WriteReport WriteButtonClick(forms::TDorvelForm& form, device::DeviceLink& link,
                                     const device::WriteOptions& options);

// "Restore backup…".
void RestoreBackupButtonClick(forms::TDorvelForm& form);

// The setting "Verify after writing" (section "Write", key "Verify"; on unless 0).
bool ReadVerifyAfterWriting(const std::filesystem::path& settingsFile);
bool SaveVerifyAfterWriting(const std::filesystem::path& settingsFile, bool verify);
// The setting "Write only what changed" (section "Write", key "ChangedOnly"; off unless 1).
bool ReadWriteChangedOnly(const std::filesystem::path& settingsFile);
bool SaveWriteChangedOnly(const std::filesystem::path& settingsFile, bool changedOnly);

}  // namespace tessaline::app
