#pragma once
// The change journal "changes.csv" beside the settings file: every write adds one line per
// parameter whose value it changed, and never rewrites the lines before. A new journal
// starts with a heading line. Fields are separated by ";"; one that holds ";" or a quote
// is quoted.

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace tessaline::files {

struct JournalEntry {
    std::chrono::system_clock::time_point time;
    std::int32_t serialNumber = 0;
    std::string modelId;
    std::string label;
    std::string oldValue;  // as last read from the device
    std::string newValue;  // as sent
    std::string result;    // "written", "failed", "verified" or "not verified"
};

// A field as the journal writes it: quoted when it holds ";", a quote or a line break.
std::string csvField(const std::string& text);

std::filesystem::path journalFile(const std::filesystem::path& settingsFile);

// "Time;Serial number;Model ID;Parameter;Old value;New value;Result"
std::string journalHeading();
std::string journalLine(const JournalEntry& entry);

// The entries of a journal, oldest first; the heading and lines that are no entry are
// left out, and so is each entry's time (it stays at the epoch). A missing journal is empty.
std::vector<JournalEntry> readJournal(const std::filesystem::path& file);

// Appends the entries (and the heading, to a new file). False with `error` on failure.
bool appendToJournal(const std::filesystem::path& file, const std::vector<JournalEntry>& entries,
                     std::string& error);

}  // namespace tessaline::files
