// The scripted user-interaction service that the other layers' tests rely on.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <thread>

#include "forms/Button.h"
#include "forms/Form.h"
#include "support/FakeUi.h"

namespace tessaline::test {
namespace {

// Both answers are queued before the first box opens, so getting Yes and then No shows that they
// are used first in, first out.
TEST(FakeUi, AnswersBoxesInScriptOrderAndRecordsThem) {
    FakeUi ui;
    ui.answer(MsgResult::Yes);
    ui.answer(MsgResult::No);
    EXPECT_EQ(ui.messageBox("Read current configuration from device?", "Connect Device",
                            MsgIcon::Information, MsgButtons::YesNo),
              MsgResult::Yes);
    EXPECT_EQ(ui.messageBox("Sure?", "Factory reset", MsgIcon::Warning, MsgButtons::YesNo),
              MsgResult::No);
    const auto boxes = ui.messages();
    // The assertion ends the test here if a box is missing, before the indexing below could run
    // past the end.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "Read current configuration from device?");
    EXPECT_EQ(boxes[0].title, "Connect Device");
    EXPECT_EQ(boxes[0].icon, MsgIcon::Information);
    EXPECT_EQ(boxes[1].buttons, MsgButtons::YesNo);
    EXPECT_EQ(ui.unusedAnswers(), 0u);
}

TEST(FakeUi, UnscriptedBoxFailsTheTestWithItsText) {
    // The macro passes only if the statement produces exactly one non-fatal failure containing the
    // given text. The inner EXPECT_EQ must therefore hold: an unscripted YesNo box reports its
    // failure and still returns No, because any other result would add a second failure.
    EXPECT_NONFATAL_FAILURE(
        {
            FakeUi ui;
            EXPECT_EQ(ui.messageBox("There was no device found.", "Connect Device", MsgIcon::Error,
                                    MsgButtons::YesNo),
                      MsgResult::No);
        },
        "There was no device found.");
}

TEST(FakeUi, OkBoxesPassUnscriptedOnlyWhenAllowed) {
    FakeUi ui;
    ui.acceptOkBoxes();
    EXPECT_EQ(ui.messageBox("Cleared total value correctly.", "Clear Total", MsgIcon::Information,
                            MsgButtons::Ok),
              MsgResult::Ok);
    // A box accepted without a script is still recorded.
    EXPECT_EQ(ui.messages().size(), 1u);
    // The permission covers Ok boxes only, so a question with a real choice still fails without a
    // script.
    EXPECT_NONFATAL_FAILURE(ui.messageBox("?", "Q", MsgIcon::Question, MsgButtons::YesNo),
                            "unscripted");
}

TEST(FakeUi, InputQueriesAndFileDialogsAnswerFromTheirScripts) {
    FakeUi ui;
    ui.answerInput("9999");
    // An empty optional plays the user cancelling: the query returns false and leaves the caller's
    // value alone.
    ui.answerInput(std::nullopt);
    ui.answerSaveFile("/tmp/x.cvc");
    std::string value;
    EXPECT_TRUE(ui.inputQuery("Please enter value", "Calibration value Tune Min:", value));
    EXPECT_EQ(value, "9999");
    // A value different from the first answer makes an overwrite by the cancelled query visible.
    value = "kept";
    EXPECT_FALSE(ui.inputQuery("Please enter value", "Calibration value Tune Max:", value));
    EXPECT_EQ(value, "kept");
    EXPECT_EQ(ui.inputQueries()[1].prompt, "Calibration value Tune Max:");
    FileDialogOptions options;
    options.title = "Save";
    EXPECT_EQ(ui.saveFileDialog(options), "/tmp/x.cvc");
    EXPECT_TRUE(ui.fileDialogs()[0].save);
    EXPECT_EQ(ui.fileDialogs()[0].options.title, "Save");
    // The one file answer was for saving and is already used, so opening finds no script.
    EXPECT_NONFATAL_FAILURE(ui.openFileDialog(options), "unscripted open file dialog");
}

forms::ControlDesc button(std::string name) {
    forms::ControlDesc b;
    b.kind = forms::ControlKind::Button;
    b.name = std::move(name);
    return b;
}

TEST(FakeUi, ShownWindowRunsTheScriptedUserUntilItHidesItself) {
    FakeUi ui;
    forms::Form form({button("btnConnectUnitAs")});
    form.setCaption("ConnectionForm");
    // The handler hides the form itself, which is how this window ends its modal run.
    form.button("btnConnectUnitAs").OnClick = [&](forms::Button&) { form.setVisible(false); };
    bool shownWhileUserActs = false;
    // The script runs inside showForm, so the flag it sets by reference can be checked as soon as
    // showForm returns.
    ui.answerForm([&](forms::Form& f) {
        shownWhileUserActs = f.visible();
        f.button("btnConnectUnitAs").userClick();
    });
    ui.showForm(form, true);
    EXPECT_TRUE(shownWhileUserActs);
    EXPECT_FALSE(form.visible());
    ASSERT_EQ(ui.forms().size(), 1u);
    EXPECT_EQ(ui.forms()[0].caption, "ConnectionForm");
    EXPECT_TRUE(ui.forms()[0].modal);
}

TEST(FakeUi, UnscriptedOrAbandonedModalWindowFailsAndCloses) {
    FakeUi ui;
    forms::Form form({});
    form.setCaption("Save / Export");
    EXPECT_NONFATAL_FAILURE(ui.showForm(form, true), "unscripted window \"Save / Export\"");
    EXPECT_FALSE(form.visible());
    // This user does nothing, so the window is still visible when the script ends. That counts as
    // a failure for a modal window, which is then hidden.
    ui.answerForm([](forms::Form&) {});
    EXPECT_NONFATAL_FAILURE(ui.showForm(form, true), "was left open");
    EXPECT_FALSE(form.visible());
    ui.answerForm([](forms::Form&) {});
    ui.showForm(form, false);  // modeless: stays open
    EXPECT_TRUE(form.visible());
}

TEST(FakeUi, ClockAndSeparatorAreTheTestsToSet) {
    FakeUi ui;
    const auto start = ui.now();
    ui.advance(std::chrono::milliseconds(2000));
    EXPECT_EQ(ui.now() - start, std::chrono::milliseconds(2000));
    ui.setDecimalSeparator(',');
    EXPECT_EQ(ui.decimalSeparator(), ',');
}

TEST(FakeUi, JobsFromOtherThreadsWaitForThePump) {
    FakeUi ui;
    int ran = 0;
    ui.runOnUiThread([&] { ++ran; });
    EXPECT_EQ(ran, 1);  // from the UI thread: at once

    // The worker only hands the job over. The increment runs in pump() on this thread, so the
    // plain int needs no lock, and join() ensures the job is waiting before the count is checked.
    std::thread worker([&] { ui.runOnUiThread([&] { ++ran; }); });
    worker.join();
    EXPECT_EQ(ran, 1);
    ui.pump();
    EXPECT_EQ(ran, 2);
    // The job that ran at once did not count as a pump.
    EXPECT_EQ(ui.pumpCount(), 1);
}

TEST(FakeUi, PumpUntilWaitsForAJobThatArrivesLater) {
    FakeUi ui;
    bool delivered = false;
    // The delay gives pumpUntil time to start waiting before the job exists.
    std::thread worker([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ui.runOnUiThread([&] { delivered = true; });
    });
    EXPECT_TRUE(ui.pumpUntil([&] { return delivered; }));
    worker.join();
    // A condition that never holds ends the wait at its 10 ms limit with false.
    EXPECT_FALSE(ui.pumpUntil([] { return false; }, std::chrono::milliseconds(10)));
}

}  // namespace
}  // namespace tessaline::test
