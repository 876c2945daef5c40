#pragma once
// A PDF read as its reader sees it, through poppler-utils: its text laid out as on the
// page (pdftotext -layout, pages separated by form feeds) and its attached files
// (pdfdetach). Tests that need them skip where poppler-utils is missing.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace tessaline::test {

inline std::string commandOutput(const std::string& command) {
    std::string text;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            text.append(buffer, n);
        pclose(pipe);
    }
    return text;
}

inline bool hasPoppler() {
    return !commandOutput("command -v pdftotext pdfdetach 2>/dev/null").empty();
}

inline std::string pdfText(const std::filesystem::path& pdf) {
    return commandOutput("pdftotext -layout '" + pdf.string() + "' - 2>&1");
}

// The list of attached files as pdfdetach -list prints it.
inline std::string pdfAttachmentList(const std::filesystem::path& pdf) {
    return commandOutput("pdfdetach -list '" + pdf.string() + "' 2>&1");
}

// Attachment `number` (from 1), saved beside the PDF and read back; empty when missing.
inline std::string pdfAttachment(const std::filesystem::path& pdf, int number) {
    const std::filesystem::path saved =
        pdf.parent_path() / (pdf.stem().string() + "-attachment-" + std::to_string(number));
    commandOutput("pdfdetach -save " + std::to_string(number) + " -o '" + saved.string() + "' '" +
                  pdf.string() + "' 2>&1");
    std::ifstream in(saved, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

}  // namespace tessaline::test
