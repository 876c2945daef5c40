/*
 * Compares two configurations parameter by parameter and turns the outcome into the exit status.
 * The number of file arguments picks the path: with two, compareFiles() works offline on a console
 * UI and a device derived from the first file; with one, the base class's run is used, and act()
 * sets the file against the configuration last read into the session's window. On both paths each
 * side has its own scratch editor, and printChanges() prints the result.
 */
#include "cli/DiffCommand.h"

#include <CLI/CLI.hpp>
#include <mutex>

#include "app/ConfigurationCompare.h"
#include "cli/ConsoleSession.h"
#include "cli/ConsoleUi.h"
#include "model/Device.h"

namespace tessaline::cli {

namespace {

// An empty list prints nothing and gives 0; three changes print three lines and give 1.
int printChanges(const std::vector<app::ChangedParameter>& changes, std::ostream& out) {
    for (const app::ChangedParameter& change : changes) out << app::changeLine(change) << '\n';
    return changes.empty() ? kExitSame : kExitDifferent;
}

}  // namespace

std::string DiffCommand::synopsis() const {
    return SessionCommand::synopsis() + "  tessaline-cli diff FILE1 FILE2\n";
}

std::string DiffCommand::description() const {
    return "Prints the parameters whose values differ between the device and the configuration\n"
           "file FILE (\"label: device -> file\"), or, without a device, between FILE1 and\n"
           "FILE2 of the same model (\"label: FILE1 -> FILE2\"), each value as the window\n"
           "shows it.\n";
}

std::string DiffCommand::exitStatuses() const {
    return "Exit status: 0 the same, 1 different, 2 trouble (no port, no device identified, a\n"
           "file that cannot be read or is for another model), 64 usage error.\n";
}

void DiffCommand::addOwnOptions(CLI::App& command) {
    command.add_option("files", files_)->expected(1, 2);
}

std::optional<std::string> DiffCommand::check(const CLI::App& command) {
    if (files_.size() == 2) {
        if (command.count("--port") + command.count("--device") > 0)
            return "two files are compared without a device";
        return std::nullopt;
    }
    // The option is not marked as required, so the list can still be empty here.
    if (files_.size() != 1) return "give one file to compare with the device, or two files";
    return SessionCommand::check(command);
}

int DiffCommand::run(std::ostream& out, std::ostream& err) {
    if (files_.size() == 2) return compareFiles(out, err);
    return SessionCommand::run(out, err);
}

int DiffCommand::act(ConsoleSession& session, std::ostream& out) {
    forms::TDorvelForm& form = session.form();
    app::ScratchEditor device(form.ui(), form);
    if (form.session().LastReadConfiguration)
        device.show(form.session().LastReadConfiguration->values);
    app::ScratchEditor file(form.ui(), form);
    std::lock_guard lock(session.errMutex());
    if (const auto refusal = file.loadFile(files_[0])) {
        session.err() << "tessaline-cli: " << *refusal << '\n';
        return kExitDiffTrouble;
    }
    // The lock is still held here, so a port error reported by the link's worker thread cannot
    // land between the printed lines.
    return printChanges(app::compareConfigurations(device.form(), file.form()), out);
}

int DiffCommand::compareFiles(std::ostream& out, std::ostream& err) {
    // ConsoleUi needs a mutex, but no link is opened on this path, so nothing else competes for
    // the stream and the messages below are written without locking.
    std::mutex errMutex;
    ConsoleUi ui(err, errMutex);
    const std::string modelId = app::fileModelId(files_[0]);
    if (modelId.empty()) {
        err << "tessaline-cli: " << files_[0] << " is no configuration file\n";
        return kExitDiffTrouble;
    }
    // Both editors get the device of the first file's model, so the second file is loaded against
    // that model and not its own.
    const model::Device device = app::offlineDeviceOf(modelId);
    app::ScratchEditor first(ui, device);
    app::ScratchEditor second(ui, device);
    // The pairs hold pointers, so the loop fills the two editors themselves. The first refusal
    // ends it: if neither file loads, only FILE1 is reported.
    for (auto [editor, file] : {std::pair{&first, &files_[0]}, std::pair{&second, &files_[1]}}) {
        if (const auto refusal = editor->loadFile(*file)) {
            err << "tessaline-cli: " << *refusal << '\n';
            return kExitDiffTrouble;
        }
    }
    return printChanges(app::compareConfigurations(first.form(), second.form()), out);
}

}  // namespace tessaline::cli
