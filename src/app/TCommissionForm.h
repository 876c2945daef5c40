#pragma once
// "Commission devices…": one configuration file written to the devices at a list of slave
// addresses, from the window. The technician picks the file and the addresses, presses
// Start, and watches a table fill device by device with how each went and how long it
// took; Cancel stops after the device under way. The summary and the reports can be opened
// afterwards. The batch runs device by device on the user-interface thread, whose events
// keep running while each transaction waits, as for every device operation.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Commissioning.h"
#include "forms/Form.h"
#include "ui/Ui.h"

namespace tessaline::app {

// Control names.
constexpr const char* kCommissionFileEdit = "FileEdit";
constexpr const char* kCommissionBrowseButton = "BrowseButton";
constexpr const char* kCommissionAddressesEdit = "AddressesEdit";
constexpr const char* kCommissionDryRunCheck = "DryRunCheck";
constexpr const char* kCommissionSkipDoneCheck = "SkipDoneCheck";
constexpr const char* kCommissionLinkCheck = "LinkSettingsCheck";
constexpr const char* kCommissionTableMemo = "TableMemo";
constexpr const char* kCommissionStatusLabel = "StatusLabel";
constexpr const char* kCommissionStartButton = "StartButton";
constexpr const char* kCommissionSummaryButton = "SummaryButton";
constexpr const char* kCommissionReportsButton = "ReportsButton";
constexpr const char* kCommissionCloseButton = "CloseButton";

class TCommissionForm : public forms::Form {
public:
    static constexpr const char* kTitle = "Commission devices";
    // Makes the batch of a request (on the device operations' own form and link).
    using BatchMaker = std::function<std::unique_ptr<Commissioning>(CommissionRequest)>;

    // Reports and summaries go to `reportFolder`; `mainWindow`, when given, is disabled
    // while the batch runs.
    TCommissionForm(Ui& ui, BatchMaker makeBatch, std::filesystem::path reportFolder,
                    forms::Form* mainWindow = nullptr);

    // "Start": runs the batch; while it runs the button reads "Cancel" and stops it after
    // the device under way.
    void StartButtonClick();
    void BrowseButtonClick();
    // "Open summary" / "Open reports": the last summary file, the report folder.
    void SummaryButtonClick();
    void ReportsButtonClick();
    // Closing cancels a batch under way after its current device.
    void FormClose();

    bool Running() const { return running_; }
    // Opens a file or folder in the program the system has for it; set by the window.
    std::function<void(const std::string&)> OpenDocument;
    const std::vector<DeviceOutcome>& Outcomes() const { return outcomes_; }

private:
    std::optional<CommissionRequest> request();
    void run(Commissioning& batch);
    void finish(Commissioning& batch);
    void setRunning(bool running);

    Ui& ui_;
    BatchMaker makeBatch_;
    std::filesystem::path reportFolder_;
    forms::Form* mainWindow_;
    bool running_ = false;
    bool cancelled_ = false;
    std::vector<DeviceOutcome> outcomes_;
    std::optional<std::filesystem::path> summary_;
};

// A device's line in the window's table: address, serial number, model, result, time.
std::string commissionTableLine(const DeviceOutcome& outcome);
std::string commissionTableHeading();

}  // namespace tessaline::app
