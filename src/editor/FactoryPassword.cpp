#include "editor/FactoryPassword.h"

#include <algorithm>

#include "ini/IniFile.h"

namespace tessaline::editor {

namespace {

bool isPassword(const std::string& text) {
    return !text.empty() && text.size() <= 4 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::string factoryPassword(const std::filesystem::path& settingsFile) {
    if (settingsFile.empty()) return kDefaultFactoryPassword;
    const auto settings = ini::IniFile::load(settingsFile);
    if (!settings) return kDefaultFactoryPassword;
    const auto password = settings->value(kFactorySection, kFactoryPasswordKey);
    return password && isPassword(*password) ? *password : kDefaultFactoryPassword;
}

}  // namespace tessaline::editor
