#pragma once
// Texts across the Win32 API (Windows only): the system's message for an error code, and
// UTF-8 paths and names as the wide strings that the API takes.

#include <string>

namespace tessaline::ini {

// The system's text for a GetLastError() code, in UTF-8, without the trailing full stop.
std::string win32ErrorText(unsigned long code);
std::wstring widen(const std::string& utf8);

}  // namespace tessaline::ini
