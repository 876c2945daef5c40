#pragma once
// The configuration last read: once a read has filled the editor (and the editor's rules
// have run on it), the editor's values are kept as the session's snapshot, which a write
// backs up first and counts its changes against.

#include "device/WriteDevice.h"
#include "forms/TDorvelForm.h"
#include "model/ConfigurationValues.h"

namespace tessaline::app {

// The editor's configuration now, for the current device (its model id and serial number).
model::ConfigurationSnapshot takeSnapshot(const forms::TDorvelForm& form);
// Keeps the values a read found as the configuration last read, with the tool and the time.
void keepConfigurationRead(forms::TDorvelForm& form, const model::ConfigurationValues& values);
// Every read that fills the editor keeps its snapshot in LastReadConfiguration.
void connectConfigurationSnapshots(forms::TDorvelForm& form);

// The backup a write (or a factory reset) makes first: the configuration last read of this
// device, into the folder beside the form's settings file; the write does not start when
// that fails.
device::BackupStep backupBeforeWrite(forms::TDorvelForm& form);

}  // namespace tessaline::app
