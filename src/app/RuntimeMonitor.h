#pragma once
// The runtime monitor of the "Runtime Values" page: while its "Monitor" switch is on, the
// operator values are read again every interval (0.5 to 10 s), shown on the page, kept
// for the trend chart for the last hour and, with "Record…", appended to a file. The
// window stays usable meanwhile; the ticks come from the user-interface service's timer,
// and nothing of the monitor runs while it is off.
//
// A failed sample is counted on the status line; three in a row stop the monitor with a
// message. The monitor stops by itself before any other device operation (the application
// runs those through runExclusive), except those it runs alongside between two samples,
// and when the device is released.

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "app/MonitorRecording.h"
#include "app/MonitorSample.h"
#include "app/TrendHistory.h"
#include "device/DeviceLink.h"
#include "forms/TDorvelForm.h"

namespace tessaline::app {

class RuntimeMonitor {
public:
    static constexpr int kFailuresToStop = 3;

    // Takes over the page's "MonitorCheck", "MonitorIntervalBox" and "MonitorRecordCheck".
    RuntimeMonitor(forms::TDorvelForm& form, device::DeviceLink& link);
    ~RuntimeMonitor();
    RuntimeMonitor(const RuntimeMonitor&) = delete;
    RuntimeMonitor& operator=(const RuntimeMonitor&) = delete;

    bool running() const { return timer_ != nullptr; }
    // Checks that the device read last still answers, takes a first sample and starts the
    // timer. False, with the user told why, when it did not start.
    bool start();
    // Stops the timer and the recording and turns the switch off.
    void stop();
    std::chrono::milliseconds interval() const;

    // Runs a device operation with the monitor stopped. Asked for while a sample is on the
    // wire (a click handled during its wait), the operation runs as soon as the sample is
    // done, so the two never share the link.
    void runExclusive(std::function<void()> operation);
    // Runs a device operation between two samples, the monitor and its recording going on.
    void runAlongside(std::function<void()> operation);
    // Writes a line with `event` into the recording, when there is one.
    void noteInRecording(const std::string& event);
    // The connection state changed: without an identified device the monitor stops.
    void deviceStateChanged();

    // Starts appending samples to `path`; false, with the user told why, when the file
    // cannot be written.
    bool startRecording(const std::filesystem::path& path);
    void stopRecording();
    bool recording() const { return recording_ != nullptr; }

    // One sample now (the timer's tick).
    void tick();

    int samples() const { return samples_; }
    int failures() const { return failures_; }
    const TrendHistory& history() const { return history_; }
    // Told of every sample, after the page shows it (the chart, the command-line tool).
    std::function<void(const MonitorSample&)> OnSample;
    // Told when the history was emptied (the device was released).
    std::function<void()> OnHistoryCleared;

private:
    void wireControls();
    void startTimer();
    MonitorSample takeSample();
    void afterSample(const MonitorSample& sample);
    void showCounts();
    void recordSwitched();
    void recordingFailed();
    void runDeferred();

    forms::TDorvelForm& form_;
    device::DeviceLink& link_;
    std::unique_ptr<UiTimer> timer_;
    std::unique_ptr<MonitorRecording> recording_;
    TrendHistory history_;
    std::function<void()> deferred_;
    bool sampling_ = false;
    bool operating_ = false;  // an operation run alongside is on the link
    int samples_ = 0;
    int failures_ = 0;
    int failuresInRow_ = 0;
};

}  // namespace tessaline::app
