// The save/export dialog and the save routine.

#include <gtest/gtest.h>

#include "FilesFixture.h"
#include "app/SaveConfigCommands.h"
#include "app/TSaveExportForm.h"
#include "editor/UnreadMarks.h"
#include "forms/Button.h"
#include "forms/RadioButton.h"

namespace tessaline::files::test {
namespace {

using SaveTest = FilesFixture;

// Whether this user can create files in `folder` despite its permissions (root can).
bool writableAnyway(const fs::path& folder) {
    const fs::path probe = folder / "probe";
    // The temporary stream is closed by the end of the condition, so the probe can be removed
    // right after. When the open fails there is nothing to remove.
    if (!std::ofstream(probe)) return false;
    fs::remove(probe);
    return true;
}

// The user's part in the dialog: pick a choice, fill in the header fields, press the button.
std::function<void(forms::Form&)> user(const std::string& choice, const std::string& company,
                                       const std::string& location) {
    // Captures copies, because the strings passed in are usually temporaries that are gone by the
    // time the dialog runs this. The choice is clicked before the fields are filled: with
    // "rbSaveCVC" the two header fields are disabled and the texts typed into them do not count.
    return [=](forms::Form& dialog) {
        dialog.radioButton(choice).userClick();
        dialog.edit("tfCompany").userSetText(company);
        dialog.edit("tfLocation").userSetText(location);
        dialog.button("Button1").userClick();
    };
}

// The configuration file with another separator on its key lines.
std::string withSeparator(const std::string& configuration, char separator) {
    std::string out = configuration;
    // Starts at the first line that opens with "[", so the header lines above it keep their text.
    // From there `at` stands on the line break before the line being handled, and the line itself
    // begins at `at + 2`.
    for (std::size_t at = out.find("\r\n["); at != std::string::npos;) {
        const std::size_t end = out.find("\r\n", at + 2);
        const std::size_t equals = out.find('=', at + 2);
        // The search for '=' can run on into a later line when this one has none, as with
        // "[TOTAL]", hence the comparison with the line's end. One '=' is replaced per line, so
        // "UNIT           =1" becomes "UNIT           ;1" and a further '=' inside a value stays.
        if (equals < end) out[equals] = separator;
        // Moves to the break that ends this line, which is also the one before the next. The loop
        // stops when there is no further break or when nothing follows it.
        at = end == std::string::npos || end + 2 >= out.size() ? std::string::npos : end;
    }
    return out;
}

// The dialog opens on the configuration choice with its header fields disabled. An export choice
// enables them, and going back disables them again.
TEST_F(SaveTest, DialogChoicesAndFields) {
    TSaveExportForm dialog(form, files);
    dialog.setVisible(true);
    EXPECT_EQ(dialog.caption(), "Save or export configuration");
    EXPECT_TRUE(dialog.radioButton("rbSaveCVC").checked());
    EXPECT_FALSE(dialog.edit("tfCompany").enabled());
    EXPECT_FALSE(dialog.edit("tfLocation").enabled());
    EXPECT_EQ(dialog.edit("tfCompany").text(), "");

    dialog.radioButton("rbExportTXT").userClick();
    EXPECT_TRUE(dialog.edit("tfCompany").enabled());
    EXPECT_TRUE(dialog.edit("tfLocation").enabled());
    // The click on a disabled choice has no effect, so the text export picked before it stays
    // chosen.
    dialog.radioButton("rbExportPrint").userClick();  // never enabled
    EXPECT_EQ(dialog.choice(), SaveChoice::Txt);
    dialog.radioButton("rbSaveCVC").userClick();
    EXPECT_FALSE(dialog.edit("tfCompany").enabled());
}

struct ExportCase {
    std::string choice;
    std::string extension;
    std::string filter;
    char separator;
};

// Derives the expected exports from the golden configuration by swapping the separator, so a
// change of layout needs one golden file updated and not three.
TEST_F(SaveTest, ExportsHaveTheConfigurationLayoutWithTheirSeparator) {
    preparePulseInputT054();
    const std::vector<ExportCase> cases = {
        {"rbExportCSV", "csv", "Comma separated (*.csv)|*.csv|Any file (*.*)|*.*", ';'},
        {"rbExportTXT", "txt", "Text files (*.txt)|*.txt|Any file (*.*)|*.*", '\t'},
    };
    for (const ExportCase& c : cases) {
        // Drops the records of the previous pass, so that at(0) and the message count below refer
        // to this export alone.
        ui.clearRecords();
        // Both answers are queued before the call, because the dialog and the file dialog run to
        // their end inside it.
        ui.answerForm(user(c.choice, "ACME Water", "Plant 3"));
        ui.answerSaveFile(file("plant3").string());  // typed without an extension
        openSaveExportDialog(form, files);

        const std::string exported = readBytes(file("plant3." + c.extension));
        EXPECT_EQ(exported, withSeparator(golden("T054-P_configuration.cvc"), c.separator));
        // Checks one line in full, so the test does not rest on withSeparator() alone. The key is
        // padded to 15 characters before the separator.
        EXPECT_NE(
            exported.find("\r\n[TOTAL]\r\nUNIT           " + std::string(1, c.separator) + "1\r\n"),
            std::string::npos);
        const FileDialogOptions dialog = ui.fileDialogs().at(0).options;
        EXPECT_EQ(dialog.title, "Save Unit Values to file...");
        EXPECT_EQ(dialog.defaultExt, c.extension);
        EXPECT_EQ(dialog.filter, c.filter);
        // The name comes from the serial number 1234, padded to seven digits.
        EXPECT_EQ(dialog.fileName, "s-n0001234");
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0].text, "Saved configuration.");
        EXPECT_EQ(ui.forms().at(0).caption, "Save or export configuration");
        EXPECT_FALSE(ui.forms().at(0).modal);
    }
    // Closed dialogs are let go of when the next one opens.
    EXPECT_EQ(files.saveExportFormCount(), 1u);
}

