// The log window on Qt: the readout grows line by line, closing goes through the model,
// and the chart plots the chosen numeric columns.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPlainTextEdit>

#include "forms/Memo.h"
#include "forms/StatusBar.h"
#include "gui/LogChartDialog.h"
#include "gui/LogdataWindow.h"
#include "link/TModThread.h"
#include "linkui/TModbus.h"
#include "logreader/LogChart.h"
#include "logreader/TLogdataForm.h"
#include "support/FakeUi.h"

namespace tessaline::gui::testing {
namespace {

// Puts the log window on a log form whose link works with a thread object owned by the fixture, so
// tests can read the thread's settings directly. Members are declared in order of dependence: on
// destruction the window goes first, then the log form and the link, and the status bar, thread
// and UI go last.
class LogdataWindowTest : public ::testing::Test {
protected:
    LogdataWindowTest() {
        bar_.setPanels(TModbus::ComponentPanels());
        TModbus::Options options;
        // With customThread set, the link is given its thread from outside, by SetModThread below,
        // before the log form is built on it.
        options.customThread = true;
        options.ports = ComPortTable("/nonexistent-root");
        modbus_ = std::make_unique<TModbus>(bar_, &ui_, options);
        modbus_->SetModThread(&thread_);
        log_ = std::make_unique<logreader::TLogdataForm>(*modbus_, ui_);
        window_ = std::make_unique<LogdataWindow>(*log_, nullptr);
    }

    test::FakeUi ui_;
    TModThread thread_{nullptr, false, ComPortTable("/nonexistent-root")};
    forms::StatusBar bar_{"Modbus1"};
    std::unique_ptr<TModbus> modbus_;
    std::unique_ptr<logreader::TLogdataForm> log_;
    std::unique_ptr<LogdataWindow> window_;
};

TEST_F(LogdataWindowTest, ReadoutLinesAreAppendedAfterAClear) {
    forms::Memo& memo = log_->memo("Memo3");
    // "old" must vanish with clear, and the first line added afterwards must start the text
    // without a blank line before it.
    memo.setLines({"old"});
    memo.clear();
    for (const char* line : {"first", "second", "third"}) memo.addLine(line);
    auto* text = window_->binder().widgetAs<QPlainTextEdit>("Memo3");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->toPlainText(), "first\nsecond\nthird");
}

TEST_F(LogdataWindowTest, ClosingTheWindowAsksTheModel) {
    log_->FormShow();
    log_->setVisible(true);
    window_->present(false);
    window_->close();
    EXPECT_FALSE(log_->visible());
    EXPECT_EQ(thread_.Tries(), 3);  // put back from the single try of the open window
}

TEST(LogChartDialogTest, PlotsTheChosenColumns) {
    logreader::LogChartData data;
    data.x = {1, 2, 3};
    data.series = {{"Total", {10, 20, 30}}, {"Flowrate", {1, 2, 3}}};
    LogChartDialog dialog(data, "Logdata", nullptr);
    EXPECT_EQ(dialog.plottedColumns(), (QStringList{"Total", "Flowrate"}));
    const auto boxes = dialog.findChildren<QCheckBox*>();
    ASSERT_EQ(boxes.size(), 2);
    // Boxes and plotted columns follow the order of the series, so box 0 is Total and clearing it
    // leaves Flowrate.
    boxes[0]->setChecked(false);
    EXPECT_EQ(dialog.plottedColumns(), QStringList{"Flowrate"});
}

}  // namespace
}  // namespace tessaline::gui::testing
