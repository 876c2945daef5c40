#include "files/ChangeJournal.h"

#include "device/OperationLog.h"
#include "ini/AppendFile.h"
#include "model/RegisterEncoding.h"

namespace tessaline::files {

namespace {

constexpr const char* kLineEnd = "\r\n";

std::string field(const std::string& text) {
    if (text.find_first_of(";\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

}  // namespace

std::filesystem::path journalFile(const std::filesystem::path& settingsFile) {
    return settingsFile.parent_path() / "changes.csv";
}

std::string journalHeading() {
    return "Time;Serial number;Model ID;Parameter;Old value;New value;Result";
}

std::string journalLine(const JournalEntry& e) {
    return device::logDateText(e.time) + ";" +
           model::sevenDigitText(static_cast<std::uint64_t>(std::max(e.serialNumber, 0))) + ";" +
           field(e.modelId) + ";" + field(e.label) + ";" + field(e.oldValue) + ";" +
           field(e.newValue) + ";" + e.result;
}

bool appendToJournal(const std::filesystem::path& file, const std::vector<JournalEntry>& entries,
                     std::string& error) {
    if (entries.empty()) return true;
    std::error_code code;
    std::string text = std::filesystem::exists(file, code) ? "" : journalHeading() + kLineEnd;
    for (const JournalEntry& entry : entries) text += journalLine(entry) + kLineEnd;
    return ini::appendToFile(file, text, &error);
}

}  // namespace tessaline::files