// The company name and location of an export stay for the run, even when the export is
// cancelled, and head every later file.
TEST_F(SaveTest, HeaderTextsStayForTheRun) {
    ui.answerForm(user("rbExportCSV", "ACME Water", "Plant 3"));
    // An empty answer stands for a cancelled file dialog: no message and no file follow, yet the
    // header texts have already been taken over.
    ui.answerSaveFile(std::nullopt);
    openSaveExportDialog(form, files);
    EXPECT_EQ(files.CompanyName, "ACME Water");
    EXPECT_EQ(files.DeviceLocation, "Plant 3");
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_TRUE(fs::is_empty(folder.path()));

    // These texts go to disabled fields, so the names from the cancelled export must head the file
    // instead.
    ui.answerForm(user("rbSaveCVC", "ignored", "ignored"));
    ui.answerSaveFile(file("again.cvc").string());
    openSaveExportDialog(form, files);
    const std::string saved = readBytes(file("again.cvc"));
    EXPECT_EQ(saved.substr(0, saved.find("Tool")),
              "Company name: ACME Water\r\nDevice location: Plant 3\r\n");
    EXPECT_NE(saved.find("ID             =T052-P_000000"), std::string::npos);
    EXPECT_EQ(ui.fileDialogs().back().options.fileName, "*.cvc");
    EXPECT_EQ(ui.fileDialogs().back().options.filter,
              "Corvanta Configuration (*.cvc)|*.cvc|Any file (*.*)|*.*");
}

// An offline device has no serial number to offer, so the pattern itself is proposed. Otherwise
// the name holds seven digits: 1234 is padded to 0001234, and 12345678 keeps its last seven,
// 2345678.
TEST_F(SaveTest, ProposedNames) {
    struct Case {
        std::int32_t serial;
        std::string name;
    };
    for (const Case& c : {Case{model::kOfflineDevice, "*.cvc"}, Case{1234, "s-n0001234"},
                          Case{12345678, "s-n2345678"}}) {
        useDevice("T052-P", 0, c.serial);
        // Sets the file dialog up afresh for each serial number, so a name proposed in an earlier
        // round cannot carry over.
        files.SaveDialog1 = saveDialogFor(SaveChoice::Cvc);
        ui.answerSaveFile(std::nullopt);
        saveConfigurationChosen(form, files);
        EXPECT_EQ(ui.fileDialogs().back().options.fileName, c.name) << c.serial;
    }
}

