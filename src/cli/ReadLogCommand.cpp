/*
 * Runs a data-log readout through the log window's form. run opens the link and the session, finds
 * the list, selects it in the form's list box and lets the form read it; saveReadout then saves
 * the lines and turns the outcome into a summary and an exit status. Ctrl-C is noticed only in the
 * progress callback, which asks the form to cancel. Any failure before the readout ends run
 * without touching the output file.
 */
#include "cli/ReadLogCommand.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <iostream>

#include "cli/InterruptWait.h"
#include "cli/LogSession.h"
#include "cli/OptionParsers.h"
#include "forms/ComboBox.h"
#include "forms/Memo.h"
#include "logreader/LogWindowControls.h"

namespace tessaline::cli {

namespace {

// The list's index among `names`, or -1.
int findList(const std::vector<std::string>& names, const std::string& name, int index) {
    // An index of 0 or more means --index was given, and the name is then ignored. With three
    // lists, 2 is accepted and 3 gives -1. When names repeat, the first match is taken.
    if (index >= 0) return index < static_cast<int>(names.size()) ? index : -1;
    const auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

}  // namespace

std::string ReadLogCommand::synopsis() const {
    return std::string("  tessaline-cli read-log ") + kLinkTargetSynopsis +
           " [link options]\n"
           "                         (--list NAME | --index I) --out FILE.csv\n";
}

std::string ReadLogCommand::usage() const {
    return "usage:\n" + synopsis() + linkOptionsUsage() +
           "Reads the data-log list named NAME, or the one at index I (see list-logs), record\n"
           "by record, and writes the readout's lines to FILE as the log window saves them.\n"
           "Shows the progress on standard error when that is a terminal. Ctrl-C stops the\n"
           "readout after the current record; the file then ends with a line saying so.\n"
           "Prints the records read and, apart, the records whose read failed.\n"
           "Exit status: 0 read, 3 file written but errors or Ctrl-C ended the readout, 2 no\n"
           "port, no device, no such list, the list not selected, or no file, 64 usage error.\n";
}

void ReadLogCommand::addOptions(CLI::App& command) {
    addLinkOptions(command, link_);
    CLI::Option* list = addText(command, "--list", list_);
    CLI::Option* index = addNumber(command, "--index", index_, 0, 255);
    // CLI11 refuses the two together; check catches the case where neither is given.
    list->excludes(index);
    addText(command, "--out", outFile_)->required();
    // With standard error redirected, the progress lines and their carriage returns are left out.
    showProgress = ::isatty(STDERR_FILENO) != 0;
}

std::optional<std::string> ReadLogCommand::check(const CLI::App& command) {
    if (auto error = checkLinkOptions(command, link_)) return error;
    // Tested on the counts because --index 0 is a valid choice.
    if (command.count("--list") + command.count("--index") == 0) return "missing --list or --index";
    return std::nullopt;
}

int ReadLogCommand::run(std::ostream& out, std::ostream& err) {
    InterruptWait interrupt;  // before the link's thread starts
    ConsoleLink link(err);
    if (!link.open(link_)) return kExitLogNotRead;
    // Declared after link, which it uses, and so destroyed before it.
    LogSession session(link, link_);
    if (!session.open()) return kExitLogNotRead;
    const int index = findList(session.listNames(), list_, index_);
    if (index < 0) {
        session.error(index_ >= 0 ? "no list at index " + std::to_string(index_)
                                  : "no list named \"" + list_ + "\"");
        return kExitLogNotRead;
    }
    logreader::TLogdataForm& window = session.window();
    // The readout below relies on this selection as well as on its arguments, so both must use the
    // same index.
    window.comboBox(logreader::kListBox).setItemIndex(index);
    // Ctrl-C acts as the window's "Cancel": the readout ends after the current record.
    window.OnProgress = [&](const logreader::LogProgress& p) {
        // A wait of zero only polls, and false means Ctrl-C was pressed. This comes before the
        // showProgress test so that Ctrl-C also works when no progress is shown.
        if (!interrupt.wait(std::chrono::milliseconds(0))) window.CancelRequested = true;
        if (!showProgress) return;
        std::lock_guard lock(link.errMutex());
        // The carriage return rewrites the same terminal line; with no newline to end it, the text
        // needs the flush. The newline after the readout closes that line.
        link.err() << "\rRecord " << p.records << " of " << p.recordCount
                   << ", errors: " << p.errors << std::flush;
    };
    const std::string name = session.listNames()[static_cast<std::size_t>(index)];
    window.ReadLogList(name, index);
    if (showProgress) {
        std::lock_guard lock(link.errMutex());
        link.err() << '\n';
    }
    return saveReadout(session, index, out);
}

int ReadLogCommand::saveReadout(LogSession& session, int index, std::ostream& out) {
    logreader::TLogdataForm& window = session.window();
    const logreader::ReadoutOutcome& outcome = window.Outcome();
    const std::string& name = session.listNames()[static_cast<std::size_t>(index)];
    // Tested before saving, so a list that was not selected leaves an existing output file as it
    // was.
    if (outcome.notSelected) {
        session.error("the device did not select list " + std::to_string(index) + " (\"" + name +
                      "\"); nothing was read");
        return kExitLogNotRead;
    }
    std::string error;
    // The lines are saved before the outcome is judged: a readout that was stopped or cancelled
    // still leaves its file, with status 3.
    if (!window.SaveLines(outFile_, &error)) {
        session.error("cannot write " + outFile_ + ": " + error);
        return kExitLogNotRead;
    }
    const logreader::LogProgress& progress = window.Progress();
    std::lock_guard lock(session.errMutex());
    // The error count is named by what it led to: "Errors" when the readout was stopped, else
    // "Retries". Two errors in a readout that went on print as "Retries: 2".
    out << "Readout of " << name << " written to " << outFile_ << '\n'
        << "Records: " << progress.records << '\n'
        << (outcome.stopped ? "Errors: " : "Retries: ") << outcome.errors << '\n'
        << "Failed records: " << progress.failedRecords << '\n';
    // Repeats the memo's last line, where a cancelled readout says that it was cut short; the memo
    // must not be empty here.
    if (outcome.cancelled) out << window.memo(logreader::kReadoutMemo).lines().back() << '\n';
    return outcome.complete() ? kExitLogRead : kExitLogIncomplete;
}

}  // namespace tessaline::cli
