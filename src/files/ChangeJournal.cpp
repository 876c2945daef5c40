/*
 * Writes journal entries as ";"-separated lines and reads them back by position, so
 * journalHeading, journalLine and readJournal must keep the same field order. An append first
 * builds the text of all its entries, with the heading in front for a new file, and hands it over
 * in one call.
 */
#include "files/ChangeJournal.h"

#include <fstream>
#include <stdexcept>

#include "device/OperationLog.h"
#include "ini/AppendFile.h"
#include "model/RegisterEncoding.h"

namespace tessaline::files {

namespace {

constexpr const char* kLineEnd = "\r\n";

// The fields of one line, quotes taken off.
std::vector<std::string> fields(const std::string& line) {
    // Starting with one empty field makes n separators give n + 1 fields, and a line that ends in
    // ";" gets an empty last field.
    std::vector<std::string> result(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // Inside quotes a doubled quote stands for one, and both characters are used up. This test
        // must come before the toggle below, which would end the quoting at the first of them:
        // "a;""b""" is read as the single field a;"b".
        if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
            result.back() += '"';
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ';' && !quoted) {
            result.emplace_back();
        } else {
            result.back() += c;
        }
    }
    return result;
}

constexpr std::size_t kFieldCount = 7;

}  // namespace

std::string csvField(const std::string& text) {
    if (text.find_first_of(";\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        // A quote in the text is doubled, which fields() undoes: 5" pipe is written as "5"" pipe".
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

std::vector<JournalEntry> readJournal(const std::filesystem::path& file) {
    std::vector<JournalEntry> entries;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        // Binary mode leaves the "\r" of the line end in place. Left on, it would make the heading
        // comparison fail and would become part of the result field.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line == journalHeading()) continue;
        const std::vector<std::string> f = fields(line);
        if (f.size() != kFieldCount) continue;
        JournalEntry entry;
        try {
            // stoll throws when the field does not start with a number or the number is out of its
            // range; such a line is skipped and reading goes on.
            entry.serialNumber = static_cast<std::int32_t>(std::stoll(f[1]));
        } catch (const std::exception&) {
            continue;
        }
        entry.modelId = f[2];
        entry.label = f[3];
        entry.oldValue = f[4];
        entry.newValue = f[5];
        entry.result = f[6];
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::filesystem::path journalFile(const std::filesystem::path& settingsFile) {
    return settingsFile.parent_path() / "changes.csv";
}

std::string journalHeading() {
    return "Time;Serial number;Model ID;Parameter;Old value;New value;Result";
}

std::string journalLine(const JournalEntry& e) {
    return device::logDateText(e.time) + ";" +
           model::sevenDigitText(static_cast<std::uint64_t>(std::max(e.serialNumber, 0))) + ";" +
           csvField(e.modelId) + ";" + csvField(e.label) + ";" + csvField(e.oldValue) + ";" +
           csvField(e.newValue) + ";" + e.result;
}

bool appendToJournal(const std::filesystem::path& file, const std::vector<JournalEntry>& entries,
                     std::string& error) {
    // Without entries the file is not touched, so no journal is created that holds only a heading.
    if (entries.empty()) return true;
    std::error_code code;
    // A check that fails counts as a missing file and adds a heading too; readJournal skips
    // heading lines wherever they stand.
    std::string text = std::filesystem::exists(file, code) ? "" : journalHeading() + kLineEnd;
    for (const JournalEntry& entry : entries) text += journalLine(entry) + kLineEnd;
    return ini::appendToFile(file, text, &error);
}

}  // namespace tessaline::files
