/*
 * Fetches Windows error messages as UTF-8 and converts UTF-8 to wide strings. Both functions
 * convert in two calls: the first measures, the second fills a string of exactly that size.
 */
#include "ini/Win32Text.h"

#include <windows.h>

namespace tessaline::ini {

std::string win32ErrorText(unsigned long code) {
    // The system allocates the message and stores its address here, so the pointer's own address
    // is passed and LocalFree has to release it.
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string result;
    if (length > 0) {
        const int size = WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), nullptr, 0,
                                             nullptr, nullptr);
        result.resize(static_cast<std::size_t>(size));
        WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), result.data(), size,
                            nullptr, nullptr);
    }
    LocalFree(text);
    // System messages usually end in a full stop and a line break, so "Access is denied.\r\n"
    // becomes "Access is denied".
    while (!result.empty() && (result.back() == '\n' || result.back() == '\r' ||
                               result.back() == ' ' || result.back() == '.'))
        result.pop_back();
    return result.empty() ? "System error " + std::to_string(code) : result;
}

std::wstring widen(const std::string& utf8) {
    // MultiByteToWideChar treats a length of zero as an error, so empty text is answered here.
    if (utf8.empty()) return {};
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
    return wide;
}

}  // namespace tessaline::ini
