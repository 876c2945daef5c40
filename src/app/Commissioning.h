#pragma once
// Commissioning a bus: one configuration file written to the device at each of a list of
// slave addresses, one device after another, each through the window's own chain with
// pop-ups off. Per device: identify (another model is skipped, a model code the tool does
// not know is recorded with the code, no answer is absent), read (kept as the backup
// before the write), load the file over what was read while keeping what belongs to the
// device and not to the fleet (its slave address, its line settings unless asked
// otherwise, its clock, its password unless the file sets one, its tag number unless a bus
// plan gives it one), write, verify, journal and report. A device that fails is recorded
// with the reason and the batch goes on; a lost port or gateway stops it, and every device
// not reached is recorded as not done. Driven one device per call, so a window can keep
// its events running between devices and stop after the current one.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/BusPlan.h"
#include "app/CommissionFile.h"
#include "app/CommissionOutcome.h"
#include "app/CommissioningReport.h"
#include "device/DeviceLink.h"
#include "device/KeepDeviceSettings.h"
#include "device/WriteDevice.h"
#include "forms/TDorvelForm.h"
#include "link/LinkSettings.h"

namespace tessaline::app {

struct CommissionRequest {
    std::filesystem::path file;
    std::vector<std::uint8_t> addresses;  // empty: the plan's
    std::filesystem::path reportFolder;   // reports and the summary; empty: the current folder
    bool dryRun = false;    // identify and read, list what would change, send no write
    bool skipDone = false;  // skip the devices that hold the file already (nothing to send)
    bool applyLinkSettings = false;    // write the file's line settings too (never the address)
    std::filesystem::path planFile{};  // a bus plan: each device's tag number; empty: none
    // Send every parameter of the file; otherwise only what differs from the device's read
    // right before (the read-back checks every parameter either way).
    bool fullWrite = false;
    // Read back every parameter the file sets after each device's write.
    bool verify = true;
};

class Commissioning {
public:
    // The batch works on `form` (pop-ups off) and reaches the devices through `link`, whose
    // port setup dialog must be given: it takes each address in turn. `linkText` names the
    // link in the HTML reports.
    Commissioning(forms::TDorvelForm& form, device::DeviceLink& link, CommissionRequest request,
                  std::function<std::string()> linkText);
    // The form gets its own device session back, the link its settings and address.
    ~Commissioning();
    Commissioning(const Commissioning&) = delete;
    Commissioning& operator=(const Commissioning&) = delete;

    // Reads the file and the plan; false with `error` when no device can be commissioned
    // with them. Nothing is sent.
    bool start(std::string& error);
    bool finished() const { return !file_ || refusal_ || next_ >= request_.addresses.size(); }
    // The port or gateway was lost: the devices after it are recorded as not done.
    bool portLost() const { return portLost_; }
    // Why the batch stopped before writing anything to any device (the file's line
    // settings through a gateway), or nothing.
    const std::optional<std::string>& refusal() const { return refusal_; }
    // The address the next call commissions.
    std::uint8_t nextAddress() const { return request_.addresses.at(next_); }
    // Commissions the device at the next address.
    const DeviceOutcome& commissionNext();

    const std::vector<DeviceOutcome>& outcomes() const { return outcomes_; }
    // Saves the summary as CSV in the report folder; its path, or nothing with `error`.
    std::optional<std::filesystem::path> saveSummary(std::string& error) const;

private:
    void beginDevice(std::uint8_t address);
    void identifyAndRead(DeviceOutcome& out);
    void recordNoDevice(DeviceOutcome& out);
    void applyFile(DeviceOutcome& out);
    bool holdsTheFileAlready();
    std::optional<std::string> loadFileKeepingOwnSettings();
    std::optional<std::string> gatewayRefusal();
    device::WriteOptions writeOptions() const;
    void listChanges(DeviceOutcome& out);
    void writeAndVerify(DeviceOutcome& out);
    void writeReport(DeviceOutcome& out, const ReportWrite& write);
    std::filesystem::path outputFile(const std::string& name) const;

    forms::TDorvelForm& form_;
    device::DeviceLink& link_;
    CommissionRequest request_;
    std::function<std::string()> linkText_;
    std::optional<CommissionFile> file_;
    std::optional<BusPlan> plan_;
    const BusPlanRow* planRow_ = nullptr;  // the device under way's, when the plan has one
    device::KeptSettings kept_;            // for the device under way
    model::DeviceSession& ownSession_;
    std::unique_ptr<model::DeviceSession> deviceSession_;
    modbus::LinkSettings startSettings_;
    int startAddress_ = 1;
    std::string stamp_;  // names this batch's files: "20240131-142503"
    std::size_t next_ = 0;
    bool portLost_ = false;
    std::vector<DeviceOutcome> outcomes_;
    std::optional<std::string> refusal_;
};

}  // namespace tessaline::app
