#pragma once
// Registers of the device that are not configuration parameters: identity, the
// linearisation point window, runtime values and the data-log list area. Addresses are
// the 16-bit start addresses sent on the wire; byte counts are what a transaction asks
// for (an odd count is padded to whole registers by the link). The command register and
// its codes are in DeviceCommands.h.

namespace tessaline::model {

// Serial number read before every read, write, refresh and log readout to check that the
// identified device still answers.
constexpr int kSerialNumberRegister = 2;
constexpr int kSerialNumberBytes = 3;

// Linearisation points sit behind a window: write the point index (0..14) to the select
// register, then read or write the 48-bit point value.
constexpr int kPointSelectRegister = 13;
constexpr int kPointSelectBytes = 1;
constexpr int kPointValueRegister = 1024;
constexpr int kPointValueBytes = 6;
constexpr int kPointCount = 15;

// Identity, read in this order when a device is identified.
constexpr int kIdentitySerialNumberRegister = 165;
constexpr int kIdentitySerialNumberBytes = 3;
constexpr int kModelCodeRegister = 160;
constexpr int kModelCodeBytes = 2;
constexpr int kVariantRegister = 173;  // one ASCII letter: 'A', 'U' or 'P'
constexpr int kVariantBytes = 1;
constexpr int kFirmwareVersionRegister = 162;
constexpr int kFirmwareVersionBytes = 3;
// Only devices that log data answer a read here (it lies in the data-log list area).
constexpr int kDatalogProbeRegister = 8208;
constexpr int kDatalogProbeBytes = 4;

// Model codes the device reports.
constexpr unsigned kModelCodeT052 = 52;
constexpr unsigned kModelCodeT054 = 54;
constexpr unsigned kModelCodeInvalidSerial = 18;  // the device's serial number is invalid

// Runtime values.
constexpr int kFlowRateRegister = 572;
constexpr int kFlowRateBytes = 4;
constexpr int kTotalRegister = 566;  // resettable: cleared by writing 0
constexpr int kTotalBytes = 6;
constexpr int kAccumulatedTotalRegister = 560;
constexpr int kAccumulatedTotalBytes = 6;
constexpr int kBatteryStatusRegister = 255;  // 0 not determined, 1 normal, 2 low
constexpr int kBatteryStatusBytes = 1;
constexpr int kErrorStatusRegister = 516;
constexpr int kErrorStatusBytes = 2;

// Analog output trim, written at once by the calibration buttons (also parameters).
constexpr int kTuneMinRegister = 120;
constexpr int kTuneMaxRegister = 122;
constexpr int kTuneBytes = 2;

// Data-log list area. Texts are read as 32 registers (64 bytes) and end at the first
// zero byte; a record text of "NO RECORD FOUND" means there is no (further) record.
constexpr int kLogAreaStart = 8192;
constexpr int kLogListCountRegister = 8192;
constexpr int kLogListCountBytes = 1;
constexpr int kLogListSelectRegister = 8193;  // written: list index 0 .. count - 1
constexpr int kLogListSelectBytes = 1;
constexpr int kLogRecordCountRegister = 8194;
constexpr int kLogRecordCountBytes = 2;
constexpr int kLogListNameRegister = 8198;
constexpr int kLogHeaderRegister = 8208;
constexpr int kLogCurrentRecordRegister = 8214;  // the current record again
constexpr int kLogFirstRecordRegister = 8220;    // moves to the first record
constexpr int kLogNextRecordRegister = 8221;     // moves to the next record
constexpr int kLogTextRegisters = 32;
constexpr int kLogTextBytes = 64;
// The log reader reads the serial number as two whole registers.
constexpr int kLogSerialNumberBytes = 4;
constexpr const char* kNoRecordText = "NO RECORD FOUND";

}  // namespace tessaline::model
