// The user-interaction service of the page: message boxes, the one-line input, file dialogs
// and modal windows as dialogs answered from the page, input from other threads, timers.

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "forms/Button.h"
#include "forms/Edit.h"
#include "forms/Form.h"
#include "support/ScratchFolder.h"
#include "web/DialogText.h"
#include "web/WebUi.h"

namespace tessaline::web {
namespace {

using namespace std::chrono_literals;
using forms::ControlDesc;
using forms::ControlKind;

// Tests the service without a server or a device: the test's thread is the model's thread, and
// page_ acts as the browser. A call that shows a dialog blocks until the other thread has seen it
// on the board and answered, so the page thread has to be started before runJob(). The main form
// is window 1 and a form shown over it is window 2. Both are built from the same two controls, so
// the window number alone tells their buttons apart.
std::vector<ControlDesc> window() {
    ControlDesc edit;
    edit.kind = ControlKind::Edit;
    edit.name = "NameEdit";
    ControlDesc button;
    button.kind = ControlKind::Button;
    button.name = "OkButton";
    button.caption = "OK";
    return {edit, button};
}

// The dialog's number in the board's "dialog" entry, 0 when none is shown.
int shownDialog(const StateBoard& board) {
    const std::string json = board.get("dialog");
    const std::size_t at = json.find("\"id\":");
    // The number follows the 5 characters of "id": with its quotes and colon. An entry of "null"
    // has no such field and gives 0.
    return at == std::string::npos ? 0 : std::stoi(json.substr(at + 5));
}

class WebUiTest : public ::testing::Test {
protected:
    WebUiTest() { ui_.bindMainForm(main_); }
    ~WebUiTest() override {
        // Destroying a thread that was not joined ends the program. The forms are closed
        // afterwards, while main_, which is destroyed before ui_, still exists.
        if (page_.joinable()) page_.join();
        ui_.closeAllForms();
    }

    // The page, on a thread of its own: once a dialog shows, it gives these answers to it
    // in turn.
    void answerNextDialog(std::vector<std::pair<std::string, std::string>> answers) {
        // Assigning to a thread that is still joinable also ends the program, so a test that calls
        // this twice joins page_ in between. The answers are moved into the thread because the
        // parameter is gone once this method returns.
        page_ = std::thread([this, answers = std::move(answers)] {
            waitForDialog();
            // The number is read once, so a later answer in the list cannot reach a dialog that
            // opened in the meantime.
            const int id = shownDialog(board_);
            for (const auto& [button, value] : answers) ui_.submitAnswer(id, button, value);
        });
    }
    // Also gives up when the service is stopping, as no dialog may come then and the join would
    // not end.
    void waitForDialog() {
        while (shownDialog(board_) == 0 && !ui_.stopping()) board_.waitBeyond(board_.last(), 10ms);
    }
    // Runs `job` on the model's thread (this one) and handles events until it returns.
    void runJob(const std::function<void()>& job) {
        // The job refers to this local variable, so it must have finished before runJob() returns;
        // the check at the end makes sure that it has.
        bool done = false;
        ui_.runOnUiThread([&] {
            job();
            done = true;
        });
        ASSERT_TRUE(done);
    }

