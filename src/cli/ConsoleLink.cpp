#include "cli/ConsoleLink.h"

namespace tessaline::cli {

ConsoleLink::ConsoleLink(std::ostream& err) : err_(err) {
    thread_.SetSystemErrorHandler([this](const std::string& text, const std::string& caption) {
        std::lock_guard lock(errMutex_);
        err_ << "tessaline-cli: " << caption << ": " << text << '\n';
    });
}

bool ConsoleLink::open(const LinkOptions& options) { return openLink(thread_, options, err_); }

}  // namespace tessaline::cli
