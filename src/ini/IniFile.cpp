/*
 * Turns INI text into lines grouped by section, looks values up in them and writes them back.
 * Parsing stores a line's raw text beside its trimmed key and value: lookups read the trimmed
 * parts, while text() writes only the raw ones, so an edit has to change both. Lines ahead of the
 * first header go to a preamble that lookups do not search. An update of a file on disk runs load,
 * change and save in that order and stops if the load fails.
 */
#include "ini/IniFile.h"

#include <algorithm>

#include "ini/AtomicFile.h"

namespace tessaline::ini {

namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

std::string_view trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

// Folds ASCII letters only, whatever the locale; the bytes of other UTF-8 letters must match
// exactly.
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return lower(x) == lower(y); });
}

// The views point into `text`, which must outlive them. A final line end adds no empty line:
// "a\r\n\r\nb\r\n" gives "a", "" and "b". A CR elsewhere than at the end of a line stays in it.
std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// The name of a "[name]" header line, or nullopt.
std::optional<std::string_view> headerName(std::string_view line) {
    const std::string_view trimmed = trim(line);
    if (trimmed.empty() || trimmed.front() != '[') return std::nullopt;
    // In "[Main]" the bracket is at 5, so 4 characters are taken. Without a closing bracket the
    // count is still huge and substr stops at the end, so "[Main" names Main too. Text behind the
    // bracket is left out of the name but stays in the raw header.
    return trim(trimmed.substr(1, trimmed.find(']') - 1));
}

bool hasAny(std::string_view text, std::string_view characters) {
    return text.find_first_of(characters) != std::string_view::npos;
}

// The explicit length keeps the NUL in the set; a view made from the bare literal would end before
// it.
constexpr std::string_view kLineBreaks("\r\n\0", 3);

bool validSection(std::string_view name) {
    return !trim(name).empty() && !hasAny(name, kLineBreaks) && !hasAny(name, "]");
}

// Parsing and setValue share this test, so a key that setValue accepts is read back as a key, and
// a line such as ";a=1" stays a comment.
bool validKey(std::string_view key) {
    const std::string_view trimmed = trim(key);
    return !trimmed.empty() && !hasAny(key, kLineBreaks) && !hasAny(key, "=") &&
           trimmed.front() != '[' && trimmed.front() != ';';
}

}  // namespace

IniFile IniFile::parse(std::string_view text) {
    IniFile ini;
    // The byte-order mark is written back as it was read: dropped, a second mark behind
    // it would become the file's own on the next read and change what its first line is.
    ini.byteOrderMark_ = text.substr(0, kUtf8Bom.size()) == kUtf8Bom;
    if (ini.byteOrderMark_) text.remove_prefix(kUtf8Bom.size());
    for (std::string_view line : splitLines(text)) {
        if (const auto name = headerName(line)) {
            ini.sections_.push_back({std::string(line), std::string(*name), {}});
            continue;
        }
        if (ini.sections_.empty()) {
            ini.preamble_.emplace_back(line);
            continue;
        }
        Line entry;
        entry.raw = line;
        // The first "=" splits the line, so "a=b=c" has the key "a" and the value "b=c".
        const std::size_t equals = line.find('=');
        if (equals != std::string_view::npos && validKey(line.substr(0, equals))) {
            entry.isEntry = true;
            entry.key = trim(line.substr(0, equals));
            entry.value = trim(line.substr(equals + 1));
        }
        ini.sections_.back().lines.push_back(std::move(entry));
    }
    return ini;
}

std::optional<IniFile> IniFile::load(const std::filesystem::path& path, std::string* error) {
    std::string text;
    switch (readWholeFile(path, text, error)) {
        case ReadStatus::Ok:
            return parse(text);
        case ReadStatus::Missing:
            return IniFile{};
        case ReadStatus::Failed:
            break;
    }
    return std::nullopt;
}

bool IniFile::update(const std::filesystem::path& path, const std::function<void(IniFile&)>& change,
                     std::string* error) {
    auto ini = load(path, error);
    if (!ini) return false;
    change(*ini);
    return ini->save(path, error);
}

const IniFile::Section* IniFile::findSection(std::string_view name) const {
    const auto it = std::find_if(sections_.begin(), sections_.end(),
                                 [&](const Section& s) { return equalNoCase(s.name, trim(name)); });
    return it == sections_.end() ? nullptr : &*it;
}

IniFile::Section* IniFile::findSection(std::string_view name) {
    // as_const selects the const overload; without it this function would call itself forever.
    // Casting const away is sound because the object here is not const.
    return const_cast<Section*>(std::as_const(*this).findSection(name));
}

