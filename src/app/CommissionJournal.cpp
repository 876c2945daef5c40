/*
 * Builds the journal entry for a commissioned device without appending it; the caller does that,
 * and answers for the fixed result "verified" by calling only after a verified write.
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

}  // namespace tessaline::app
