#pragma once
// The link thread of one tessaline-cli run, with the port setup dialog of the main window
// holding its settings: an operation that changes the device's Modbus settings moves the
// link through the dialog's setters, as in the window. System errors of the port (which
// the link's worker thread may report) are printed on the error stream under a lock that
// the rest of the run shares.

#include <mutex>
#include <ostream>
#include <string>

#include "cli/LinkOptions.h"
#include "link/TModThread.h"
#include "linkui/TModConfigForm.h"

namespace tessaline::cli {

class ConsoleLink {
public:
    explicit ConsoleLink(std::ostream& err);

    // Sets the link up from the options and opens the port; says so on the error stream
    // when it does not open.
    bool open(const LinkOptions& options);

    TModThread& thread() { return thread_; }
    TModConfigForm& portSetup() { return portSetup_; }
    // "9600,N,8,1 RTU, slave 1"
    std::string settingsText();
    std::ostream& err() { return err_; }
    std::mutex& errMutex() { return errMutex_; }

private:
    std::ostream& err_;
    std::mutex errMutex_;  // declared before the thread, so it outlives the worker
    TModThread thread_{nullptr};
    TModConfigForm portSetup_{&thread_};  // made while no port is open
};

}  // namespace tessaline::cli
