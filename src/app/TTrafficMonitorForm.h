#pragma once
// The traffic monitor: every attempt of every transaction of the link as it happens
// (time, slave, function, register, count, attempt, result, duration, request and reply
// bytes), the last 10 000 kept. It listens to the link only while it is open, so a closed
// monitor costs the link nothing. Pause stops listing, Clear empties the list, "Errors
// only" shows the failed attempts alone, Copy hands the rows shown to the clipboard and
// Save writes them as text (TAB-separated) or, for a ".csv" name, as CSV.

#include <functional>
#include <string>
#include <vector>

#include "device/TrafficLog.h"
#include "forms/Form.h"
#include "link/TModThread.h"
#include "ui/Ui.h"

namespace tessaline::app {

// Control names.
constexpr const char* kPauseButton = "PauseButton";
constexpr const char* kClearButton = "ClearButton";
constexpr const char* kErrorsOnlyCheck = "ErrorsOnlyCheck";
constexpr const char* kCopyButton = "CopyButton";
constexpr const char* kTrafficSaveButton = "SaveButton";
constexpr const char* kTrafficCountLabel = "CountLabel";
constexpr const char* kTrafficPanel = "TrafficPanel";  // the view puts its table here

class TTrafficMonitorForm : public forms::Form {
public:
    static constexpr const char* kTitle = "Traffic monitor";

    TTrafficMonitorForm(TModThread& thread, Ui& ui);
    ~TTrafficMonitorForm() override;

    // Opening starts listening to the link; closing stops it and hides the window.
    void FormShow();
    void FormClose();

    void PauseButtonClick();
    bool Paused() const { return paused_; }
    void ClearButtonClick();
    void CopyButtonClick();
    void SaveButtonClick();

    const device::TrafficLog& Log() const { return log_; }
    bool ErrorsOnly() const;
    // The rows shown: all, or the errors alone.
    std::vector<const modbus::TransactionEvent*> ShownRows() const;
    // The rows shown as text: the captions, then one TAB-separated line per row.
    std::string ShownText() const;
    bool SaveRows(const std::string& path, std::string* error) const;

    // The view's hooks: a row was listed (and whether the oldest row dropped off for it);
    // the rows shown changed as a whole (cleared, filter switched); text for the clipboard.
    std::function<void(const modbus::TransactionEvent&, bool droppedOldest)> OnRowAdded;
    std::function<void()> OnRowsReset;
    std::function<void(const std::string&)> OnCopy;

private:
    void add(const modbus::TransactionEvent& event);
    void showCount();

    TModThread& thread_;
    Ui& ui_;
    device::TrafficLog log_;
    bool paused_ = false;
    FileDialogOptions saveDialog_;
};

}  // namespace tessaline::app
