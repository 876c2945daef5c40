#pragma once
// A bus plan: which device of a bus gets which tag number, as a technician keeps it in a
// spreadsheet. ";"-separated text with the heading line "Address;Tag number" and one row
// per device ("2;4712"); empty lines are skipped, a field may stand in double quotes. The
// plan is checked whole before a batch starts: a column it does not know, an address that
// is no slave address or comes twice, or a tag number the device's register cannot hold
// refuses the plan, naming the line.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessaline::app {

// The column headings of a plan.
inline constexpr const char* kPlanAddressColumn = "Address";
inline constexpr const char* kPlanTagColumn = "Tag number";

struct BusPlanRow {
    std::uint8_t address = 0;
    std::string tag;  // decimal digits, as the tag number's edit takes them
};

struct BusPlan {
    std::vector<BusPlanRow> rows;  // in the order of the file

    // The plan's addresses in its order: the bus when no addresses are given.
    std::vector<std::uint8_t> addresses() const;
    // The row of the device at `address`, or nothing when the plan has none for it.
    const BusPlanRow* rowFor(std::uint8_t address) const;
};

// The plan in `text`; nothing, with `error` naming `file` and the line, when it is bad.
std::optional<BusPlan> parseBusPlan(std::string_view text, const std::string& file,
                                    std::string& error);
// The same read from a file.
std::optional<BusPlan> readBusPlan(const std::filesystem::path& file, std::string& error);

}  // namespace tessaline::app
