#pragma once
// The link thread of one tessaline-cli run. System errors of the port (which the link's
// worker thread may report) are printed on the error stream under a lock that the rest of
// the run shares.

#include <mutex>
#include <ostream>

#include "cli/LinkOptions.h"
#include "link/TModThread.h"

namespace tessaline::cli {

class ConsoleLink {
public:
    explicit ConsoleLink(std::ostream& err);

    // Sets the link up from the options and opens the port; says so on the error stream
    // when it does not open.
    bool open(const LinkOptions& options);

    TModThread& thread() { return thread_; }
    std::ostream& err() { return err_; }
    std::mutex& errMutex() { return errMutex_; }

private:
    std::ostream& err_;
    std::mutex errMutex_;  // declared before the thread, so it outlives the worker
    TModThread thread_{nullptr};
};

}  // namespace tessaline::cli
