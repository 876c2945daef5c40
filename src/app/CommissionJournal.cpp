/*
 * Builds the journal entry that marks a device as done with a file, and searches the journal for
 * such an entry; both use the fingerprint at the start of the new value.
 */
#include "app/CommissionJournal.h"

namespace tessaline::app {

namespace {

constexpr const char* kVerified = "verified";

std::string fileValue(const CommissionFile& file) {
    return file.hash + " " + file.path.filename().string();
}

}  // namespace

files::JournalEntry commissionedEntry(const CommissionFile& file, std::int32_t serialNumber,
                                      const std::string& modelId,
                                      std::chrono::system_clock::time_point now) {
    return {now, serialNumber, modelId, kCommissionedLabel, "", fileValue(file), kVerified};
}

bool commissionedBefore(const std::filesystem::path& journal, const CommissionFile& file,
                        std::int32_t serialNumber) {
    // The space closes the fingerprint, so one that merely begins like a longer one does not
    // match. The file name behind it is not compared: a renamed file still counts.
    const std::string hashField = file.hash + " ";
    for (const files::JournalEntry& entry : files::readJournal(journal)) {
        if (entry.serialNumber == serialNumber && entry.label == kCommissionedLabel &&
            entry.result == kVerified && entry.newValue.rfind(hashField, 0) == 0)
            return true;
    }
    return false;
}

}  // namespace tessaline::app
