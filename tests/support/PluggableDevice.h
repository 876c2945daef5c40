#pragma once
// A simulated device on a pseudo-terminal reached through a link of its own, as the
// system's by-id links reach a USB adapter: unplugging closes the pseudo-terminal and
// removes the link; plugging in makes a new pseudo-terminal behind the same path.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "sim/Simulator.h"

namespace tessaline::test {

class PluggableDevice {
public:
    PluggableDevice(std::filesystem::path link, sim::SimulatorOptions options)
        : link_(std::move(link)), options_(std::move(options)) {}

    // Call through ASSERT_NO_FATAL_FAILURE: fails when no pseudo-terminal can be had.
    void plugIn() {
        std::string error;
        simulator_ = sim::Simulator::onPty(options_, error);
        ASSERT_TRUE(simulator_) << error;
        std::filesystem::remove(link_);
        std::filesystem::create_symlink(simulator_->portPath(), link_);
    }
    void unplug() {
        simulator_.reset();
        std::filesystem::remove(link_);
    }
    const std::filesystem::path& path() const { return link_; }

private:
    std::filesystem::path link_;
    sim::SimulatorOptions options_;
    std::unique_ptr<sim::Simulator> simulator_;
};

}  // namespace tessaline::test
