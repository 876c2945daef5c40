/*
 * Turns semicolon-separated text into rows of address and tag, or refuses it whole with one
 * message. The text is first split into numbered lines without the blank ones; the first line
 * fixes the order of the columns, and each later line is read against it. The first fault ends the
 * reading, and no partial plan is returned. Reading from a file only loads the text and hands it
 * to the same parser.
 */
#include "app/BusPlan.h"

#include <algorithm>
#include <map>

#include "ini/AtomicFile.h"
#include "link/AddressList.h"

namespace tessaline::app {

namespace {

// The tag number's edit takes seven digits; its register (three bytes) holds all of them.
constexpr std::size_t kTagDigits = 7;
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// Trims blanks first and then takes off one pair of quotes, so blanks inside the quotes stay. The
// carriage return counts as a blank, which lets lines ending in CR LF through.
std::string cleaned(std::string_view field) {
    const std::size_t first = field.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    field = field.substr(first, field.find_last_not_of(" \t\r") - first + 1);
    // A lone quote is both front and back of its field; without the size test the length below
    // would wrap around.
    if (field.size() >= 2 && field.front() == '"' && field.back() == '"')
        field = field.substr(1, field.size() - 2);
    return std::string(field);
}

// Splits at every semicolon, even one between quotes. The result has at least one field, and a
// trailing semicolon adds an empty one: "2;" gives "2" and "".
std::vector<std::string> fieldsOf(std::string_view line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = line.find(';', start);
        // On the last field `end` is npos, and substr cuts the oversized count at the end of the
        // line.
        fields.push_back(cleaned(line.substr(start, end - start)));
        if (end == std::string_view::npos) return fields;
        start = end + 1;
    }
}

bool allDigits(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The lines of the text, numbered from 1, the empty ones left out.
std::vector<std::pair<int, std::string_view>> linesOf(std::string_view text) {
    // Left in place, the mark would become part of the first heading, which would then be refused
    // as unknown.
    if (text.starts_with(kUtf8Mark)) text.remove_prefix(kUtf8Mark.size());
    std::vector<std::pair<int, std::string_view>> lines;
    int number = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        // Counted before blank lines are dropped, so messages give the line number an editor
        // shows.
        ++number;
        const std::string_view line = text.substr(start, end - start);
        if (!cleaned(line).empty()) lines.emplace_back(number, line);
        start = end + 1;
    }
    return lines;
}

// Reads one text: the columns and the addresses seen build up in the members, so each text needs a
// new reader.
class PlanReader {
public:
    PlanReader(const std::string& file, std::string& error) : file_(file), error_(error) {}

    std::optional<BusPlan> read(std::string_view text) {
        const auto lines = linesOf(text);
        if (lines.empty())
            return fail(0, "it is empty (a heading \"Address;Tag number\" is needed)");
        if (!readHeading(lines.front())) return std::nullopt;
        BusPlan plan;
        for (std::size_t i = 1; i < lines.size(); ++i) {
            const auto row = readRow(lines[i]);
            if (!row) return std::nullopt;
            plan.rows.push_back(*row);
        }
        if (plan.rows.empty()) return fail(lines.front().first, "no device follows the heading");
        return plan;
    }

private:
    std::nullopt_t fail(int line, const std::string& why) {
        error_ = file_ + (line > 0 ? " line " + std::to_string(line) : "") + ": " + why;
        return std::nullopt;
    }

    // Once this returns true, columns_ holds exactly the two known names, in either order.
    bool readHeading(const std::pair<int, std::string_view>& line) {
        columns_ = fieldsOf(line.second);
        for (const std::string& column : columns_) {
            if (column != kPlanAddressColumn && column != kPlanTagColumn) {
                fail(line.first, "unknown column \"" + column +
                                     "\" (the columns are \"Address\" and \"Tag number\")");
                return false;
            }
            if (std::count(columns_.begin(), columns_.end(), column) > 1) {
                fail(line.first, "the column \"" + column + "\" is given twice");
                return false;
            }
        }
        for (const char* needed : {kPlanAddressColumn, kPlanTagColumn}) {
            if (std::find(columns_.begin(), columns_.end(), needed) == columns_.end()) {
                fail(line.first, std::string("the column \"") + needed + "\" is missing");
                return false;
            }
        }
        return true;
    }

    std::optional<BusPlanRow> readRow(const std::pair<int, std::string_view>& line) {
        const std::vector<std::string> fields = fieldsOf(line.second);
        if (fields.size() != columns_.size()) {
            return fail(line.first, std::to_string(fields.size()) + " fields for " +
                                        std::to_string(columns_.size()) + " columns");
        }
        std::string address;
        BusPlanRow row;
        // The heading decides where a field goes: under "Tag number;Address" the row "4712;2"
        // gives address 2 and tag 4712.
        for (std::size_t i = 0; i < fields.size(); ++i)
            (columns_[i] == kPlanAddressColumn ? address : row.tag) = fields[i];
        const modbus::AddressList list = modbus::parseAddressList(address);
        // The digits test refuses a text such as "2-5" or "2,3" whatever the list parser makes of
        // it; beyond that, exactly one address must come out.
        if (!allDigits(address) || list.addresses.size() != 1) {
            return fail(line.first, "\"" + address + "\" is no slave address (" +
                                        std::to_string(modbus::kLowestSlaveAddress) + " to " +
                                        std::to_string(modbus::kHighestSlaveAddress) + ")");
        }
        row.address = list.addresses.front();
        if (const auto earlier = seen_.find(row.address); earlier != seen_.end()) {
            return fail(line.first, "address " + address + " is given twice (also line " +
                                        std::to_string(earlier->second) + ")");
        }
        // The length is tested, not the value, so "0004712" passes with its zeros kept and
        // "00004712" is refused. Seven digits reach 9999999, below the 16777215 that three bytes
        // hold.
        if (!allDigits(row.tag) || row.tag.size() > kTagDigits) {
            return fail(line.first, "the tag number \"" + row.tag +
                                        "\" does not fit (up to 7 digits, 0 to 9999999)");
        }
        seen_[row.address] = line.first;
        return row;
    }

    const std::string& file_;
    std::string& error_;
    std::vector<std::string> columns_;
    // Address to the line that gave it, for the message about a repeated address.
    std::map<std::uint8_t, int> seen_;
};

}  // namespace

std::vector<std::uint8_t> BusPlan::addresses() const {
    std::vector<std::uint8_t> list;
    for (const BusPlanRow& row : rows) list.push_back(row.address);
    return list;
}

// The pointer leads into `rows` and is valid only until that vector changes or the plan is
// destroyed. In a parsed plan addresses are unique, so the first match is the only one.
const BusPlanRow* BusPlan::rowFor(std::uint8_t address) const {
    const auto found = std::find_if(rows.begin(), rows.end(), [address](const BusPlanRow& row) {
        return row.address == address;
    });
    return found == rows.end() ? nullptr : &*found;
}

std::optional<BusPlan> parseBusPlan(std::string_view text, const std::string& file,
                                    std::string& error) {
    return PlanReader(file, error).read(text);
}

std::optional<BusPlan> readBusPlan(const std::filesystem::path& file, std::string& error) {
    std::string text;
    std::string why;
    if (ini::readWholeFile(file, text, &why) != ini::ReadStatus::Ok) {
        error = "cannot read " + file.string() + (why.empty() ? "" : ": " + why);
        return std::nullopt;
    }
    return parseBusPlan(text, file.string(), error);
}

}  // namespace tessaline::app
