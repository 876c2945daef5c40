#pragma once
// What "Write to device" would do, told before it is done: the dry run and "Show changes"
// list the write plan's own decisions, so that they never promise a value the write will
// not send. Each change is shown as the editor shows it, against the configuration last
// read; a difference the write leaves alone is listed with the reason.

#include <vector>

#include "app/ConfigurationCompare.h"
#include "device/WritePlan.h"
#include "forms/TDorvelForm.h"

namespace tessaline::app {

// Gives each change that `plan` does not send its reason.
void markNotWritten(std::vector<ChangedParameter>& changes, const device::WritePlan& plan);

// The parameters whose values a write of `form` by `plan` changes, against the
// configuration last read (none known: the editor's own), then marked as above; the
// parameters that were not read and are therefore not written are listed whether they
// differ or not. In read order.
std::vector<ChangedParameter> writePreview(forms::TDorvelForm& form, const device::WritePlan& plan);

// The changes that the write sends.
int writtenCount(const std::vector<ChangedParameter>& changes);

}  // namespace tessaline::app
