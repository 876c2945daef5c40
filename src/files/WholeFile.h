#pragma once
// Whether a configuration file is whole enough to be written to a device. A file is cut
// short when its last line has no line end (a copy or a transfer broke off inside a value:
// "KFACTOR =25" for "=250000"), and it is short of values when it lacks keys of the
// sections its model holds. Either is refused before anything goes to a device. What a
// file may lack and still be whole: a file saved after an incomplete read says so in its
// header and leaves the unread values out (they are not written); a default file holds no
// Modbus page and no device texts; a file of an earlier version lacks the sections that
// version did not have yet.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessaline::files {

struct FileShortage {
    std::string cutLine;               // the last line, when it has no line end
    std::vector<std::string> missing;  // the parameters the file lacks, by their labels
};

// What the file's text lacks; nothing when it is whole. A text without a model id is left
// to the reader, which refuses it as no file of the model.
std::optional<FileShortage> fileShortage(std::string_view text);

// "fleet.cvc is cut short: its last line "KFACTOR        =25" has no line end" or
// "fleet.cvc lacks parameters of its model: Total - K-Factor, Flowrate - Pulses".
std::string shortageText(const std::filesystem::path& file, const FileShortage& shortage);

// The two together: why `text`, read from `file`, must not be written; nothing when it may.
std::optional<std::string> refusalToWrite(const std::filesystem::path& file, std::string_view text);
// The same for a file on disk; a file that cannot be read is left to its reader.
std::optional<std::string> refusalToWrite(const std::filesystem::path& file);

}  // namespace tessaline::files
