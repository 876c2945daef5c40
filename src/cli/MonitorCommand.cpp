/*
 * Samples the operator values at a fixed interval and prints each successful sample as it arrives.
 * run() sets up the interrupt handling around the whole session, and act() drives the runtime
 * monitor through the console UI's timers, whose sleep is the interrupt's wait().
 */
#include "cli/MonitorCommand.h"

#include <CLI/CLI.hpp>

#include "app/RuntimeMonitor.h"
#include "cli/InterruptWait.h"
#include "cli/OptionParsers.h"
#include "editor/Presentation.h"
#include "forms/ComboBox.h"
#include "forms/pages/MainWindowPages.h"

namespace tessaline::cli {

namespace {

// The order matters: interval_ is a position in this list and act() passes it on as the item index
// of the window's interval box. The default 1 is therefore the entry "1", while 0 is "0.5".
const std::vector<std::string> kIntervals{"0.5", "1", "2", "5", "10"};

}  // namespace

std::string MonitorCommand::description() const {
    return "Reads the operator values every interval (seconds, default 1) and prints one line\n"
           "per sample: local time, flow rate, total and accumulated total as the window shows\n"
           "them, battery and error status, separated by \";\". --out appends the same lines\n"
           "to FILE, each written at once. Stops after N samples, on Ctrl-C, or after three\n"
           "failed samples in a row (exit status 2).\n";
}

void MonitorCommand::addOwnOptions(CLI::App& command) {
    addChoice(command, "--interval", interval_, kIntervals);
    addNumber(command, "--count", count_, 1, 1000000000);
    addText(command, "--out", outFile_);
}

int MonitorCommand::run(std::ostream& out, std::ostream& err) {
    InterruptWait interrupt;  // before the link's thread starts
    interrupt_ = &interrupt;
    const int status = SessionCommand::run(out, err);
    interrupt_ = nullptr;
    return status;
}

int MonitorCommand::act(ConsoleSession& session, std::ostream& out) {
    forms::TDorvelForm& form = session.form();
    form.comboBox("MonitorIntervalBox").setItemIndex(interval_);
    app::RuntimeMonitor monitor(form, session.link());
    int taken = 0;
    out << app::MonitorRecording::header(editor::RuntimeUnitsShown(form)) << '\n' << std::flush;
    monitor.OnSample = [&](const app::MonitorSample& sample) {
        if (sample.read) out << app::MonitorRecording::line(sample) << '\n' << std::flush;
        // Failed samples count too: with --count 3 and one failed read, two lines are printed.
        if (count_ > 0 && ++taken >= count_) monitor.stop();
    };
    if (!outFile_.empty() && !monitor.startRecording(outFile_)) return kExitNotDone;
    if (!monitor.start()) return kExitNotDone;
    session.ui().runTimers(
        [this](std::chrono::milliseconds time) { return interrupt_->wait(time); });
    // True when the monitor gave up on its own: with --count 10, ending after 4 samples without an
    // interrupt gives kExitNotDone, while reaching 10 gives kExitDone.
    const bool stoppedByItself =
        !monitor.running() && !interrupt_->interrupted() && (count_ == 0 || taken < count_);
    monitor.stop();
    return stoppedByItself ? kExitNotDone : kExitDone;
}

}  // namespace tessaline::cli
