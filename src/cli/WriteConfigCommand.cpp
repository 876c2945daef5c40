#include "cli/WriteConfigCommand.h"

#include <CLI/CLI.hpp>
#include <fstream>

#include "cli/CliRunner.h"
#include "cli/DeviceSession.h"
#include "cli/OptionParsers.h"
#include "device/Device.h"
#include "device/WriteDevice.h"
#include "editor/Presentation.h"
#include "files/ConfigurationReader.h"

namespace tessaline::cli {
namespace {

// The file into the editor, as "Load Config." puts it there; why not, or nothing.
std::optional<std::string> loadFile(forms::TDorvelForm& form, const std::string& file) {
    if (!std::ifstream(file)) return "cannot read " + file;
    const std::string model = device::CurrentDevice.model();
    const files::LoadOutcome outcome = files::LoadConfigurationFile(form, file, model, false);
    switch (outcome.result) {
        case files::LoadResult::Loaded:
            editor::UpdateValues(form);
            return std::nullopt;
        case files::LoadResult::NotForModel:
            return file + " is not valid for this model (" + model + ")";
        case files::LoadResult::InvalidTime:
            return file + ": " + outcome.message;
    }
    return std::nullopt;
}

void printSummary(const device::WriteReport& report, std::ostream& out) {
    out << "Parameters written: " << report.parametersWritten << '\n'
        << "Parameters failed: " << report.parametersFailed << '\n';
    if (!report.succeeded) out << "Runtime values: not read\n";
    out << DeviceSession::logFileLine(report.logFileName, report.parametersFailed) << '\n';
}

}  // namespace

std::string WriteConfigCommand::synopsis() const {
    return "  tessaline-cli write-config (--port COMn | --device PATH) [link options] --in FILE\n";
}

std::string WriteConfigCommand::usage() const {
    return "usage:\n" + synopsis() + linkOptionsUsage() +
           "Identifies the device, reads its configuration, loads the configuration file FILE\n"
           "(it must be for the device's model) and writes the whole configuration to the\n"
           "device, then reads its runtime values. Parameters that cannot be written are\n"
           "logged to WriteLog<date>-<time>.txt in the current directory and the write goes\n"
           "on. When the file changes the device's Modbus settings, the link follows them and\n"
           "the new link settings are printed.\n"
           "Exit status: 0 everything written, 3 written but some values failed, 2 nothing\n"
           "written or the write ended early (no device identified, another device, file\n"
           "refused, closing read failed), 1 port not opened, 64 usage error.\n";
}

void WriteConfigCommand::addOptions(CLI::App& command) {
    addLinkOptions(command, link_);
    addText(command, "--in", inFile_)->required();
}

std::optional<std::string> WriteConfigCommand::check(const CLI::App& command) {
    return checkLinkOptions(command);
}

int WriteConfigCommand::run(std::ostream& out, std::ostream& err) {
    ConsoleLink link(err);
    if (!link.open(link_)) return kExitNoPort;
    DeviceSession session(link, programFolder_);
    device::ReadReport read;
    if (!session.connectAndRead(read)) return kExitConfigNotWritten;
    {
        std::lock_guard lock(link.errMutex());
        out << DeviceSession::identityLine() << '\n';
        if (const auto refusal = loadFile(session.form(), inFile_)) {
            err << "tessaline-cli: " << *refusal << '\n';
            return kExitConfigNotWritten;
        }
    }
    const std::string linkBefore = link.settingsText();
    const device::WriteReport report = device::WriteDevice(session.form(), session.link());
    std::lock_guard lock(link.errMutex());
    if (!report.started) return kExitConfigNotWritten;
    printSummary(report, out);
    if (link.settingsText() != linkBefore)
        out << "Link settings now: " << link.settingsText() << '\n';
    if (!report.succeeded) return kExitConfigNotWritten;
    return report.parametersFailed == 0 ? kExitConfigWritten : kExitConfigPartlyWritten;
}

}  // namespace tessaline::cli
