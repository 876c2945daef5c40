#pragma once
// The log window: lists the device's data-log lists, reads one chosen list record by
// record over the link, shows the readout as text lines and saves them as a
// comma-separated file. Every register of the readout is read through the window's raw
// register reader, whose own area the window does not show.
//
// While the window is open every transaction makes a single attempt (the readout does its
// own retrying); the link's number of tries is put back when the window closes. The
// readout runs inside the read button's handler; the link keeps the window alive meanwhile,
// so "Cancel" and closing are handled during the readout and act after the current record.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "forms/Form.h"
#include "linkui/TModbus.h"
#include "logreader/LogChart.h"
#include "logreader/RawRegisterReader.h"
#include "ui/Ui.h"

namespace tessaline::logreader {

// How far a readout has come.
struct LogProgress {
    std::uint64_t records = 0;        // records read (the "no record" line not counted)
    std::uint64_t failedRecords = 0;  // record lines whose read failed (left empty)
    std::uint64_t recordCount = 0;    // what the list reported
    int errors = 0;                   // failed reads so far
};

// How the last readout ended.
struct ReadoutOutcome {
    bool ran = false;          // a readout has run
    bool notSelected = false;  // the device did not take the list's selection: nothing read
    bool stopped = false;      // errors forced its termination
    bool cancelled = false;    // the user stopped it before the list's end
    int errors = 0;
    // Complete: every record of the list was read.
    bool complete() const { return ran && !notSelected && !stopped && !cancelled; }
};

class TLogdataForm : public forms::Form {
public:
    static constexpr const char* kCaption = "Tessaline - Logdata";

    TLogdataForm(TModbus& link, Ui& ui);

    // The window is shown: hides the raw register area, makes transactions single tries,
    // and fills the list box with the device's lists.
    void FormShow();
    // "Read data" / "Cancel".
    void readOrCancelReadout();
    // "&Save log data": asks for a file and saves the readout there.
    void saveLogData();
    // Shows or hides the port setup dialog.
    void togglePortSetup();
    // The user asks to close the window: asks about a running readout and unsaved data,
    // puts the link's tries back and hides the window. False when the window stays open.
    bool FormClose();

    // The readout of the list with this name and index.
    void ReadLogList(const std::string& name, int index);
    // Writes the readout's lines to `path`, replacing it only once the new file is
    // complete. False with `error` when it cannot be written.
    bool SaveLines(const std::filesystem::path& path, std::string* error = nullptr);

    bool Reading = false;
    bool CancelRequested = false;
    bool Unsaved = false;
    int SavedTries = 0;
    FileDialogOptions SaveDialog1;

    RawRegisterReader& Reader() { return reader_; }
    TModbus& Link() const { return link_; }
    Ui& ui() const { return ui_; }
    const LogProgress& Progress() const { return progress_; }
    const ReadoutOutcome& Outcome() const { return outcome_; }
    // Runs after each record line (the command line shows progress from it).
    std::function<void(const LogProgress&)> OnProgress;
    // "Chart", enabled after a readout that has numeric columns: the view shows them.
    std::function<void(const LogChartData&)> OnShowChart;
    std::optional<LogChartData> ChartData() const;

private:
    friend class LogReadout;
    void fillListBox();
    void setTries(int tries);
    int tries() const;
    void showProgress();
    void showLogChart();

    TModbus& link_;
    Ui& ui_;
    RawRegisterReader reader_;
    LogProgress progress_;
    ReadoutOutcome outcome_;
    bool open_ = false;
};

}  // namespace tessaline::logreader
