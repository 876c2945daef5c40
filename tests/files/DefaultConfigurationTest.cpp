// Default files beside the program and the three buttons that use them.

#include <gtest/gtest.h>

#include "FilesFixture.h"
#include "app/DefaultConfiguration.h"
#include "app/DefaultConfigurationCommands.h"

namespace tessaline::files::test {
namespace {

using DefaultTest = FilesFixture;

// Compared character for character with the box text, CR LF included.
constexpr const char* kLoadQuestion =
    "Load the default configuration for this model?\r\nYour current configuration will be lost.";
constexpr const char* kSaveQuestion =
    "Save current (offline) configuration as default configuration for this model?\r\nThis "
    "configuration will be loaded after (offline) model selection and restored when you press "
    "the \"Default Config.\" button.";

// Keeps the order in which the boxes were shown, so one comparison checks both their wording and
// their sequence.
std::vector<std::string> texts(const std::vector<tessaline::test::MessageBoxRecord>& boxes) {
    std::vector<std::string> out;
    for (const auto& box : boxes) out.push_back(box.text);
    return out;
}

TEST_F(DefaultTest, FirstSelectionCreatesTheFileFromFactoryValues) {
    // Both choices start away from the expected 0, so the checks below show that the load really
    // reset them.
    select("TotalDecimalsGroup", 3);
    select("CommunicParityGroup", 2);
    // No file exists yet, but the result is still Loaded: the call writes the default file first
    // and then reads it.
    EXPECT_EQ(LoadDefaultConfiguration(form, files, "T052-P_000000"), LoadResult::Loaded);

    const std::string created = readBytes(file("T052-P_000000_dft.ini"));
    EXPECT_NE(created.find("[MODEL]\r\nID             =T052-P_000000\r\n"), std::string::npos);
    // Modbus settings and the password are left out of the file, so the parity and password
    // checked below cannot come from it.
    EXPECT_EQ(created.find("[COMMUNICATION]"), std::string::npos);
    EXPECT_EQ(created.find("PASSWORD"), std::string::npos);
    EXPECT_EQ(selected("TotalDecimalsGroup"), 0);
    EXPECT_EQ(selected("CommunicParityGroup"), 0);
    // The factory password never reaches a default file, so loading one empties the field.
    EXPECT_EQ(text("OthersPasswordEdit"), "");
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(DefaultTest, SavedDefaultComesBack) {
    LoadDefaultConfiguration(form, files, "T052-P_000000");
    select("TotalDecimalsGroup", 2);
    // The answer is queued before the command runs, because the command asks its question and goes
    // on within the same call.
    ui.answer(MsgResult::Yes);
    saveDefaultConfigurationOfModel(form, files);
    // Moves the editor off the saved value, so the 2 expected next can only come from the file.
    select("TotalDecimalsGroup", 0);

    // As on re-entering offline configuration with the same model.
    EXPECT_EQ(LoadDefaultConfiguration(form, files, "T052-P_000000"), LoadResult::Loaded);
    EXPECT_EQ(selected("TotalDecimalsGroup"), 2);

    select("TotalDecimalsGroup", 0);
    ui.answer(MsgResult::Yes);
    loadDefaultConfigurationOfModel(form, files);
    EXPECT_EQ(selected("TotalDecimalsGroup"), 2);

    // Four boxes in all, a question and a report for each command; the two direct
    // LoadDefaultConfiguration calls show none.
    const auto boxes = ui.messages();
    EXPECT_EQ(texts(boxes), (std::vector<std::string>{
                                kSaveQuestion, "Saved new default configuration for this model.",
                                kLoadQuestion, "Loaded default configuration for this model."}));
    EXPECT_EQ(boxes[0].title, "Default configuration");
    EXPECT_EQ(boxes[0].icon, MsgIcon::Question);
    EXPECT_EQ(boxes[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(boxes[1].title, "Tessaline");
    EXPECT_EQ(boxes[1].icon, MsgIcon::None);
}

TEST_F(DefaultTest, AnsweringNoChangesNothing) {
    // Creates the file, with decimals 0, so that there is something on disk that a wrongly
    // accepted No would change.
    LoadDefaultConfiguration(form, files, "T052-P_000000");
    const std::string before = readBytes(file("T052-P_000000_dft.ini"));
    select("TotalDecimalsGroup", 2);
    ui.answer(MsgResult::No);
    saveDefaultConfigurationOfModel(form, files);
    EXPECT_EQ(readBytes(file("T052-P_000000_dft.ini")), before);
    ui.answer(MsgResult::No);
    loadDefaultConfigurationOfModel(form, files);
    // The file still holds 0, so a load despite the No would show here.
    EXPECT_EQ(selected("TotalDecimalsGroup"), 2);
    // Only the two questions: no report follows a No.
    EXPECT_EQ(ui.messages().size(), 2u);
}

TEST_F(DefaultTest, EachRevisionHasItsOwnFile) {
    LoadDefaultConfiguration(form, files, "T052-P_000000");
    // Revision 12 appears in the ID as 000012, and the file name is built from the whole ID, so
    // the two revisions do not share a default file.
    useDevice("T052-P", 12, 4321);
    LoadDefaultConfiguration(form, files, "T052-P_000012");
    EXPECT_TRUE(fs::exists(file("T052-P_000000_dft.ini")));
    EXPECT_TRUE(fs::exists(file("T052-P_000012_dft.ini")));
}

// A program folder where nothing can be written: the factory values stay in the editor.
TEST_F(DefaultTest, UnwritableProgramFolder) {
    // An ordinary file stands where the folder should be, so nothing can be created below it,
    // whatever rights the test runs with.
    writeBytes(file("not-a-folder"), "");
    FilesContext blocked(file("not-a-folder"));
    select("TotalDecimalsGroup", 3);
    // A file that cannot be opened gives the same result as one for another model. The decimals
    // still go from 3 to 0, because the factory values are applied to the editor whether or not
    // the file can be written.
    EXPECT_EQ(LoadDefaultConfiguration(form, blocked, "T052-P_000000"), LoadResult::NotForModel);
    EXPECT_EQ(selected("TotalDecimalsGroup"), 0);

    ui.answer(MsgResult::Yes);
    loadDefaultConfigurationOfModel(form, blocked);
    ui.answer(MsgResult::Yes);
    saveDefaultConfigurationOfModel(form, blocked);
    // With pop-ups off neither command asks. The failed load still reports and the failed save
    // adds no box, which makes five texts in all.
    form.ShowPopups = false;
    loadDefaultConfigurationOfModel(form, blocked);
    saveDefaultConfigurationOfModel(form, blocked);
    EXPECT_EQ(texts(ui.messages()),
              (std::vector<std::string>{
                  kLoadQuestion, "Unable to load default configuration for this model.",
                  kSaveQuestion, "Unable to save default configuration for this model.",
                  "Unable to load default configuration for this model."}));
}

TEST_F(DefaultTest, DefaultConfigNeedsADevice) {
    // No answer is queued: without a device the command returns before its question and creates no
    // file.
    useDevice("T052-P", 0, model::kNoDevice);
    loadDefaultConfigurationOfModel(form, files);
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_FALSE(fs::exists(file("T052-P_000000_dft.ini")));
}

TEST_F(DefaultTest, HandEditedIdFailsTheModelCheck) {
    LoadDefaultConfiguration(form, files, "T052-P_000000");
    std::string edited = readBytes(file("T052-P_000000_dft.ini"));
    // Only the ID inside the file changes, while the file name still says T052-P, so the model
    // check goes by the content. A file that exists but fails it is not replaced by factory values
    // and loaded, as a missing one would be.
    edited.replace(edited.find("=T052-P_"), 8, "=T052-A_");
    writeBytes(file("T052-P_000000_dft.ini"), edited);
    EXPECT_EQ(LoadDefaultConfiguration(form, files, "T052-P_000000"), LoadResult::NotForModel);
}

TEST(DefaultFileName, StaysInTheProgramFolder) {
    EXPECT_EQ(defaultFileName("/opt/tool", "T054-P-QD_010203"),
              fs::path("/opt/tool/T054-P-QD_010203_dft.ini"));
    // A slash in the ID becomes an underscore, next to the one already there.
    EXPECT_EQ(defaultFileName("/opt/tool", "T052-/_000000"),
              fs::path("/opt/tool/T052-__000000_dft.ini"));
    // The dots stay, but without the slash they are part of the file name and no longer lead to
    // the parent folder.
    EXPECT_EQ(defaultFileName("/opt/tool", "../x"), fs::path("/opt/tool/.._x_dft.ini"));
}

}  // namespace
}  // namespace tessaline::files::test
