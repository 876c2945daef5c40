#pragma once
// What a write leaves behind for later: the change journal's lines (one per parameter
// whose value the write changed, old value as last read, new value as sent, and how it
// went) and the list of parameters it could not verify.

#include <optional>
#include <string>
#include <vector>

#include "device/WriteDevice.h"
#include "files/ChangeJournal.h"
#include "forms/TDorvelForm.h"

namespace tessaline::app {

// The journal entries of `report`, each naming the device written: the parameters that the
// write tried to send and that differ between the configuration last read from that device
// and the editor (which holds what was sent). A parameter whose old value is not known
// (no read of this device, or a value the read could not fetch) is journaled with an
// empty old value.
std::vector<files::JournalEntry> journalEntries(const forms::TDorvelForm& form,
                                                const device::WriteReport& report);

// Appends them to the journal beside the settings file. Why it could not, or nothing.
std::optional<std::string> WriteChangeJournal(const forms::TDorvelForm& form,
                                              const device::WriteReport& report);

// "Others - Tagnumber: sent 4711; Read back: 0", one per parameter not verified.
std::vector<std::string> unverifiedLines(const device::WriteReport& report);

}  // namespace tessaline::app
