// INI text: any bytes parse, a written file reads back with the same sections and keys,
// and setting a key changes that key and nothing else.
//
// Input: three chunks (section, key, value for setValue), then the file's text.

#include "FuzzInput.h"
#include "ini/IniFile.h"

using tessaline::fuzz::FuzzInput;
using tessaline::fuzz::require;
using tessaline::ini::IniFile;

namespace {

std::string text(const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

bool sameStructure(const IniFile& a, const IniFile& b) {
    if (a.sectionNames() != b.sectionNames()) return false;
    for (const std::string& name : a.sectionNames()) {
        if (a.entries(name) != b.entries(name)) return false;
    }
    return true;
}

// Every section but the one named `except` holds what it held.
bool othersUnchanged(const IniFile& before, const IniFile& after, const std::string& except) {
    for (const std::string& name : before.sectionNames()) {
        if (IniFile::parse("[" + name + "]").hasSection(except)) continue;
        if (before.entries(name) != after.entries(name)) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const std::string section = text(input.chunk());
    const std::string key = text(input.chunk());
    const std::string value = text(input.chunk());
    const IniFile original = IniFile::parse(input.rest());

    const std::string written = original.text();
    const IniFile reread = IniFile::parse(written);
    require(reread.text() == written);
    require(sameStructure(original, reread));

    IniFile changed = original;
    if (changed.setValue(section, key, value)) {
        const IniFile after = IniFile::parse(changed.text());
        const auto stored = after.value(section, key);
        require(stored && *stored == changed.value(section, key));
        require(othersUnchanged(original, after, section));
    } else {
        require(changed.text() == written);
    }
    return 0;
}
