#pragma once
// "Commission devices…": one configuration file written to the devices at a list of slave
// addresses, from the window. The technician picks the file, the addresses and, if the
// devices get their tag numbers from a bus plan, the plan (whose addresses are the bus
// when none are typed), presses Start, and watches a table fill device by device with how
// each went and how long it took (CommissionTable); Cancel stops after the device under
// way, a lost port stops the batch. The summary and the reports can be opened afterwards;
// where the desktop has no program for them the window says where they are. The batch runs device
// by device on the user-interface thread, whose events keep running while each transaction waits,
// as for every device operation.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/CommissionTable.h"
#include "app/Commissioning.h"
#include "forms/Form.h"
#include "ui/Ui.h"

namespace tessaline::app {

// Control names.
constexpr const char* kCommissionFileEdit = "FileEdit";
constexpr const char* kCommissionBrowseButton = "BrowseButton";
constexpr const char* kCommissionAddressesEdit = "AddressesEdit";
constexpr const char* kCommissionPlanEdit = "PlanEdit";
constexpr const char* kCommissionPlanBrowseButton = "PlanBrowseButton";
constexpr const char* kCommissionSortButton = "SortButton";
constexpr const char* kCommissionDryRunCheck = "DryRunCheck";
constexpr const char* kCommissionSkipDoneCheck = "SkipDoneCheck";
constexpr const char* kCommissionLinkCheck = "LinkSettingsCheck";
constexpr const char* kCommissionFullWriteCheck = "FullWriteCheck";
constexpr const char* kCommissionTableMemo = "TableMemo";    // the table as text lines
constexpr const char* kCommissionTablePanel = "TablePanel";  // where a window draws it itself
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
    void PlanBrowseButtonClick();
    // "Sort by address": rising, then falling.
    void SortButtonClick();
    // "Open summary" / "Open reports": the last summary file, the report folder.
    void SummaryButtonClick();
    void ReportsButtonClick();
    // Closing cancels a batch under way after its current device.
    void FormClose();

    bool Running() const { return running_; }
    // Opens a file or folder in the program the system has for it; false when there is
    // none. Set by the window; without it the window says where the file is.
    std::function<bool(const std::string&)> OpenDocument;
    const std::vector<DeviceOutcome>& Outcomes() const { return outcomes_; }
    const CommissionTable& Table() const { return table_; }
    // Called whenever the table's rows change; set by a window that draws the table itself.
    std::function<void()> OnTableChanged;

private:
    std::optional<CommissionRequest> request();
    void run(Commissioning& batch);
    void finish(Commissioning& batch);
    void setRunning(bool running);
    void showTable();
    // The file chosen into the edit; false when the dialog was cancelled.
    bool browseInto(const char* editName, const FileDialogOptions& options);
    void open(const std::string& path, const std::string& what);

    Ui& ui_;
    BatchMaker makeBatch_;
    std::filesystem::path reportFolder_;
    forms::Form* mainWindow_;
    bool running_ = false;
    bool cancelled_ = false;
    std::vector<DeviceOutcome> outcomes_;
    CommissionTable table_;
    std::optional<std::filesystem::path> summary_;
};

}  // namespace tessaline::app
