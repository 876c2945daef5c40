// windows.h comes first: shellapi.h builds on its types.
#include <windows.h>
//
#include <shellapi.h>

#include "cli/OpenBrowser.h"

namespace tessaline::cli {

bool openBrowser(const std::string& address) {
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteA(nullptr, "open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    return result > 32;
}

}  // namespace tessaline::cli
