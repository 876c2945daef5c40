// Loading configuration and default files: the model check, defaults, clamping, the
// matching rules and the daily log times.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "FilesFixture.h"
#include "app/EditorFiles.h"
#include "app/LoadConfigCommand.h"
#include "editor/ConfigurationLoad.h"
#include "editor/EditorBinding.h"
#include "editor/UnreadMarks.h"
#include "files/ConfigurationWriter.h"
#include "forms/TimePicker.h"

namespace tessaline::files::test {
namespace {

using ReaderTest = FilesFixture;

// Lines joined with CR LF.
std::string lines(std::initializer_list<std::string> text) {
    std::string out;
    for (const std::string& line : text) out += line + "\r\n";
    return out;
}

struct ModelCase {
    std::string fileText;
    std::string model;
    bool belongs;
};

// The file belongs to a model when its ID begins with the model name.
TEST_F(ReaderTest, ModelCheckByIdPrefix) {
    const std::vector<ModelCase> cases = {
        {lines({"[MODEL]", "ID=T052-P_000012"}), "T052-P", true},
        {lines({"[MODEL]", "ID=T052-P_000012"}), "T052-A", false},
        {lines({"[MODEL]", "ID=T052-P_000000", "SERIALNO=0"}), "T052-P", true},
        {lines({"[MODEL]", "ID=T052-P-QD_000012"}), "T052-P-QD", true},
        {lines({"[MODEL]", "ID=T052-P-QD_000012"}), "T052-P", true},
        {lines({"[MODEL]", "ID=T052-P_000012"}), "T052-P-QD", false},
        {lines({"[MODEL]", "SERIALNO=5"}), "T052-P", false},
        {lines({"[MODEL]", "ID             \tT052-P_000012"}), "T052-P", false},  // text export
        {lines({"[MODEL]", "ID             ;T052-P_000012"}), "T052-P", false},   // CSV export
        {"\x89PNG\r\n\x1a\n binary", "T052-P", false},
    };
    for (const ModelCase& c : cases) {
        writeBytes(file("c.cvc"), c.fileText);
        type("TotalKFactorEdit", "777");
        const LoadOutcome outcome = LoadConfigurationFile(form, file("c.cvc"), c.model, false);
        EXPECT_EQ(outcome.result, c.belongs ? LoadResult::Loaded : LoadResult::NotForModel)
            << c.fileText << " for " << c.model;
        // A file of another model changes nothing; these files hold no values, so the
        // editor keeps its own and the load names them.
        EXPECT_EQ(text("TotalKFactorEdit"), "777") << c.fileText;
        EXPECT_EQ(outcome.kept.empty(), !c.belongs) << c.fileText;
    }
    EXPECT_EQ(LoadConfigurationFile(form, file("missing.cvc"), "T052-P", false).result,
              LoadResult::NotForModel);
}

// What the writer wrote comes back, including an empty K-factor (as 1) and odd parity
// whatever the data bits hold.
TEST_F(ReaderTest, WrittenFileLoadsBack) {
    useDevice("T054-P", 10203, 1234);
    writeBytes(file("p.cvc"), golden("T054-P_configuration.cvc"));
    ASSERT_EQ(LoadConfigurationFile(form, file("p.cvc"), "T054-P", false).result,
              LoadResult::Loaded);
    EXPECT_FALSE(form.LoadingValues);
    EXPECT_EQ(selected("TotalDecimalsGroup"), 2);
    EXPECT_EQ(text("TotalKFactorEdit"), "1");
    EXPECT_EQ(text("FlowratePulsesEdit"), "25");
    EXPECT_EQ(text("FrequencyEditA"), "2500");
    EXPECT_EQ(text("FactorEditA"), "995");
    EXPECT_EQ(selected("CommunicProtocolGroup"), 2);
    EXPECT_EQ(selected("CommunicDatabitsGroup"), 1);
    EXPECT_EQ(selected("CommunicParityGroup"), 2);
    EXPECT_EQ(text("CommunicAddressEdit"), "17");
    EXPECT_EQ(form.timePicker("DataLogDaily1").time(),
              std::chrono::hours(7) + std::chrono::minutes(30));
    EXPECT_EQ(text("OthersPasswordEdit"), "0042");
    EXPECT_EQ(text("OthersSerialEdit"), "0001234");
    // Sections the file lacks give their reader defaults.
    EXPECT_EQ(text("TotalASpanEdit"), "1600");
    EXPECT_EQ(selected("FlowrateAIntervalGroup"), 1);

    // Saved again, only the empty K-factor has changed.
    std::string expected = golden("T054-P_configuration.cvc");
    const std::string emptyKFactor = "KFACTOR        =\r\n";
    expected.replace(expected.find(emptyKFactor), emptyKFactor.size(), "KFACTOR        =1\r\n");
    EXPECT_EQ(app::configurationText(form, {"T054-P_010203", "=", false, "ACME Water", "Plant 3"}),
              expected);
}

TEST_F(ReaderTest, SectionsAndKeysMatchWithoutRegardToCase) {
    writeBytes(file("c.cvc"),
               lines({"Company name: x", "[model]", "  id  =  T052-P_000000", "[total]",
                      " unit = 3", "KFactor=12", "[Display]", "graphspan=44"}));
    ASSERT_EQ(LoadConfigurationFile(form, file("c.cvc"), "T052-P", false).result,
              LoadResult::Loaded);
    EXPECT_EQ(selected("TotalUnitGroup"), 3);
    EXPECT_EQ(text("TotalKFactorEdit"), "12");
    EXPECT_EQ(text("DisplayBargraphEdit"), "44");
}

// A value the file holds but that is no number of the key's kind takes the reader default;
// a value the file lacks (a file saved after an incomplete read leaves some out) keeps
// what the editor holds, and the load names it.
TEST_F(ReaderTest, UnreadableValuesTakeTheirDefaultsAndMissingOnesKeepTheEditors) {
    type("DisplayBargraphEdit", "44");
    type("AnalogMaxEdit", "500");
    type("CommDelayEdit", "30");
    writeBytes(file("c.cvc"),
               lines({"[MODEL]", "ID=T052-P_000000", "[TOTAL]", "KFACTOR=abc", "DECIMALS=2.5",
                      "[FLOWRATE]", "PULSES=007", "CUTOFF=99999999999", "[DISPLAY]", "BRIGHTNESS=x",
                      "[ANALOG]", "RATEMIN=-12", "[OTHERS]", "PASSWORD=", "[COMMUNICATION]",
                      "ADDRESS=abc"}));
    const LoadOutcome outcome = LoadConfigurationFile(form, file("c.cvc"), "T052-P", false);
    ASSERT_EQ(outcome.result, LoadResult::Loaded);
    EXPECT_EQ(text("TotalKFactorEdit"), "1");
    EXPECT_EQ(selected("TotalDecimalsGroup"), 0);
    EXPECT_EQ(text("FlowratePulsesEdit"), "7");
    EXPECT_EQ(text("FlowrateCutoffEdit"), "300");
    EXPECT_EQ(selected("DisplayBrightnessGroup"), 5);
    EXPECT_EQ(text("AnalogMinEdit"), "-12");
    EXPECT_EQ(text("OthersPasswordEdit"), "");
    EXPECT_EQ(text("CommunicAddressEdit"), "abc");  // the address is read as text

    EXPECT_EQ(text("DisplayBargraphEdit"), "44");
    EXPECT_EQ(text("AnalogMaxEdit"), "500");
    EXPECT_EQ(text("CommDelayEdit"), "30");
    EXPECT_THAT(outcome.kept,
                ::testing::IsSupersetOf({"Display - Ratespan", "Analog Output - Flowrate Max",
                                         "Modbus - Communication Delay"}));
    EXPECT_THAT(outcome.kept, ::testing::Not(::testing::Contains("Total - K-Factor")));
    EXPECT_THAT(*keptValuesText(outcome),
                ::testing::StartsWith("The file does not hold these parameters; the editor "
                                      "keeps its values for them: "));
}

// A value the file lacks is kept, but it obeys the rules that tie it to the file's values:
// a K-factor of 1 under five K-factor decimals is raised to 10, as the editor does when the
// decimals change, and the file saved from the editor loads back the same.
TEST_F(ReaderTest, AKeptValueObeysTheRulesOfTheLoadedOnes) {
    editor::connectEditorHandlers(form);
    form.ShowPopups = false;
    useDevice("T054-P", 10203, 1234);
    type("FlowmeterKFactorEdit", "1");
    writeBytes(file("k.cvc"),
               lines({"[MODEL]", "ID=T054-P_010203", "[FLOWMETER]", "KFACTORDECIMALS=5"}));
    const LoadOutcome outcome = LoadConfigurationFile(form, file("k.cvc"), "T054-P", false);
    ASSERT_EQ(outcome.result, LoadResult::Loaded);
    EXPECT_THAT(outcome.kept, ::testing::Contains("Flowmeter - K-Factor"));
    EXPECT_EQ(text("FlowmeterKFactorEdit"), "10");

    const WriteRequest request{"T054-P_010203", "=", false, "", ""};
    const std::string saved = app::configurationText(form, request);
    writeBytes(file("k.cvc"), saved);
    ASSERT_EQ(LoadConfigurationFile(form, file("k.cvc"), "T054-P", false).result,
              LoadResult::Loaded);
    EXPECT_EQ(app::configurationText(form, request), saved);
}

// A choice stored as none (-1) or past the control's choices would leave the control
// without a valid index, which a save or a write would carry on: the model's factory value
// stands in, or the reader default where the model has none for that page.
TEST_F(ReaderTest, ChoicesOutsideTheListTakeTheFactoryValue) {
    struct Case {
        std::string model, section, key, value, group;
        int expected;
    };
    const std::vector<Case> cases = {
        {"T052-P", "TOTAL", "UNIT", "99", "TotalUnitGroup", 1},
        {"T052-P", "TOTAL", "DECIMALS", "-1", "TotalDecimalsGroup", 0},
        {"T052-P", "FLOWRATE", "UNIT", "-7", "FlowrateUnitGroup", 2},
        {"T052-P", "LINEARISATION", "FACTORS", "1", "LinearisationFactorGroup", 0},
        {"T052-P", "TOTALA", "UNIT", "-1", "TotalAUnitGroup", 1},
        {"T052-U", "FLOWRATEA", "INTERVAL", "-1", "FlowrateAIntervalGroup", 0},
        {"T054-A", "LINEARISATIONA", "LINEARISE", "-1", "LinearisationAEnableGroup", 0},
        {"T054-A", "FLOWMETERA", "CALIBHI", "2", "FlowmeterACalibHiGroup", 1},
    };
    for (const Case& c : cases) {
        useDevice(c.model, 0, model::kOfflineDevice);
        writeBytes(file("c.cvc"), lines({"[MODEL]", "ID=" + c.model + "_000000",
                                         "[" + c.section + "]", c.key + "=" + c.value}));
        select(c.group, 3);
        ASSERT_EQ(LoadConfigurationFile(form, file("c.cvc"), c.model, false).result,
                  LoadResult::Loaded);
        EXPECT_EQ(selected(c.group), c.expected) << c.model << " " << c.key << "=" << c.value;
    }
}

// A value that a read could not fetch is no longer marked once a file has given it; one
// the file lacks stays as it was, marked.
TEST_F(ReaderTest, LoadLiftsTheMarksOfTheValuesItGives) {
    forms::Control& frame = form.control("TotalUnitGroupBox");
    editor::MarkUnread(form, "TotalUnitGroup", &frame, "Total - Unit", "Response Timed Out");
    editor::MarkUnread(form, "OthersTagEdit", nullptr, "Others - Tagnumber", "Response Timed Out");
    type("OthersTagEdit", "0");
    ASSERT_EQ(frame.fontColour(), editor::kUnreadColour);
    writeBytes(file("c.cvc"), lines({"[MODEL]", "ID=T052-P_000000", "[TOTAL]", "UNIT=2"}));
    ASSERT_EQ(LoadConfigurationFile(form, file("c.cvc"), "T052-P", false).result,
              LoadResult::Loaded);
    EXPECT_EQ(form.session().UnreadValues.size(), 1u);
    EXPECT_TRUE(form.session().UnreadValues.contains("OthersTagEdit"));
    EXPECT_EQ(frame.fontColour(), forms::Colour{});
    EXPECT_EQ(frame.hint(), "");
}

// Values that a read could not fetch are left out of a configuration file, whose header
// names them; loading it back leaves them as the editor holds them.
TEST_F(ReaderTest, AFileWithoutTheValuesNotReadMarksItselfAndLoadsBack) {
    useDevice("T054-P", 10203, 1234);
    ApplyFactoryConfiguration(form, "T054-P");
    editor::MarkUnread(form, "OthersTagEdit", nullptr, "Others - Tagnumber", "Response Timed Out");
    editor::MarkUnread(form, "FrequencyEdit2", nullptr, "Linearization - Frequencies 2", "x");
    editor::MarkUnread(form, "FactorEdit2", nullptr, "Linearization - Frequencies 2", "x");
    const std::string partial = app::configurationText(form, {"T054-P_010203", "=", false, "", ""});
    EXPECT_THAT(partial,
                ::testing::HasSubstr("\r\n; Incomplete: not read from the device: Linearization - "
                                     "Frequencies 2, Others - Tagnumber\r\n\r\n[MODEL]"));
    EXPECT_THAT(partial, ::testing::Not(::testing::HasSubstr("\r\nTAG ")));
    EXPECT_THAT(partial, ::testing::Not(::testing::HasSubstr("\r\nFREQ2 ")));
    EXPECT_THAT(partial, ::testing::HasSubstr("\r\nFREQ3 "));

    editor::ClearAllUnread(form);
    type("OthersTagEdit", "4711");
    writeBytes(file("p.cvc"), partial);
    const LoadOutcome outcome = LoadConfigurationFile(form, file("p.cvc"), "T054-P", false);
    EXPECT_EQ(text("OthersTagEdit"), "4711");
    EXPECT_EQ(outcome.kept,
              (std::vector<std::string>{"Linearization - Frequencies 2", "Others - Tagnumber"}));
    // A default file holds every value.
    EXPECT_THAT(app::configurationText(form, {"T054-P_010203", "=", true, "", ""}),
                ::testing::Not(::testing::HasSubstr("Incomplete")));
}

// A default file sets the Modbus page to its fixed values and empties the device texts,
// whatever it holds.
TEST_F(ReaderTest, DefaultFileIgnoresModbusAndDeviceTexts) {
    writeBytes(file("d.ini"),
               lines({"[MODEL]", "ID=T052-P_000000", "[COMMUNICATION]", "PROTOCOL=2", "SPEED=0",
                      "ADDRESS=9", "DATABITS=1", "PARITY=2", "COMMDELAY=50", "[OTHERS]", "TAG=5",
                      "PASSWORD=1234", "MODEL=T052-P", "VERSION=1", "SERIAL=2"}));
    ASSERT_EQ(LoadConfigurationFile(form, file("d.ini"), "T052-P", true).result,
              LoadResult::Loaded);
    EXPECT_EQ(selected("CommunicProtocolGroup"), 1);
    EXPECT_EQ(selected("CommunicSpeedGroup"), 3);
    EXPECT_EQ(text("CommunicAddressEdit"), "1");
    EXPECT_EQ(selected("CommunicDatabitsGroup"), 0);
    EXPECT_EQ(selected("CommunicParityGroup"), 0);
    EXPECT_EQ(text("CommDelayEdit"), "15");
    EXPECT_EQ(text("OthersTagEdit"), "5");
    for (const char* edit :
         {"OthersPasswordEdit", "OthersModelEdit", "OthersVersionEdit", "OthersSerialEdit"}) {
        EXPECT_EQ(text(edit), "") << edit;
    }
}

// An invalid daily log time ends the load with its message; what came before stays.
TEST_F(ReaderTest, InvalidDailyTimeEndsTheLoad) {
    writeBytes(file("c.cvc"),
               lines({"[MODEL]", "ID=T052-P_000000", "[TOTAL]", "UNIT=4", "[DATALOGGING]",
                      "LOGINT=3", "DAILY1=25:00", "DAILY2=10:00", "[OTHERS]", "TAG=77"}));
    ui.answerOpenFile(file("c.cvc").string());
    chooseAndLoadConfiguration(form);

    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, "'25:00' is not a valid time");
    EXPECT_EQ(ui.messages()[0].icon, MsgIcon::Error);
    EXPECT_EQ(selected("TotalUnitGroup"), 4);
    EXPECT_EQ(selected("DataLogIntervalGroup"), 3);
    EXPECT_EQ(form.timePicker("DataLogDaily2").time(), std::chrono::seconds(0));
    EXPECT_EQ(text("OthersTagEdit"), "0");
    EXPECT_FALSE(form.LoadingValues);
}

// The analog-input linearisation table travels in its own section; a file without that
// section leaves the table as it was.
TEST_F(ReaderTest, AnalogInputLinearisationTable) {
    prepareAnalogInputT054();
    writeBytes(file("a.ini"), golden("T054-A_000000_dft.ini"));
    type("PercEdit1", "1");
    select("LinearisationAEnableGroup", 0);
    ASSERT_EQ(LoadConfigurationFile(form, file("a.ini"), "T054-A", true).result,
              LoadResult::Loaded);
    EXPECT_EQ(selected("LinearisationAEnableGroup"), 1);
    EXPECT_EQ(text("PercEdit1"), "2000");
    EXPECT_EQ(text("FactorAEdit2"), "990");

    std::string older = golden("T054-A_000000_dft.ini");
    older.erase(older.find("[LINEARISATIONA]"),
                older.find("[ANALOG]") - older.find("[LINEARISATIONA]"));
    writeBytes(file("older.ini"), older);
    type("PercEdit1", "1234");
    ASSERT_EQ(LoadConfigurationFile(form, file("older.ini"), "T054-A", true).result,
              LoadResult::Loaded);
    EXPECT_EQ(text("PercEdit1"), "1234");
}

struct LoadCommandCase {
    std::string id;
    bool showPopups;
    std::vector<std::string> messages;
};

TEST_F(ReaderTest, LoadConfigCommand) {
    const std::vector<LoadCommandCase> cases = {
        {"T052-P_000003", true, {"Loaded configuration."}},
        {"T052-P_000003", false, {}},
        {"T052-A_000003", true, {"Selected file is not valid for this model."}},
        {"T052-A_000003", false, {"Selected file is not valid for this model."}},
    };
    for (const LoadCommandCase& c : cases) {
        ui.clearRecords();
        form.ShowPopups = c.showPopups;
        writeBytes(file("c.cvc"), app::configurationText(form, {c.id, "=", false, "", ""}));
        ui.answerOpenFile(file("c.cvc").string());
        chooseAndLoadConfiguration(form);
        std::vector<std::string> shown;
        for (const auto& m : ui.messages()) {
            shown.push_back(m.text);
            EXPECT_EQ(m.title, "Tessaline");
            EXPECT_EQ(m.icon, MsgIcon::None);
        }
        EXPECT_EQ(shown, c.messages) << c.id << " popups " << c.showPopups;
    }
    const auto dialog = ui.fileDialogs().back().options;
    EXPECT_EQ(dialog.title, "Load Unit Values from file...");
    EXPECT_EQ(dialog.filter, "Configuration (*.cvc)|*.cvc|All files (*.*)|*.*");
    EXPECT_EQ(dialog.defaultExt, "cvc");
    EXPECT_EQ(dialog.fileName, "*.cvc");

    ui.clearRecords();
    ui.answerOpenFile(std::nullopt);
    chooseAndLoadConfiguration(form);
    EXPECT_TRUE(ui.messages().empty());

    // A file lacking values says so, pop-ups or not.
    form.ShowPopups = false;
    writeBytes(file("c.cvc"), lines({"[MODEL]", "ID=T052-P_000003", "[OTHERS]", "TAG=5"}));
    ui.answerOpenFile(file("c.cvc").string());
    chooseAndLoadConfiguration(form);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_THAT(ui.messages()[0].text,
                ::testing::StartsWith("Loaded configuration. The file does not hold these "
                                      "parameters; the editor keeps its values for them: "));
}

}  // namespace
}  // namespace tessaline::files::test
