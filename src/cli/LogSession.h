#pragma once
// The log window run without windows: the run's link behind a link component at the
// options' slave address, a console UI, and the log window model shown (its lists read).
// Used by list-logs and read-log.

#include <ostream>
#include <string>

#include "cli/ConsoleLink.h"
#include "cli/ConsoleUi.h"
#include "forms/StatusBar.h"
#include "linkui/TModbus.h"
#include "logreader/TLogdataForm.h"

namespace tessaline::cli {

// Exit statuses of list-logs and read-log: done; the file written although errors ended
// the readout; no device, no such list, or no file.
constexpr int kExitLogRead = 0;
constexpr int kExitLogIncomplete = 3;
constexpr int kExitLogNotRead = 2;

class LogSession {
public:
    LogSession(ConsoleLink& link, const LinkOptions& options);
    ~LogSession();

    // Checks that a device answers at the slave address and reads its lists. False, said
    // on the error stream, when none answers.
    bool open();

    logreader::TLogdataForm& window() { return *window_; }
    const std::vector<std::string>& listNames() const;
    // The record count of list `index`.
    std::uint64_t recordCount(unsigned index);
    void error(const std::string& text);
    // Held while writing to standard output, which may share its stream with the errors.
    std::mutex& errMutex() { return link_.errMutex(); }

private:
    ConsoleLink& link_;
    ConsoleUi ui_;
    forms::StatusBar bar_{"Modbus1"};
    TModbus modbus_;
    std::unique_ptr<logreader::TLogdataForm> window_;
};

}  // namespace tessaline::cli
