#pragma once
// What the device commands need of the link's port setup: whether a port is chosen, and
// the guarded setters through which a factory reset brings the link back to the device's
// factory line settings. The window passes its port setup dialog; the command-line tool,
// which has no dialog, its link thread.

#include "linkui/TModConfigForm.h"

namespace tessaline::device {

class PortSetup {
public:
    virtual ~PortSetup() = default;
    // 0 when no serial port is chosen.
    virtual int GetPortNumber() = 0;
    virtual void SetSpeedIndex(int index) = 0;
    virtual void SetDataBitsIndex(int index) = 0;
    virtual void SetParityIndex(int index) = 0;
    virtual void SetStopBitsIndex(int index) = 0;
    virtual void SetFraming(modbus::Framing framing) = 0;
};

// The port setup dialog's own setters, which do nothing while its settings are locked.
class DialogPortSetup : public PortSetup {
public:
    explicit DialogPortSetup(TModConfigForm& dialog) : dialog_(dialog) {}
    int GetPortNumber() override { return dialog_.GetPortNumber(); }
    void SetSpeedIndex(int index) override { dialog_.SetSpeedIndex(index); }
    void SetDataBitsIndex(int index) override { dialog_.SetDataBitsIndex(index); }
    void SetParityIndex(int index) override { dialog_.SetParityIndex(index); }
    void SetStopBitsIndex(int index) override { dialog_.SetStopBitsIndex(index); }
    void SetFraming(modbus::Framing framing) override { dialog_.SetFraming(framing); }

private:
    TModConfigForm& dialog_;
};

}  // namespace tessaline::device
