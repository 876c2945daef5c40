#include "files/ConfigurationWriter.h"

#include <algorithm>
#include <cstdio>

#include "ini/AtomicFile.h"
#include "model/ConfigurationKeys.h"
#include "model/Device.h"
#include "model/LocalTime.h"
#include "model/RegisterEncoding.h"
#include "model/RegisterMap.h"

namespace tessaline::files {

using model::ConfigurationKey;
using model::ConfigurationSection;
using model::configurationSections;
using model::holds;
using model::InDefaultFile;
using model::SectionContext;
using model::sectionContext;

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::size_t kKeyWidth = 15;

// A header text typed by the user stays on its line: a line break in it would start a
// section of its own when the file is read back.
std::string oneLine(std::string text) {
    for (char& c : text) {
        if (c == '\r' || c == '\n' || c == '\0') c = ' ';
    }
    return text;
}

class Lines {
public:
    explicit Lines(std::string_view separator) : separator_(separator) {}

    void line(std::string_view text) {
        out_ += text;
        out_ += kLineEnd;
    }
    void key(std::string_view key, std::string_view value) {
        std::string padded(key);
        if (padded.size() < kKeyWidth) padded.append(kKeyWidth - padded.size(), ' ');
        line(padded + std::string(separator_) + std::string(value));
    }
    const std::string& text() const { return out_; }

private:
    std::string_view separator_;
    std::string out_;
};

// A default file holds no device's values, so nothing is left out of it for a read.
bool written(const model::ConfigurationValues& values, const ConfigurationKey& key,
             const WriteRequest& request) {
    if (request.defaultFile) return key.inDefaultFile == InDefaultFile::Stored;
    if (request.password == PasswordKey::LeftOut &&
        key.control == model::keptParameter(model::Kept::Password).control)
        return false;
    return !values.unread.contains(key.control);
}

// A configuration with values that a read could not fetch says so above its sections,
// naming them; their keys are left out, so that loading the file keeps what the editor
// holds for them instead of a 0 nobody chose. Readers skip the line as a comment.
void markIncomplete(Lines& out, const model::ConfigurationValues& values) {
    const std::vector<std::string> labels = unreadParameterLabels(values.unread);
    if (labels.empty()) return;
    std::string line(kIncompleteMark);
    for (std::size_t i = 0; i < labels.size(); ++i) line += (i == 0 ? " " : ", ") + labels[i];
    out.line(line);
}

void writeSection(Lines& out, const model::ConfigurationValues& values,
                  const ConfigurationSection& section, const WriteRequest& request) {
    bool headerWritten = false;
    for (const ConfigurationKey& key : section.keys) {
        if (!written(values, key, request)) continue;
        if (!headerWritten) out.line("[" + section.name + "]");
        headerWritten = true;
        out.key(key.key, values.valueOf(key.control).value_or(""));
    }
    if (headerWritten) out.line("");
}

}  // namespace

std::vector<std::string> unreadParameterLabels(const std::set<std::string>& unread) {
    std::vector<std::string> labels;
    for (const model::Parameter& p : model::parameterTable()) {
        if (!unread.contains(p.control)) continue;
        if (std::find(labels.begin(), labels.end(), p.label) == labels.end())
            labels.push_back(p.label);
    }
    return labels;
}

std::string fileDateText(std::chrono::system_clock::time_point time) {
    const std::tm local = model::localTime(time);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

std::string configurationText(const model::ConfigurationValues& values, const FileHeader& header,
                              const WriteRequest& request) {
    Lines out(request.separator);
    out.line("Company name: " + oneLine(request.companyName));
    out.line("Device location: " + oneLine(request.deviceLocation));
    out.line("Tool " + header.toolVersion);
    out.line("Date: " + fileDateText(header.date));
    if (!request.defaultFile) markIncomplete(out, values);
    if (!request.defaultFile && request.password == PasswordKey::LeftOut)
        out.line(kPasswordLeftOutMark);
    out.line("");

    out.line("[MODEL]");
    out.key("ID", request.modelId);
    out.key("SERIALNO", std::to_string(values.serialNumber));
    out.line("");

    const SectionContext context = sectionContext(values.variant, request.modelId);
    for (const ConfigurationSection& section : configurationSections()) {
        if (holds(section.condition, context)) {
            writeSection(out, values, section, request);
        }
    }
    return out.text();
}

bool writeConfigurationFile(const std::filesystem::path& file, const std::string& text,
                            std::string* error) {
    return ini::replaceFile(file, text, error);
}

}  // namespace tessaline::files
