// Which configuration files may be written to a device: a file cut short inside its last
// line, or one short of the keys its model holds, is refused; the files that lack keys by
// design (a partial read's, a default file, one from before a section existed) are not.

#include <gmock/gmock.h>

#include "FilesFixture.h"
#include "app/LoadConfigCommand.h"
#include "files/ConfigurationWriter.h"
#include "files/WholeFile.h"

namespace tessaline::files::test {
namespace {

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

// The text with `key`'s line of `section` taken out.
std::string without(std::string text, const std::string& section, const std::string& key) {
    // Looks for the key from its section onwards, as a whole word at the start of a line: "PULSE"
    // would not match "PULSES". The search does not stop at the section's end, so the key must be
    // in that section, or a later one of the same name goes instead.
    const std::size_t at = text.find("\r\n" + key + " ", text.find("[" + section + "]"));
    // Removes the break before the line and keeps the one after it, so the neighbouring lines stay
    // separated by a single break.
    return text.erase(at, text.find("\r\n", at + 2) - at);
}

// Cuts after the last place where the piece occurs, so the text ends inside a line. With "SERIAL
// =00012" the serial 0001234 loses its "34" and its line end.
std::string cutAfter(std::string text, const std::string& piece) {
    return text.substr(0, text.rfind(piece) + piece.size());
}

// Removes everything from one section's heading up to the other's. The second must follow the
// first directly, or the sections between them go too.
std::string withoutSection(std::string text, const std::string& section, const std::string& next) {
    return text.erase(text.find("[" + section + "]"),
                      text.find("[" + next + "]") - text.find("[" + section + "]"));
}

// An empty cutLine together with an empty missing list means that no shortage is expected.
struct ShortageCase {
    const char* name;
    std::string text;
    std::string cutLine;
    std::vector<std::string> missing;
};

TEST(WholeFile, TellsCutAndMissingFromWhatAFileMayLack) {
    const std::string whole = golden("T054-P_configuration.cvc");
    const std::string defaults = golden("T054-A_000000_dft.ini");
    // The offset of 2 steps past the line end of the last header line, so the mark becomes a line
    // of its own ahead of the blank line before "[MODEL]".
    const std::string incomplete = std::string(whole).insert(
        whole.find("\r\n\r\n[MODEL]") + 2, std::string(kIncompleteMark) + " Total - K-Factor\r\n");
    // The cases pair up: losing KFACTOR counts as a shortage in the plain file but not in the one
    // that carries the mark. The cut at "PULSES         =2" drops the 5 of 25 and all that
    // follows, so it yields both a cut line and missing keys.
    const std::vector<ShortageCase> cases = {
        {"a whole file", whole, "", {}},
        {"a whole default file", defaults, "", {}},
        {"cut inside its last value",
         cutAfter(whole, "SERIAL         =00012"),
         "SERIAL         =00012",
         {}},
        {"cut inside a value further up",
         cutAfter(whole, "PULSES         =2"),
         "PULSES         =2",
         {"Flowrate - Cut-Off", "Flowmeter - Signal"}},
        {"short of a value", without(whole, "TOTAL", "KFACTOR"), "", {"Total - K-Factor"}},
        {"short of a Modbus value",
         without(whole, "COMMUNICATION", "PARITY"),
         "",
         {"Modbus - Parity"}},
        {"marked incomplete by a partial read", without(incomplete, "TOTAL", "KFACTOR"), "", {}},
        {"a default file short of a value",
         without(defaults, "DISPLAY", "LCDNEW"),
         "",
         {"Display - LCD New"}},
        {"of no model (left to the reader, which refuses it)", "[OTHERS]\r\nTAG=1\r\n", "", {}},
        {"from before the analog linearisation section",
         withoutSection(defaults, "LINEARISATIONA", "ANALOG"),
         "",
         {}},
    };
    for (const ShortageCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<FileShortage> shortage = fileShortage(c.text);
        if (c.cutLine.empty() && c.missing.empty()) {
            EXPECT_FALSE(shortage);
            continue;
        }
        ASSERT_TRUE(shortage);
        EXPECT_EQ(shortage->cutLine, c.cutLine);
        // A single label must be the complete list. Several are merely looked for, since a cut
        // further up loses more keys than the case names.
        if (c.missing.size() == 1) {
            EXPECT_THAT(shortage->missing, ElementsAreArray(c.missing));
        } else {
            // Cut further up: at least everything after the cut is missing.
            for (const std::string& label : c.missing)
                EXPECT_THAT(shortage->missing, ::testing::Contains(label));
        }
    }
}

// A cut file is described by its last line. Missing keys are listed by their labels, so KFACTOR of
// TOTAL appears as "Total - K-Factor". No text at all means the file may be written.
TEST(WholeFile, TheRefusalNamesTheFileAndWhatItLacks) {
    const std::string whole = golden("T054-P_configuration.cvc");
    EXPECT_EQ(refusalToWrite("fleet.cvc", cutAfter(whole, "SERIAL         =00012")),
              "fleet.cvc is cut short: its last line \"SERIAL         =00012\" has no line end");
    EXPECT_EQ(
        refusalToWrite("fleet.cvc", without(without(whole, "TOTAL", "KFACTOR"), "PULSE", "WIDTH")),
        "fleet.cvc lacks parameters of its model: Total - K-Factor, "
        "Pulse Output - Pulse Width");
    EXPECT_EQ(refusalToWrite("fleet.cvc", whole), std::nullopt);
}

// Adds nothing to the base; the separate type gives these tests a suite name of their own.
struct LoadConfigFixture : FilesFixture {};

// "Load Config." refuses such a file while a device is identified, since a write follows;
// offline it loads it as ever.
TEST_F(LoadConfigFixture, LoadConfigRefusesAShortFileOnlyWithADevice) {
    const std::string cut = cutAfter(golden("T054-P_configuration.cvc"), "SERIAL         =00012");
    writeBytes(folder.path() / "cut.cvc", cut);
    const std::string path = (folder.path() / "cut.cvc").string();

    // The serial number makes the difference here: 1234 counts as an identified device, and the
    // second half changes nothing but that number to the offline value.
    useDevice("T054-P", 10203, 1234);
    // Differs from the file's tag, 123, so the field shows afterwards whether the load touched the
    // editor.
    form.edit("OthersTagEdit").setText("99");
    ui.answerOpenFile(path);
    chooseAndLoadConfiguration(form);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_THAT(ui.messages()[0].text, HasSubstr(path + " is cut short"));
    EXPECT_THAT(ui.messages()[0].text, HasSubstr("The file was not loaded."));
    EXPECT_EQ(ui.messages()[0].icon, MsgIcon::Error);
    EXPECT_EQ(form.edit("OthersTagEdit").text(), "99") << "the editor stays as it was";

    ui.clearRecords();
    useDevice("T054-P", 10203, model::kOfflineDevice);
    ui.answerOpenFile(path);
    chooseAndLoadConfiguration(form);
    // The tag now comes from the same cut file, so the missing line end alone does not stop an
    // offline load.
    EXPECT_EQ(form.edit("OthersTagEdit").text(), "123");
}

}  // namespace
}  // namespace tessaline::files::test
