#include "files/Backups.h"

#include <algorithm>
#include <charconv>

#include "device/OperationLog.h"
#include "files/ConfigurationSnapshot.h"
#include "ini/AtomicFile.h"
#include "ini/IniFile.h"
#include "model/Device.h"
#include "model/RegisterEncoding.h"

namespace tessaline::files {

namespace {

constexpr std::string_view kExtension = ".cvc";
constexpr std::size_t kStampLength = 15;  // yyyyMMdd-HHmmss
// The serial number in a name has at least seven digits (zeros in front) and at most the
// ten of a 32-bit number. Names written before whole serial numbers were used hold only
// the last seven digits.
constexpr std::size_t kShortSerialLength = 7;
constexpr std::size_t kLongestSerialLength = 10;
constexpr std::uint64_t kShortSerialRange = 10000000;

std::string stampOf(std::chrono::system_clock::time_point now) {
    const std::string name = device::logFileName("", now);  // "yyyyMMdd-HHnnss.txt"
    return name.substr(0, kStampLength);
}

bool allDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "20240131-142503" -> "2024-01-31 14:25:03"; nothing when it is no stamp.
std::optional<std::string> stampText(std::string_view stamp) {
    if (stamp.size() != kStampLength || stamp[8] != '-' || !allDigits(stamp.substr(0, 8)) ||
        !allDigits(stamp.substr(9)))
        return std::nullopt;
    const auto s = [&](std::size_t at, std::size_t n) { return std::string(stamp.substr(at, n)); };
    return s(0, 4) + "-" + s(4, 2) + "-" + s(6, 2) + " " + s(9, 2) + ":" + s(11, 2) + ":" +
           s(13, 2);
}

// model id "_" serial "_" stamp ["-" n] ".cvc"
std::optional<BackupFile> parseName(const std::filesystem::path& path) {
    std::string name = path.filename().string();
    if (!name.ends_with(kExtension)) return std::nullopt;
    name.resize(name.size() - kExtension.size());
    const std::size_t stampAt = name.rfind('_');
    if (stampAt == std::string::npos || stampAt == 0) return std::nullopt;
    const auto time = stampText(std::string_view(name).substr(stampAt + 1, kStampLength));
    const std::size_t serialAt = name.rfind('_', stampAt - 1);
    if (!time || serialAt == std::string::npos || serialAt == 0) return std::nullopt;
    const std::string serial = name.substr(serialAt + 1, stampAt - serialAt - 1);
    const auto value = model::parseDecimal(serial);
    if (serial.size() < kShortSerialLength || serial.size() > kLongestSerialLength ||
        !allDigits(serial) || !value || *value > UINT32_MAX)
        return std::nullopt;
    return BackupFile{path, name.substr(0, serialAt), static_cast<std::uint32_t>(*value), *time};
}

// A name with seven digits may be an older one that kept only the last seven digits of a
// longer serial number; the file itself records the whole number under "SERIALNO" (as the
// device's signed 32-bit value).
void takeRecordedSerial(BackupFile& file) {
    const auto ini = ini::IniFile::load(file.path);
    const auto text = ini ? ini->value("MODEL", "SERIALNO") : std::nullopt;
    if (!text || text->empty()) return;
    const bool negative = text->front() == '-';
    const auto magnitude = model::parseDecimal(std::string_view(*text).substr(negative ? 1 : 0));
    if (!magnitude || *magnitude > UINT32_MAX) return;
    const auto whole = static_cast<std::uint32_t>(negative ? 0 - *magnitude : *magnitude);
    if (whole % kShortSerialRange == file.serialNumber) file.serialNumber = whole;
}

}  // namespace

std::string backupSerialText(std::uint32_t serial) {
    const std::string digits = std::to_string(serial);
    return std::string(kShortSerialLength - std::min(digits.size(), kShortSerialLength), '0') +
           digits;
}

std::filesystem::path backupFolder(const std::filesystem::path& settingsFile) {
    return settingsFile.parent_path() / "backups";
}

std::optional<std::filesystem::path> saveBackup(const std::filesystem::path& folder,
                                                const model::ConfigurationSnapshot& snapshot,
                                                std::chrono::system_clock::time_point now,
                                                std::string& error) {
    std::error_code code;
    std::filesystem::create_directories(folder, code);
    if (code) {
        error = "cannot make the folder " + folder.string() + ": " + code.message();
        return std::nullopt;
    }
    const std::string stem =
        snapshot.values.modelId + "_" +
        backupSerialText(static_cast<std::uint32_t>(snapshot.values.serialNumber)) + "_" +
        stampOf(now);
    std::filesystem::path path = folder / (stem + std::string(kExtension));
    for (int n = 2; std::filesystem::exists(path, code); ++n)
        path = folder / (stem + "-" + std::to_string(n) + std::string(kExtension));
    if (!ini::replaceFile(path, snapshotText(snapshot), &error)) return std::nullopt;
    return path;
}

std::vector<BackupFile> listBackups(const std::filesystem::path& folder,
                                    std::optional<std::uint32_t> serialNumber,
                                    const std::string& modelId) {
    std::vector<BackupFile> found;
    std::error_code code;
    for (const auto& entry : std::filesystem::directory_iterator(folder, code)) {
        if (!entry.is_regular_file(code)) continue;
        std::optional<BackupFile> file = parseName(entry.path());
        if (!file) continue;
        if (file->serialNumber < kShortSerialRange) takeRecordedSerial(*file);
        if (serialNumber && file->serialNumber != *serialNumber) continue;
        if (!modelId.empty() && file->modelId != modelId) continue;
        found.push_back(std::move(*file));
    }
    // Names of one device sort by time; "-2" after the plain name of the same second.
    std::sort(found.begin(), found.end(), [](const BackupFile& a, const BackupFile& b) {
        if (a.timeText != b.timeText) return a.timeText > b.timeText;
        return a.path.filename().string().size() > b.path.filename().string().size() ||
               (a.path.filename().string().size() == b.path.filename().string().size() &&
                a.path.filename() > b.path.filename());
    });
    return found;
}

}  // namespace tessaline::files