std::optional<std::string> IniFile::value(std::string_view section, std::string_view key) const {
    const Section* s = findSection(section);
    if (!s) return std::nullopt;
    for (const Line& line : s->lines) {
        if (line.isEntry && equalNoCase(line.key, trim(key))) return line.value;
    }
    return std::nullopt;
}

std::string IniFile::valueOr(std::string_view section, std::string_view key,
                             std::string_view fallback) const {
    return value(section, key).value_or(std::string(fallback));
}

bool IniFile::hasSection(std::string_view section) const { return findSection(section); }

std::vector<std::string> IniFile::sectionNames() const {
    std::vector<std::string> names;
    for (const Section& s : sections_) names.push_back(s.name);
    return names;
}

std::vector<std::pair<std::string, std::string>> IniFile::entries(std::string_view section) const {
    std::vector<std::pair<std::string, std::string>> found;
    if (const Section* s = findSection(section)) {
        for (const Line& line : s->lines) {
            if (line.isEntry) found.emplace_back(line.key, line.value);
        }
    }
    return found;
}

bool IniFile::setValue(std::string_view section, std::string_view key, std::string_view value) {
    // All checks come before appendSection, so a refused key or value leaves no empty section
    // behind.
    if (!validSection(section) || !validKey(key) || hasAny(value, kLineBreaks)) return false;
    Section* s = findSection(section);
    if (!s) {
        s = &appendSection(std::string(trim(section)));
    }
    const std::string trimmedValue(trim(value));
    auto lastEntry = s->lines.end();
    for (auto it = s->lines.begin(); it != s->lines.end(); ++it) {
        if (!it->isEntry) continue;
        if (equalNoCase(it->key, trim(key))) {
            it->value = trimmedValue;
            // The key keeps the spelling it has in the file, but blanks around it and the "=" go:
            // setting "port" to 2 turns " Port = 1" into "Port=2".
            it->raw = it->key + "=" + trimmedValue;
            return true;
        }
        lastEntry = it;
    }
    const std::string name(trim(key));
    // Placing the key right behind the last entry leaves trailing comments and blank lines below
    // it: with "a=1", "" and "; note" it goes in at index 1. A section without entries takes it
    // directly under the header.
    const auto at = lastEntry == s->lines.end() ? s->lines.begin() : lastEntry + 1;
    s->lines.insert(at, Line{name + "=" + trimmedValue, true, name, trimmedValue});
    return true;
}

bool IniFile::removeKey(std::string_view section, std::string_view key) {
    Section* s = findSection(section);
    if (!s) return false;
    const auto it = std::find_if(s->lines.begin(), s->lines.end(), [&](const Line& line) {
        return line.isEntry && equalNoCase(line.key, trim(key));
    });
    if (it == s->lines.end()) return false;
    // Only the first match goes; a later duplicate of the key then becomes the one that value()
    // finds.
    s->lines.erase(it);
    return true;
}

IniFile::Section& IniFile::appendSection(const std::string& name) {
    // A blank line keeps the new section apart from what was last in the file.
    std::vector<Line>* lastLines = sections_.empty() ? nullptr : &sections_.back().lines;
    const std::string* last = nullptr;
    if (lastLines) {
        // A section without lines ends in its own header, which then counts as the last line.
        last = lastLines->empty() ? &sections_.back().header : &lastLines->back().raw;
    } else if (!preamble_.empty()) {
        last = &preamble_.back();
    }
    // A file that already ends in a blank line gets no second one.
    if (last && !trim(*last).empty()) {
        if (lastLines) {
            lastLines->push_back({});
        } else {
            preamble_.emplace_back();
        }
    }
    // Growing the vector may move all sections, so pointers from findSection, and lastLines above,
    // must not be used after this.
    sections_.push_back({"[" + name + "]", name, {}});
    return sections_.back();
}

// Each line gets CR LF, so text read with bare LF ends is converted, and a last line without an
// end gains one.
std::string IniFile::text() const {
    std::string out(byteOrderMark_ ? kUtf8Bom : std::string_view());
    const auto add = [&out](const std::string& line) { out += line + "\r\n"; };
    for (const std::string& line : preamble_) add(line);
    for (const Section& s : sections_) {
        add(s.header);
        for (const Line& line : s.lines) add(line.raw);
    }
    return out;
}

bool IniFile::save(const std::filesystem::path& path, std::string* error) const {
    return replaceFile(path, text(), error);
}

}  // namespace tessaline::ini
