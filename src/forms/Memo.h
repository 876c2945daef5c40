#pragma once
// A multi-line text, kept as its lines.

#include <string>
#include <vector>

#include "forms/Control.h"

namespace tessaline::forms {

class Memo : public Control {
public:
    static constexpr ControlKind kKind = ControlKind::Memo;
    explicit Memo(std::string name) : Control(kKind, std::move(name)) {}

    const std::vector<std::string>& lines() const { return lines_; }
    void setLines(std::vector<std::string> lines);
    // Reported as LineAdded, so that a view appends the line instead of showing all again.
    void addLine(std::string line);
    void clear();

    // The lines joined with CR LF.
    std::string text() const;
    // Split at line breaks (CR LF, LF or CR).
    void setText(const std::string& text);

    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly);

private:
    std::vector<std::string> lines_;
    bool readOnly_ = false;
};

}  // namespace tessaline::forms
