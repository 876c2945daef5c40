#pragma once
// A port setup dialog serving a link thread whose serial ports live in a folder of the
// test's own (a fake /dev and /sys), so that the test decides which ports exist.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "link/TModThread.h"
#include "linkui/TModConfigForm.h"
#include "support/FakeUi.h"
#include "support/ScratchFolder.h"

namespace tessaline::test {

class LinkDialogFixture : public ::testing::Test {
protected:
    LinkDialogFixture() { std::filesystem::create_directories(root() / "dev"); }

    std::filesystem::path root() const { return dir_ / "root"; }
    // A USB adapter node: COM33 + index.
    void plugUsb(int index) { dir_.write("root/dev/ttyUSB" + std::to_string(index), ""); }
    void unplugUsb(int index) {
        std::filesystem::remove(root() / "dev" / ("ttyUSB" + std::to_string(index)));
    }
    ComPortTable ports() const { return ComPortTable(root().string()); }

    void makeDialog() {
        thread_ = std::make_unique<TModThread>(&ui_, false, ports());
        dialog_ = std::make_unique<TModConfigForm>(thread_.get());
    }

    ScratchFolder dir_;
    FakeUi ui_;  // outlives the thread, which reports to it until it is gone
    std::unique_ptr<TModThread> thread_;
    std::unique_ptr<TModConfigForm> dialog_;
};

}  // namespace tessaline::test
