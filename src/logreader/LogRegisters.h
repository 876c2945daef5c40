#pragma once
// The log window's own transactions on the device's log list area (everything else goes
// through the raw register reader): the number of lists, the list selection and the
// selected list's record count. They address the slave in the reader's address field.

#include <cstdint>

#include "forms/Form.h"
#include "link/TModThread.h"

namespace tessaline::logreader {

class LogRegisters {
public:
    LogRegisters(const forms::Form& window, TModThread& thread)
        : window_(window), thread_(thread) {}

    // 0 when the read fails.
    unsigned listCount();
    bool selectList(unsigned index);
    // 0 when the read fails.
    std::uint64_t recordCount();

private:
    std::uint8_t slave() const;

    const forms::Form& window_;
    TModThread& thread_;
};

}  // namespace tessaline::logreader
