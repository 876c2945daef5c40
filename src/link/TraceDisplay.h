#pragma once
// A multi-line text that shows the link's trace as transactions run (a memo on a window).

#include <string>

namespace tessaline {

class TraceDisplay {
public:
    virtual ~TraceDisplay() = default;
    virtual std::string text() const = 0;
    virtual void setText(const std::string& text) = 0;
};

}  // namespace tessaline
