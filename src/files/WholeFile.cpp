#include "files/WholeFile.h"

#include <algorithm>

#include "files/ConfigurationSnapshot.h"
#include "files/ConfigurationWriter.h"
#include "ini/AtomicFile.h"
#include "ini/IniFile.h"
#include "model/ConfigurationKeys.h"
#include "model/ModelCatalogue.h"
#include "model/RegisterMap.h"

namespace tessaline::files {

namespace {

bool marksIncomplete(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        if (line.starts_with('[')) return false;  // the header lines are over
        if (line.starts_with(kIncompleteMark)) return true;
        start = end + 1;
    }
    return false;
}

// A default file leaves out the whole Modbus page and the texts of one device.
bool isDefaultFile(const ini::IniFile& file) {
    if (file.hasSection("COMMUNICATION")) return false;
    for (const model::ConfigurationKey& key : model::configurationSection("OTHERS").keys) {
        if (key.inDefaultFile != model::InDefaultFile::Stored && file.value("OTHERS", key.key))
            return false;
    }
    return true;
}

std::string labelOf(const model::ConfigurationSection& section,
                    const model::ConfigurationKey& key) {
    if (const model::Parameter* p = model::findParameterByControl(key.control)) return p->label;
    return "[" + section.name + "] " + key.key;
}

std::vector<std::string> missingParameters(std::string_view text) {
    const ini::IniFile file = ini::IniFile::parse(text);
    const std::string modelId = file.valueOr("MODEL", "ID", "");
    if (modelId.empty()) return {};  // no model's file at all: its reader says so
    const char variant = model::variantOfModelName(modelOfId(modelId));
    const model::SectionContext context =
        model::sectionContext(variant != 0 ? std::string(1, variant) : std::string(), modelId);
    const bool defaultFile = isDefaultFile(file);
    std::vector<std::string> missing;
    for (const model::ConfigurationSection& section : model::configurationSections()) {
        if (!model::holds(section.condition, context)) continue;
        if (section.readOnlyWhenPresent && !file.hasSection(section.name)) continue;
        for (const model::ConfigurationKey& key : section.keys) {
            if (defaultFile && key.inDefaultFile != model::InDefaultFile::Stored) continue;
            if (file.value(section.name, key.key)) continue;
            const std::string label = labelOf(section, key);
            if (std::find(missing.begin(), missing.end(), label) == missing.end())
                missing.push_back(label);
        }
    }
    return missing;
}

std::string lastLine(std::string_view text) {
    const std::size_t end = text.rfind('\n');
    return std::string(end == std::string_view::npos ? text : text.substr(end + 1));
}

}  // namespace

std::optional<FileShortage> fileShortage(std::string_view text) {
    FileShortage shortage;
    if (!text.empty() && text.back() != '\n') shortage.cutLine = lastLine(text);
    if (!marksIncomplete(text)) shortage.missing = missingParameters(text);
    if (shortage.cutLine.empty() && shortage.missing.empty()) return std::nullopt;
    return shortage;
}

std::string shortageText(const std::filesystem::path& file, const FileShortage& shortage) {
    std::string text;
    if (!shortage.cutLine.empty()) {
        text = file.string() + " is cut short: its last line \"" + shortage.cutLine +
               "\" has no line end";
    }
    if (!shortage.missing.empty()) {
        text += text.empty() ? file.string() : "; it";
        text += " lacks parameters of its model:";
        for (std::size_t i = 0; i < shortage.missing.size(); ++i)
            text += (i == 0 ? " " : ", ") + shortage.missing[i];
    }
    return text;
}

std::optional<std::string> refusalToWrite(const std::filesystem::path& file,
                                          std::string_view text) {
    const std::optional<FileShortage> shortage = fileShortage(text);
    if (!shortage) return std::nullopt;
    return shortageText(file, *shortage);
}

std::optional<std::string> refusalToWrite(const std::filesystem::path& file) {
    std::string text;
    if (ini::readWholeFile(file, text, nullptr) != ini::ReadStatus::Ok) return std::nullopt;
    return refusalToWrite(file, text);
}

}  // namespace tessaline::files
