/*
 * Builds the lines of a readout and the text and name of its file from the values passed in,
 * keeping no state. The seven digits and semicolon of recordLine are the form by which the chart
 * code recognises records. One tag from endTag serves both the closing line and the proposed file
 * name.
 */
#include "logreader/LogReadoutText.h"

#include <cstdio>

#include "model/LocalTime.h"

namespace tessaline::logreader {

namespace {

// A name shows at most this many characters of its 64-byte text.
constexpr std::size_t kListNameLength = 16;

// Adding 10000000 puts a 1 before the padded digits, and substr drops it: 42 becomes 10000042,
// then "0000042". Larger numbers lose their leading digits: 12345678 gives "2345678".
std::string lastSevenDigits(std::uint64_t n) {
    const std::string text = std::to_string(n % 10000000 + 10000000);
    return text.substr(1);
}

}  // namespace

const std::string kRuleLine(71, '=');
const std::string kNotSuccessfulLine = "Readout NOT successful!";

std::string readoutTimeText(std::chrono::system_clock::time_point moment) {
    const std::tm t = model::localTime(moment);
    char text[80];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.tm_year + 1900,
                  t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    return text;
}

std::string serialText(std::int64_t serial) {
    // A negative number is shown as 0; the cast would otherwise wrap it to a huge value and show
    // that value's last digits.
    return lastSevenDigits(static_cast<std::uint64_t>(serial < 0 ? 0 : serial));
}

std::string titleLine(const std::string& listName, const std::string& serial,
                      const std::string& time) {
    return "Readout of " + listName + " for s/n " + serial + " at " + time;
}

std::string countLine(std::uint64_t records) {
    return "There are " + std::to_string(records) + " records in this list.";
}

std::string recordLine(std::uint64_t n, const std::string& record) {
    return lastSevenDigits(n) + ";" + record;
}

std::string endTag(const std::string& listName, const std::string& serial,
                   const std::string& time) {
    return listName + " - " + serial + " - " + time;
}

std::string endLine(const std::string& tag) { return "End of readout: " + tag; }

// The same counter is reported as retries when the readout ran on and as errors when a limit ended
// it. A stop by the user is not `stopped` here; LogReadout adds stoppedLine for it.
std::vector<std::string> resultLines(bool stopped, int errors) {
    if (!stopped) return {"Total number of retries: " + std::to_string(errors)};
    return {"Total number of errors: " + std::to_string(errors) +
                " - errors forced termination of readout.",
            kNotSuccessfulLine};
}

std::string stoppedLine(std::uint64_t lastRecord, std::uint64_t recordCount) {
    return "Readout stopped by the user after record " + std::to_string(lastRecord) + " of " +
           std::to_string(recordCount) + ".";
}

std::string notSelectedLine(const std::string& listName, int tries) {
    return "The device did not select the list " + listName + " after " + std::to_string(tries) +
           " tries: nothing was read.";
}

std::string proposedFileName(const std::string& previous, const std::string& tag) {
    // The folder of the previous name is kept with its separator: "logs/old.csv" leads to "logs/"
    // and the new tag. A bare name gives no folder.
    const std::size_t slash = previous.find_last_of("/\\");
    std::string name = slash == std::string::npos ? "" : previous.substr(0, slash + 1);
    // The tag carries the device's list name: a separator or control character in it must
    // not lead the file into another folder or make it unusable.
    for (char c : tag) {
        // The time in the tag has colons, so "10:15:30" becomes "10-15-30". The cast keeps bytes
        // from 0x80 up, negative where char is signed, from counting as control characters.
        const bool unsafe =
            c == ':' || c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
        name += unsafe ? '-' : c;
    }
    return name + ".csv";
}

std::string listNameText(const std::string& text) {
    // Cutting comes before trimming, so blanks that end up last after the cut go too. A name of
    // blanks only becomes empty.
    std::string name = text.substr(0, kListNameLength);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return name;
}

std::string fileText(const std::vector<std::string>& lines) {
    std::string text;
    // The last line gets its line break too; no lines give an empty text.
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

}  // namespace tessaline::logreader
