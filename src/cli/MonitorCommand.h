#pragma once
// tessaline-cli monitor: the runtime monitor of the "Runtime Values" page without a window.
// Every interval the operator values are read and printed as one line (the record file's
// line, after its header); with --out they are also appended to a record file. It stops
// after --count samples, on Ctrl-C, or by itself after three failed samples in a row.

#include "cli/SessionCommand.h"

namespace tessaline::cli {

class MonitorCommand : public SessionCommand {
public:
    using SessionCommand::SessionCommand;
    std::string name() const override { return "monitor"; }
    int run(std::ostream& out, std::ostream& err) override;

protected:
    std::string ownSynopsis() const override {
        return "--interval 0.5|1|2|5|10 [--count N] [--out FILE.csv]";
    }
    std::string description() const override;
    void addOwnOptions(CLI::App& command) override;
    int act(ConsoleSession& session, std::ostream& out) override;

private:
    int interval_ = 1;  // index of the monitor's interval choices
    int count_ = 0;     // 0: until stopped
    std::string outFile_;
    class InterruptWait* interrupt_ = nullptr;
};

}  // namespace tessaline::cli
