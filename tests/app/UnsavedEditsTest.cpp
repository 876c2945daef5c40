// Changes in the editor that were neither written nor saved are asked about before a
// load, the default configuration, leaving offline configuration or closing replace them.

#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "app/UnsavedEdits.h"
#include "forms/Button.h"
#include "forms/ComboBox.h"
#include "forms/Edit.h"

namespace tessaline::test {
namespace {

// Checks when the editor asks before it drops changes, using offline configuration of a T052-P so
// that no device is needed. The tag field is changed as a user would, which marks the
// configuration as modified, and a button or the close query then has to ask. Answers are used up
// in the order they were queued, so they have to follow the order of the questions.
constexpr const char* kDefaultQuestion =
    "Load the default configuration for this model?\r\nYour current configuration will be lost.";

class UnsavedEditsTest : public ShellFixture {
protected:
    void SetUp() override {
        start();
        forms::ComboBox& models = form().comboBox("ModelBox");
        models.userSelect(models.indexOf("T052-P"));
        form().button("OfflineButton").userClick();
        // The offline button also leaves the mode, so a test that presses it again relies on the
        // mode being on here.
        ASSERT_EQ(form().session().CurrentDevice.serialNumber(), model::kOfflineDevice);
        ui_.clearRecords();
    }
    void edit(const std::string& text) {
        forms::Edit& tag = form().edit("OthersTagEdit");
        tag.userClick();
        tag.userSetText(text);
    }
    std::string tagText() { return form().edit("OthersTagEdit").text(); }
    std::vector<std::string> texts() const {
        std::vector<std::string> shown;
        for (const auto& m : ui_.messages()) shown.push_back(m.text);
        return shown;
    }
};

TEST_F(UnsavedEditsTest, OnlyChangesMadeByTheUserAreAskedAbout) {
    EXPECT_FALSE(form().ConfigurationModified());
    ui_.answer(MsgResult::Yes);
    ui_.acceptOkBoxes();
    form().button("LoadDefaultButton").userClick();
    EXPECT_EQ(texts().front(), kDefaultQuestion);  // no question about changes

    edit("77");
    EXPECT_TRUE(form().ConfigurationModified());
    ui_.clearRecords();
    ui_.answer(MsgResult::Cancel);
    form().button("LoadDefaultButton").userClick();
    // A list of exactly one text shows that Cancel ended the action before the question about the
    // default configuration.
    ASSERT_EQ(texts(), std::vector<std::string>{app::kUnsavedEditsQuestion});
    EXPECT_EQ(ui_.messages()[0].buttons, MsgButtons::SaveDiscardCancel);
    EXPECT_EQ(tagText(), "77");

    ui_.clearRecords();
    // Two questions come in turn: No drops the changes, then Yes loads the defaults, which sets
    // the tag from 77 back to 0.
    ui_.answer(MsgResult::No);  // discard
    ui_.answer(MsgResult::Yes);
    form().button("LoadDefaultButton").userClick();
    EXPECT_EQ(tagText(), "0");
    EXPECT_FALSE(form().ConfigurationModified());
}

// "Save" saves a configuration file and goes on; a cancelled save dialog keeps the edits.
TEST_F(UnsavedEditsTest, SavingFirstKeepsTheChanges) {
    edit("77");
    ui_.answer(MsgResult::Yes);
    // No file name stands for a cancelled save dialog, and that has to stop the closing as well.
    ui_.answerSaveFile(std::nullopt);
    EXPECT_FALSE(window_->FormCloseQuery());

    ui_.answer(MsgResult::Yes);
    ui_.answerSaveFile((dir_ / "kept.cvc").string());
    ui_.acceptOkBoxes();
    EXPECT_TRUE(window_->FormCloseQuery());
    EXPECT_TRUE(std::filesystem::exists(dir_ / "kept.cvc"));
    EXPECT_EQ(ui_.fileDialogs().back().options.defaultExt, "cvc");
    EXPECT_FALSE(form().ConfigurationModified());
    // No answer is queued for this call, because saving has cleared the modified mark.
    EXPECT_TRUE(window_->FormCloseQuery());  // nothing left to ask about
}

TEST_F(UnsavedEditsTest, LeavingOfflineAndLoadingAskFirstUnlessPopupsAreOff) {
    edit("77");
    ui_.answer(MsgResult::Cancel);
    form().button("OfflineButton").userClick();
    EXPECT_EQ(form().session().CurrentDevice.serialNumber(), model::kOfflineDevice);

    // The question comes before the file dialog, so after Cancel no dialog has been shown.
    ui_.answer(MsgResult::Cancel);
    form().button("LoadConfigButton").userClick();
    EXPECT_TRUE(ui_.fileDialogs().empty());

    // The 77 is still pending, as both cancelled actions kept it. With pop-ups off it is dropped
    // without a question.
    form().ShowPopups = false;
    ui_.clearRecords();
    form().button("OfflineButton").userClick();
    EXPECT_TRUE(ui_.messages().empty());
    EXPECT_EQ(form().session().CurrentDevice.serialNumber(), model::kNoDevice);
}

}  // namespace
}  // namespace tessaline::test
