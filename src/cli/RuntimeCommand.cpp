#include "cli/RuntimeCommand.h"

#include "device/RuntimeCommands.h"
#include "editor/Presentation.h"
#include "forms/Label.h"

namespace tessaline::cli {

namespace {

// A caption of the page followed by its value and unit labels, blanks between those that
// show anything.
std::string pageLine(const forms::TDorvelForm& form, const std::vector<const char*>& labels) {
    std::string line;
    for (const char* name : labels) {
        const std::string& text = form.label(name).caption();
        if (text.empty()) continue;
        if (!line.empty()) line += ' ';
        line += text;
    }
    return line;
}

}  // namespace

std::vector<std::string> RuntimeCommand::runtimeLines(const forms::TDorvelForm& form) {
    return {
        pageLine(form, {"RuntimeFlowrateCaption", "FlowrateValueLabel", "FlowrateUnitLabel",
                        "FlowIntLabel"}),
        pageLine(form, {"RuntimeTotalCaption", "TotalValueLabel", "TotalUnitLabel"}),
        pageLine(form, {"RuntimeAccTotalCaption", "AccTotalValueLabel", "AccTotalUnitLabel"}),
        pageLine(form, {"RuntimeBatteryCaption", "lblBatteryStatus"}),
        pageLine(form, {"RuntimeErrorCaption", "lblErrorStatus"}),
    };
}

std::string RuntimeCommand::description() const {
    return clearTotal_ ? "Clears the resettable total of the device (the accumulated total stays) "
                         "and prints\nthe total then shown.\n"
                       : "Reads the operator values and prints them as the \"Runtime Values\" "
                         "page shows\nthem, with their units, one per line.\n";
}

int RuntimeCommand::act(ConsoleSession& session, std::ostream& out) {
    forms::TDorvelForm& form = session.form();
    // Without a window no editor handler has followed the read: the unit labels are
    // brought up to date from the choices read.
    editor::UpdateUnitLabels(form);
    if (clearTotal_) {
        if (!device::clearResettableTotal(form, session.link())) return kExitNotDone;
        out << runtimeLines(form)[1] << '\n';
        return kExitDone;
    }
    if (!device::refreshRuntimeValues(form, session.link())) return kExitNotDone;
    for (const std::string& line : runtimeLines(form)) out << line << '\n';
    return kExitDone;
}

}  // namespace tessaline::cli