// The match is exact and respects case: "CSV" is not "csv" and falls back to "=", as does an empty
// extension.
TEST(SaveChoices, SeparatorFromTheDefaultExtension) {
    EXPECT_EQ(separatorForExtension("cvc"), "=");
    EXPECT_EQ(separatorForExtension("txt"), "\t");
    EXPECT_EQ(separatorForExtension("csv"), ";");
    EXPECT_EQ(separatorForExtension("CSV"), "=");
    EXPECT_EQ(separatorForExtension(""), "=");
}

// Values that a read could not fetch: the save asks first, and the file leaves them out
// and says so.
TEST_F(SaveTest, AConfigurationWithValuesNotReadIsSavedOnlyAfterAskingAndMarked) {
    // Turning popups off does not silence the question about unread values, which is still
    // expected below.
    form.ShowPopups = false;
    // The label given here is what the question and the file's mark quote; the reason does not
    // appear in the question.
    editor::MarkUnread(form, "OthersTagEdit", nullptr, "Others - Tagnumber", "Response Timed Out");
    ui.answerSaveFile(file("partial.cvc").string());
    ui.answer(MsgResult::No);
    saveConfigurationChosen(form, files);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(ui.messages()[0].text,
              "These values were not read from the device:\r\nOthers - Tagnumber\r\n\r\nThe "
              "file will leave them out and be marked incomplete. Save anyway?");
    EXPECT_FALSE(fs::exists(file("partial.cvc")));

    // The first save used up its answers, so they are queued again. The refused save left the
    // unread mark in place, which is why the question has to be answered a second time.
    ui.answerSaveFile(file("partial.cvc").string());
    ui.answer(MsgResult::Yes);
    saveConfigurationChosen(form, files);
    const std::string saved = readBytes(file("partial.cvc"));
    EXPECT_NE(saved.find("; Incomplete: not read from the device: Others - Tagnumber\r\n"),
              std::string::npos);
    // The line break before the key and the space after it limit the search to a key line, so
    // other text that mentions the tag cannot match.
    EXPECT_EQ(saved.find("\r\nTAG "), std::string::npos);
}

// The save does not create the missing parent folder, so it fails, and the failure is reported
// even with popups off.
TEST_F(SaveTest, FileThatCannotBeWritten) {
    form.ShowPopups = false;
    ui.answerSaveFile(file("no-such-folder/x.cvc").string());
    saveConfigurationChosen(form, files);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, "Unable to save configuration.");
    EXPECT_EQ(ui.messages()[0].title, "Tessaline");
}

// A folder without write rights: the save fails and the previous file stays.
TEST_F(SaveTest, ReadOnlyFolderKeepsThePreviousFile) {
    TESSALINE_SKIP_ON_WINDOWS("a Windows folder has no write permission bit");
    const fs::path folderPath = file("locked");
    fs::create_directory(folderPath);
    writeBytes(folderPath / "plant.cvc", "previous");
    // Read and execute rights still let the test open plant.cvc afterwards. The file itself stays
    // writable, so a save that overwrote it in place would succeed; the expected failure holds
    // because the save has to create something in the folder.
    fs::permissions(folderPath, fs::perms::owner_read | fs::perms::owner_exec);
    if (writableAnyway(folderPath)) {
        GTEST_SKIP() << "this user writes anywhere (root); FailedWriteKeepsThePreviousFile "
                        "covers the failure instead";
    }
    ui.answerSaveFile((folderPath / "plant.cvc").string());
    saveConfigurationChosen(form, files);
    EXPECT_EQ(readBytes(folderPath / "plant.cvc"), "previous");
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, "Unable to save configuration.");
}

}  // namespace
}  // namespace tessaline::files::test
