#pragma once
// Writing only what changed: against the register values that the last complete read of
// this device found (and that the writes since have set), a write leaves out every row
// whose value the device already holds. Everything else stays as a full write has it: the
// order, a K-factor's placeholder ahead of its decimals and value, each linearisation
// entry with its selection, and the tool's link following the Modbus page.

#include "device/WriteDevice.h"
#include "device/WritePlan.h"
#include "forms/TDorvelForm.h"
#include "model/DeviceSession.h"

namespace tessaline::device {

// Why a row was left out.
inline constexpr const char* kUnchangedReason = "the device holds it already";

// The plan a write of the editor sends now: planWrite's, less what the device holds when
// only changes are written and this device was read completely in this session.
WritePlan plannedWrite(forms::TDorvelForm& form, bool changedOnly);

// Leaves out the rows whose value `device` holds. A K-factor's placeholder, decimals and
// value go together when one of the last two changed; the device clock always goes.
void leaveOutUnchanged(WritePlan& plan, const model::RegisterValues& device);

// What the device holds after `report`'s write: the values it took, and nothing known for
// the ones that failed or did not read back.
void rememberWritten(model::DeviceSession& session, const WriteReport& report);

}  // namespace tessaline::device
