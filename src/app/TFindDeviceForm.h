#pragma once
// "Find device": the connect assistant for a device that does not answer. It searches the
// line at every framing, speed, parity and data-bit count at the link's slave address and,
// when asked, at every slave address, showing what it tries, how far it is and what it
// found. A device found gets its settings through the port setup dialog's guarded setters
// (asking first when the dialog's settings are locked) and is then identified as "Connect
// device" does; when nothing answers, the window lists what to check. The link's own
// settings are put back whenever the search ends without applying anything.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "device/DeviceSearch.h"
#include "forms/Form.h"
#include "linkui/TModbus.h"
#include "ui/Ui.h"

namespace tessaline::app {

// Control names.
constexpr const char* kAddressesCheck = "AddressesCheck";
constexpr const char* kTryingLabel = "TryingLabel";
constexpr const char* kSearchProgressLabel = "ProgressLabel";
constexpr const char* kSearchProgressPanel = "ProgressPanel";  // the view puts its bar here
constexpr const char* kResultMemo = "ResultMemo";
constexpr const char* kSearchButton = "SearchButton";
constexpr const char* kFindCloseButton = "CloseButton";

class TFindDeviceForm : public forms::Form {
public:
    static constexpr const char* kTitle = "Find device";

    // `identify` runs the identification of "Connect device" once the settings are applied;
    // `mainWindow`, when given, is disabled while the search runs.
    TFindDeviceForm(TModbus& link, Ui& ui, std::function<void()> identify,
                    forms::Form* mainWindow = nullptr);

    // "Search" starts the search; while it runs the button reads "Cancel" and stops it
    // before its next probe.
    void SearchButtonClick();
    bool Searching() const { return search_ != nullptr; }
    // Closing cancels a search under way.
    void FormClose();
    // Empties the window of the last search (what it tried, its progress and results), so
    // that it opens again as new.
    void Clear();

    // Probes made in the present sweep and the sweep's size (the view's progress bar).
    struct Progress {
        int done = 0;
        int total = 0;
    };
    Progress progress() const { return progress_; }
    std::function<void(Progress)> OnProgress;

    // What the last search found, the first one being the device applied.
    const std::vector<device::FoundDevice>& Found() const { return found_; }
    // The settings found were applied to the link and the device identified.
    bool Applied() const { return applied_; }

private:
    enum class Outcome { Ended, Cancelled, PortGone };

    void runSearch();
    void search(device::DeviceSearch& search);
    bool offerAddresses(const std::vector<int>& addresses);
    void showStep(const device::SearchStep& step);
    void report(Outcome outcome);
    bool applyFound(const device::FoundDevice& found);
    void addLine(const std::string& line);

    TModbus& link_;
    Ui& ui_;
    std::function<void()> identify_;
    forms::Form* mainWindow_;
    device::DeviceSearch* search_ = nullptr;  // the search under way
    std::vector<device::FoundDevice> found_;
    Progress progress_;
    bool applied_ = false;
};

}  // namespace tessaline::app
