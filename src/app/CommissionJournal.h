#pragma once
// The change journal's record that a device was commissioned from a file: one line with
// the parameter "Configuration file", the file's fingerprint and name as the new value and
// the result "verified", added only when every parameter written was read back as sent. It
// is a record: whether a later batch skips a device is decided by what the device holds.

#include <filesystem>
#include <string>

#include "app/CommissionFile.h"
#include "files/ChangeJournal.h"

namespace tessaline::app {

inline constexpr const char* kCommissionedLabel = "Configuration file";

files::JournalEntry commissionedEntry(const CommissionFile& file, std::int32_t serialNumber,
                                      const std::string& modelId,
                                      std::chrono::system_clock::time_point now);

}  // namespace tessaline::app