    test::ScratchFolder dir_;
    StateBoard board_;
    WebUi ui_{board_, dir_.path() / "session"};
    forms::Form main_{window()};
    std::thread page_;
};

TEST_F(WebUiTest, AMessageBoxIsAnsweredWithTheButtonThePageChose) {
    struct Case {
        MsgButtons buttons;
        const char* answer;
        MsgResult result;
    };
    const Case cases[] = {
        {MsgButtons::Ok, "ok", MsgResult::Ok},
        {MsgButtons::YesNo, "no", MsgResult::No},
        {MsgButtons::SaveDiscardCancel, "yes", MsgResult::Yes},
        {MsgButtons::OkShowChangesCancel, "showChanges", MsgResult::ShowChanges},
        {MsgButtons::OkReport, "report", MsgResult::Report},
    };
    for (const Case& c : cases) {
        // An answer the box does not offer is ignored; the next one counts.
        answerNextDialog({{"bogus", ""}, {c.answer, ""}});
        MsgResult result{};
        runJob(
            [&] { result = ui_.messageBox("Write?", "Tessaline", MsgIcon::Question, c.buttons); });
        EXPECT_EQ(result, c.result) << c.answer;
        // The entry must be cleared before the next case, or its page thread would take the old
        // dialog for the new one.
        EXPECT_EQ(board_.get("dialog"), "null");
        page_.join();
    }
}

TEST_F(WebUiTest, TheDialogCarriesTheBoxAsTheModelAskedForIt) {
    const std::string json = messageDialogJson(3, "Line 1\nLine 2", "Tessaline", MsgIcon::Warning,
                                               MsgButtons::SaveDiscardCancel, MsgResult::Cancel);
    // The newline in the text comes out as a backslash and an n. The buttons keep the names "yes"
    // and "no" whatever their labels say, and an answer uses the name.
    EXPECT_EQ(json, R"({"id":3,"kind":"message","title":"Tessaline","text":"Line 1\nLine 2",)"
                    R"("icon":"warning","buttons":[{"name":"yes","label":"Save"},)"
                    R"({"name":"no","label":"Discard"},{"name":"cancel","label":"Cancel"}],)"
                    R"("escape":"cancel","default":"cancel"})");
}

TEST_F(WebUiTest, InputToTheWindowIsRefusedWhileADialogIsOpen) {
    int clicks = 0;
    main_.button("OkButton").OnClick = [&](forms::Button&) { ++clicks; };
    page_ = std::thread([this] {
        waitForDialog();
        // Submitted before the answer, so the click arrives while the box is still open. It must
        // be dropped, not kept until the box closes.
        ui_.submitInput({1, "OkButton", "click", ""});
        ui_.submitAnswer(shownDialog(board_), "ok");
    });
    runJob([&] { ui_.messageBox("Busy", "", MsgIcon::None, MsgButtons::Ok); });
    EXPECT_EQ(clicks, 0);
    // The same click now works, which shows that the open dialog was the reason for the refusal.
    EXPECT_EQ(ui_.handleInput({1, "OkButton", "click", ""}), InputResult::Applied);
    EXPECT_EQ(clicks, 1);
}

TEST_F(WebUiTest, TheOneLineInputGivesBackTheTextOrNothing) {
    answerNextDialog({{"ok", "new name"}});
    std::string value = "old";
    bool accepted = false;
    runJob([&] { accepted = ui_.inputQuery("Name", "Name:", value); });
    EXPECT_TRUE(accepted);
    EXPECT_EQ(value, "new name");
    page_.join();

    answerNextDialog({{"cancel", "typed"}});
    // The text sent along with "cancel" is discarded: value keeps "new name" from the first round.
    runJob([&] { accepted = ui_.inputQuery("Name", "Name:", value); });
    EXPECT_FALSE(accepted);
    EXPECT_EQ(value, "new name");
}

TEST_F(WebUiTest, StoppingAnswersTheWaitingBoxWithItsRefusingButton) {
    std::thread stopper([this] {
        waitForDialog();
        ui_.stop();
    });
    MsgResult result{};
    // The box has no cancel button, so "no" is the one that refuses. Without an answer from stop()
    // this call would wait for ever, as no page is running.
    runJob([&] { result = ui_.messageBox("Sure?", "", MsgIcon::Question, MsgButtons::YesNo); });
    stopper.join();
    EXPECT_EQ(result, MsgResult::No);
}

TEST_F(WebUiTest, AModalWindowTakesTheInputUntilItHidesItself) {
    forms::Form dialog{window()};
    // Hiding the form is what ends the modal showForm() below.
    dialog.button("OkButton").OnClick = [&](forms::Button&) { dialog.setVisible(false); };
    int mainClicks = 0;
    main_.button("OkButton").OnClick = [&](forms::Button&) { ++mainClicks; };
    page_ = std::thread([&] {
        while (board_.get("form/2") == "null") board_.waitBeyond(board_.last(), 10ms);
        ui_.submitInput({1, "OkButton", "click", ""});
        // The text has to come before the click on OK, since that click hides the window and ends
        // its input.
        ui_.submitInput({2, "NameEdit", "text", "x"});
        ui_.submitInput({2, "OkButton", "click", ""});
    });
    runJob([&] { ui_.showForm(dialog, true); });
    EXPECT_FALSE(dialog.visible());
    EXPECT_EQ(mainClicks, 0) << "the main window took no click while the dialog was up";
    EXPECT_EQ(dialog.edit("NameEdit").text(), "x");
    EXPECT_EQ(board_.get("form/2"), "null");
}

TEST_F(WebUiTest, ASavedFileBecomesADownload) {
    FileDialogOptions options;
    // The folders are cut off and the default extension is added, so "pump 7" is offered as "pump
    // 7.cvc".
    options.fileName = "C:\\configs\\..\\pump 7";
    options.defaultExt = "cvc";
    std::optional<std::string> path;
    runJob([&] { path = ui_.saveFileDialog(options); });
    ASSERT_TRUE(path);
    EXPECT_EQ(board_.get("download/1"), "null") << "offered once it is written";
    // The temporary stream closes at the end of this statement, so the file is complete when
    // pump() looks for it.
    std::ofstream(*path) << "[Configuration]\r\n";
    ui_.pump();
    EXPECT_EQ(board_.get("download/1"), R"({"id":1,"name":"pump 7.cvc"})");
    ASSERT_TRUE(ui_.download(1));
    EXPECT_EQ(ui_.download(1)->string(), *path);
    EXPECT_FALSE(ui_.download(2));
}

TEST_F(WebUiTest, AFileToOpenIsTheOneUploadedForThatDialog) {
    FileDialogOptions options;
    options.filter = "Configuration files (*.cvc)|*.cvc|All files (*.*)|*.*";
    page_ = std::thread([this] {
        waitForDialog();
        const int id = shownDialog(board_);
        ui_.submitAnswer(id, "ok", "/etc/passwd");  // only an upload answers with a file
        // No file is written here; the test checks only which path the dialog gives back.
        ui_.submitUpload(id, ui_.uploadFolder(id) / "pump.cvc");
    });
    std::optional<std::string> chosen;
    runJob([&] { chosen = ui_.openFileDialog(options); });
    ASSERT_TRUE(chosen);
    EXPECT_EQ(std::filesystem::path(*chosen).filename(), "pump.cvc");
    // The first dialog of a new service has number 1.
    EXPECT_EQ(std::filesystem::path(*chosen).parent_path(), ui_.uploadFolder(1));
}

TEST(DialogText, FileNamesAndTypes) {
    // The patterns after the bar count, not the description before it. "*.*" yields an empty list,
    // which sets no limit.
    EXPECT_EQ(acceptedTypes("Configuration files (*.cvc)|*.cvc"), ".cvc");
    EXPECT_EQ(acceptedTypes("Reports (*.pdf;*.htm)|*.pdf;*.htm"), ".pdf,.htm");
    EXPECT_EQ(acceptedTypes("All files (*.*)|*.*"), "");
    EXPECT_EQ(acceptedTypes(""), "");
    // Folders are dropped first, then characters such as : " < > | ? and *. If nothing usable is
    // left, as with ".." or "dir/", the name is "download". The extension is added only where it
    // is missing, so "a<b>|?*c.cvc" becomes "abc.cvc".
    const std::pair<const char*, const char*> names[] = {
        {"backup.cvc", "backup.cvc"}, {"../../etc/passwd", "passwd.cvc"},
        {"..", "download.cvc"},       {"", "download.cvc"},
        {"a:b\"c", "abc.cvc"},        {"dir/", "download.cvc"},
        {"a<b>|?*c.cvc", "abc.cvc"},
    };
    for (const auto& [proposed, offered] : names) {
        FileDialogOptions options;
        options.fileName = proposed;
        options.defaultExt = "cvc";
        EXPECT_EQ(downloadName(options), offered) << proposed;
    }
}

TEST_F(WebUiTest, TimersTickOnTheModelThreadUntilLetGo) {
    int ticks = 0;
    // The counter is a plain int, which relies on the callback running on this thread inside
    // runUntil().
    std::unique_ptr<UiTimer> timer = ui_.startTimer(5ms, [&] { ++ticks; });
    EXPECT_TRUE(ui_.runUntil([&] { return ticks >= 3; }, 5s));
    timer.reset();
    const int stopped = ticks;
    // The condition stays false, so events are handled for the full 30 ms. A timer still running
    // at 5 ms would have time to tick about six times.
    ui_.runUntil([] { return false; }, 30ms);
    EXPECT_EQ(ticks, stopped);
}

}  // namespace
}  // namespace tessaline::web
