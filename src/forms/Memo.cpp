/*
 * Stores text as separate lines and converts it from and to a single string; replacing and
 * appending are reported as different changes.
 */
#include "forms/Memo.h"

namespace tessaline::forms {

void Memo::setLines(std::vector<std::string> lines) {
    lines_ = std::move(lines);
    notify(Change::Lines);
}

void Memo::addLine(std::string line) {
    lines_.push_back(std::move(line));
    notify(Change::LineAdded);
}

void Memo::clear() { setLines({}); }

std::string Memo::text() const {
    std::string text;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (i > 0) text += "\r\n";
        text += lines_[i];
    }
    return text;
}

void Memo::setText(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            line += c;
            continue;
        }
        // Takes CR LF as one break; otherwise "a\r\nb" would gain an empty line in the middle.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        lines.push_back(std::move(line));
        line.clear();
    }
    // A final break adds no empty line: "a\n" gives one line, "a\n\nb" three.
    if (!line.empty()) lines.push_back(std::move(line));
    setLines(std::move(lines));
}

void Memo::setReadOnly(bool readOnly) { update(readOnly_, readOnly, Change::ReadOnly); }

}  // namespace tessaline::forms
