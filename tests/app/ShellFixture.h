#pragma once
// The program put together in a folder of the test's own: the settings file and default
// files beside a program file there, no serial ports, and a splash clock that the start-up
// runs without waiting.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/MainWindowModel.h"
#include "model/Device.h"
#include "support/FakeUi.h"
#include "support/ScratchFolder.h"

namespace tessaline::test {

class ShellFixture : public ::testing::Test {
protected:
    ShellFixture() = default;

    std::filesystem::path settingsFile() const { return dir_ / "tessaline.ini"; }

    app::MainWindowOptions options() {
        app::MainWindowOptions options;
        options.programFile = dir_ / "tessaline";
        options.ports = ComPortTable((dir_ / "root").string());
        options.clock.now = [this] { return clock_; };
        options.clock.sleep = [this](std::chrono::milliseconds step) { clock_ += step; };
        return options;
    }

    // Creates the window and runs its start-up; the user clicks the splash meanwhile.
    // `ports` maps COM numbers of the test's own.
    void start(const std::vector<std::pair<int, std::string>>& ports = {}) {
        app::MainWindowOptions shellOptions = options();
        for (const auto& [number, path] : ports) shellOptions.ports.setPortPath(number, path);
        window_ = std::make_unique<app::MainWindowModel>(ui_, std::move(shellOptions));
        ui_.answerForm([this](forms::Form& splash) {
            splashShownAt_ = clock_;
            static_cast<app::TStartUpForm&>(splash).Click();
            splashOpenAfterClick_ = splash.visible();
        });
        window_->FormCreate();
    }
    forms::TDorvelForm& form() { return window_->Form(); }
    TModConfigForm& dialog() { return *window_->Modbus1().ConfigForm(); }

    ScratchFolder dir_;
    FakeUi ui_;
    app::TStartUpForm::Clock::time_point clock_{};
    app::TStartUpForm::Clock::time_point splashShownAt_{};
    bool splashOpenAfterClick_ = false;
    std::unique_ptr<app::MainWindowModel> window_;
};

}  // namespace tessaline::test
