#pragma once
// INI text: "[Section]" headers and "key=value" lines. Section and key names match
// without regard to case, blanks around keys and values are ignored, and lines before the
// first section are ignored; the first of two equal sections or keys wins. Every line is
// kept as it stands, so a file updated in place keeps the sections, keys, comments and
// blank lines of its other owners. Text is written with CR LF line ends.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tessaline::ini {

class IniFile {
public:
    // Pure parser: any text gives a structure (a line that is no header or key is kept
    // as it is and otherwise ignored).
    static IniFile parse(std::string_view text);

    // A missing file reads as empty; nullopt (with `error`) when the file exists but
    // cannot be read, so that nothing is saved over a file that was never read.
    static std::optional<IniFile> load(const std::filesystem::path& path,
                                       std::string* error = nullptr);

    // Loads the file, applies `change` and saves it atomically. False, with the file
    // untouched, when it cannot be read or saved.
    static bool update(const std::filesystem::path& path,
                       const std::function<void(IniFile&)>& change, std::string* error = nullptr);

    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    std::string valueOr(std::string_view section, std::string_view key,
                        std::string_view fallback) const;
    bool hasSection(std::string_view section) const;
    // Section names as written, in file order.
    std::vector<std::string> sectionNames() const;
    // The keys and values of a section, in file order (names as written).
    std::vector<std::pair<std::string, std::string>> entries(std::string_view section) const;

    // Sets a key, in place when it exists, else as the section's last key, else in a new
    // section at the end. False, changing nothing, for a name or value that would break
    // the file's lines: a line break or NUL anywhere, an empty name, "]" in a section
    // name, "=" in a key or a key starting with "[" or ";". Blanks around the value are
    // not kept (they are ignored on reading).
    bool setValue(std::string_view section, std::string_view key, std::string_view value);
    // Removes a key; false when there was none.
    bool removeKey(std::string_view section, std::string_view key);

    // The whole text, each line ending with CR LF, after the UTF-8 byte-order mark when
    // the parsed text began with one.
    std::string text() const;
    // Writes text() atomically (see replaceFile).
    bool save(const std::filesystem::path& path, std::string* error = nullptr) const;

private:
    struct Line {
        std::string raw;
        bool isEntry = false;
        std::string key;  // trimmed, as written
        std::string value;
    };
    struct Section {
        std::string header;  // the raw header line
        std::string name;    // trimmed, as written
        std::vector<Line> lines;
    };

    const Section* findSection(std::string_view name) const;
    Section* findSection(std::string_view name);
    Section& appendSection(const std::string& name);

    bool byteOrderMark_ = false;  // the text began with a UTF-8 byte-order mark
    std::vector<std::string> preamble_;
    std::vector<Section> sections_;
};

}  // namespace tessaline::ini
