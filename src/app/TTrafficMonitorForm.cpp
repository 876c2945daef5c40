/*
 * Collects the link's transaction events in a bounded log and offers them to the view, the
 * clipboard and a file. FormShow registers an observer on the link thread, and each event then
 * goes through add into the log, on to the view's hook and into the count label. The "Errors only"
 * box never changes the log: it is applied when ShownRows reads it, and Copy and Save both build
 * on those rows. The observer holds a pointer to this form, so it is taken away on closing and
 * again on destruction.
 */
#include "app/TTrafficMonitorForm.h"

#include "forms/Button.h"
#include "forms/CheckBox.h"
#include "forms/Label.h"
#include "forms/pages/FrameBuilders.h"
#include "forms/pages/PageBuilders.h"
#include "ini/AtomicFile.h"

namespace tessaline::app {

namespace {

using forms::at;

constexpr const char* kTools = "TrafficTools";

std::vector<forms::ControlDesc> describe() {
    return {
        forms::panel(kTools, "", at(0, 0)),
        forms::button(kPauseButton, kTools, "&Pause", at(0, 0)),
        forms::button(kClearButton, kTools, "C&lear", at(0, 1)),
        forms::checkBox(kErrorsOnlyCheck, kTools, "&Errors only", at(0, 2)),
        forms::button(kCopyButton, kTools, "&Copy", at(0, 3)),
        forms::button(kTrafficSaveButton, kTools, "&Save...", at(0, 4)),
        forms::label(kTrafficCountLabel, kTools, "0 transactions", at(0, 5)),
        forms::panel(kTrafficPanel, "", at(1, 0)),
    };
}

bool endsWithCsv(const std::string& path) {
    // Without this test a shorter path would make size() - 4 wrap round to a huge position, and
    // substr would throw.
    if (path.size() < 4) return false;
    std::string end = path.substr(path.size() - 4);
    // The cast to unsigned char matters for bytes above 127: tolower is undefined for negative
    // values other than EOF.
    for (char& c : end) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return end == ".csv";
}

}  // namespace

TTrafficMonitorForm::TTrafficMonitorForm(TModThread& thread, Ui& ui)
    : Form(describe()), thread_(thread), ui_(ui) {
    setCaption(std::string("Tessaline - ") + kTitle);
    saveDialog_.title = "Traffic - save to file...";
    saveDialog_.filter = "Text file (*.txt)|*.txt|Comma separated (*.csv)|*.csv|Any file|*.*";
    saveDialog_.defaultExt = "txt";
    saveDialog_.fileName = "traffic.txt";
    button(kPauseButton).OnClick = [this](forms::Button&) { PauseButtonClick(); };
    button(kClearButton).OnClick = [this](forms::Button&) { ClearButtonClick(); };
    button(kCopyButton).OnClick = [this](forms::Button&) { CopyButtonClick(); };
    button(kTrafficSaveButton).OnClick = [this](forms::Button&) { SaveButtonClick(); };
    // Switching the filter leaves the log as it is; the view only has to fetch ShownRows again.
    checkBox(kErrorsOnlyCheck).OnClick = [this](forms::CheckBox&) {
        if (OnRowsReset) OnRowsReset();
    };
}

// The form may be destroyed while still open, and the link would then call into a dead object.
TTrafficMonitorForm::~TTrafficMonitorForm() { thread_.SetTransactionObserver(nullptr); }

void TTrafficMonitorForm::FormShow() {
    thread_.SetTransactionObserver([this](const modbus::TransactionEvent& e) { add(e); });
}

// The rows and the paused state outlive closing, so a reopened monitor carries on from them.
void TTrafficMonitorForm::FormClose() {
    thread_.SetTransactionObserver(nullptr);
    setVisible(false);
}

void TTrafficMonitorForm::add(const modbus::TransactionEvent& event) {
    // Events that arrive during a pause are discarded, not queued, so Resume leaves a gap in the
    // list.
    if (paused_) return;
    const bool dropped = log_.add(event);
    // The hook gets the event whatever the "Errors only" box says; ErrorsOnly tells the view
    // whether to filter.
    if (OnRowAdded) OnRowAdded(event, dropped);
    showCount();
}

void TTrafficMonitorForm::showCount() {
    // Counts the whole log, not the rows shown: 50 rows with 3 errors still read "50 transactions"
    // when filtered.
    label(kTrafficCountLabel).setCaption(std::to_string(log_.rows().size()) + " transactions");
}

void TTrafficMonitorForm::PauseButtonClick() {
    paused_ = !paused_;
    button(kPauseButton).setCaption(paused_ ? "&Resume" : "&Pause");
}

void TTrafficMonitorForm::ClearButtonClick() {
    log_.clear();
    showCount();
    if (OnRowsReset) OnRowsReset();
}

bool TTrafficMonitorForm::ErrorsOnly() const { return checkBox(kErrorsOnlyCheck).checked(); }

// The pointers lead into log_, so use them before the next add or clear.
std::vector<const modbus::TransactionEvent*> TTrafficMonitorForm::ShownRows() const {
    std::vector<const modbus::TransactionEvent*> rows;
    const bool errorsOnly = ErrorsOnly();
    for (const modbus::TransactionEvent& event : log_.rows())
        if (!errorsOnly || device::isError(event)) rows.push_back(&event);
    return rows;
}

std::string TTrafficMonitorForm::ShownText() const {
    std::string text;
    for (const std::string& caption : device::trafficColumns())
        text += (text.empty() ? "" : "\t") + caption;
    text += "\r\n";
    for (const modbus::TransactionEvent* event : ShownRows())
        text += device::trafficLine(*event) + "\r\n";
    return text;
}

void TTrafficMonitorForm::CopyButtonClick() {
    if (OnCopy) OnCopy(ShownText());
}

bool TTrafficMonitorForm::SaveRows(const std::string& path, std::string* error) const {
    // The name alone picks the format, not the filter chosen in the dialog: "a.CSV" gives CSV,
    // "a.txt" TAB-separated text.
    if (!endsWithCsv(path)) return ini::replaceFile(path, ShownText(), error);
    std::string text = device::trafficCsvHeader() + "\r\n";
    for (const modbus::TransactionEvent* event : ShownRows())
        text += device::trafficCsvLine(*event) + "\r\n";
    return ini::replaceFile(path, text, error);
}

void TTrafficMonitorForm::SaveButtonClick() {
    const std::optional<std::string> path = ui_.saveFileDialog(saveDialog_);
    if (!path) return;
    // Remembered before saving, so that after a failure the next dialog still offers the same
    // name.
    saveDialog_.fileName = *path;
    std::string error;
    if (!SaveRows(*path, &error))
        ui_.messageBox("Unable to save the traffic to " + *path + ".\r\n" + error, kTitle,
                       MsgIcon::Error, MsgButtons::Ok);
}

}  // namespace tessaline::app
