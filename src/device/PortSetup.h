#pragma once
// What the device commands need of the link's port setup: whether a port is chosen, and
// the guarded way in which a factory reset brings the link back to the device's factory
// line settings. The window and the command-line tool pass their port setup dialogs.

#include "linkui/TModConfigForm.h"

namespace tessaline::device {

class PortSetup {
public:
    virtual ~PortSetup() = default;
    // 0 when no serial port is chosen.
    virtual int GetPortNumber() = 0;
    virtual void ApplyLine(const modbus::LineIndexes& line, modbus::Framing framing) = 0;
};

// The port setup dialog, which changes nothing while its settings are locked.
class DialogPortSetup : public PortSetup {
public:
    explicit DialogPortSetup(TModConfigForm& dialog) : dialog_(dialog) {}
    int GetPortNumber() override { return dialog_.GetPortNumber(); }
    void ApplyLine(const modbus::LineIndexes& line, modbus::Framing framing) override {
        dialog_.ApplyLine(line, framing);
    }

private:
    TModConfigForm& dialog_;
};

}  // namespace tessaline::device
