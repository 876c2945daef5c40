/*
 * Tests how the data a device reports becomes a model name and how that name decides which editor
 * sheets are visible. composeModelName builds the name from code, letter and datalog flag;
 * pageSetForModel takes a name, a letter, the flag and the visibility before, and returns the new
 * visibility. The state before matters because an unknown letter leaves some sheets as they were.
 * The final test keeps the sheet names in step with the pages of the register map.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "model/ModelCatalogue.h"
#include "model/RegisterMap.h"

namespace tessaline::model {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

TEST(ModelCatalogue, Names) {
    EXPECT_THAT(modelBoxNames(), ElementsAre("T052-A", "T052-U", "T052-P", "T052-P-QD", "T054-A",
                                             "T054-U", "T054-P", "T054-P-QD"));
    // Unlike the list above, this one has no U models.
    EXPECT_THAT(deviceTypeNames(),
                ElementsAre("T052-A", "T052-P", "T052-P-QD", "T054-A", "T054-P", "T054-P-QD"));
    // The variant is the letter behind the first hyphen. T052- ends there, so the result is 0 and
    // not a character.
    EXPECT_EQ(variantOfModelName("T052-P-QD"), 'P');
    EXPECT_EQ(variantOfModelName("T052-"), 0);
}

// The code is padded to three digits and never cut: 5 becomes T005, 65535 stays T65535. A letter
// that cannot be printed becomes a question mark, and the datalog flag adds -QD.
TEST(ModelCatalogue, ComposesNamesFromWhatTheDeviceReports) {
    struct Case {
        unsigned code;
        char letter;
        bool datalog;
        const char* name;
    };
    const Case cases[] = {
        {52, 'P', false, "T052-P"},        {54, 'P', true, "T054-P-QD"},
        {54, 'P', false, "T054-P"},        {52, 'U', false, "T052-U"},
        {18, 'P', false, "T018-P"},        {5, 'A', false, "T005-A"},
        {999, 'P', false, "T999-P"},       {1000, 'P', false, "T1000-P"},
        {65535, 'A', true, "T65535-A-QD"}, {52, '\0', false, "T052-?"},
        {52, '\n', false, "T052-?"},       {52, '\xff', false, "T052-?"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(composeModelName(c.code, c.letter, c.datalog), c.name) << c.code;
    }
}

// Shows every sheet whose name is listed, hides the rest.
SheetVisibility showing(std::initializer_list<Sheet> sheets) {
    SheetVisibility v;
    for (Sheet s : sheets) v.show(s);
    return v;
}

// As a starting state this proves that sheets get hidden; starting from an empty SheetVisibility
// proves that they get shown.
SheetVisibility allShown() {
    SheetVisibility v;
    for (std::size_t i = 0; i < kSheetCount; ++i) v.show(static_cast<Sheet>(i));
    return v;
}

// One call of pageSetForModel and its result. A `letter` of 0 means that the name supplies the
// variant; `before` is the visibility handed in, and `shown` lists the visible sheets in their
// fixed order.
struct PageCase {
    const char* model;
    char letter;
    bool datalog;
    SheetVisibility before;
    std::vector<std::string_view> shown;
    const char* variantText;
    bool recognised;
};

TEST(ModelCatalogue, PageSetOfEveryModel) {
    // The T052 lists have no linearisation sheet, which the T054 lists place between flowmeter and
    // analog output. LogParamSheet needs both a -QD name and the datalog flag; either one alone
    // leaves it hidden.
    const std::vector<std::string_view> analog052 = {
        "RuntimeSheet", "TotalASheet", "FlowrateASheet",     "DisplaySheet", "FlowmeterASheet",
        "AnalogSheet",  "PulseSheet",  "CommunicationSheet", "OthersSheet"};
    const std::vector<std::string_view> plain052 = {
        "RuntimeSheet", "TotalSheet", "FlowrateSheet",      "DisplaySheet", "FlowmeterSheet",
        "AnalogSheet",  "PulseSheet", "CommunicationSheet", "OthersSheet"};
    const std::vector<std::string_view> plain052Log = {
        "RuntimeSheet", "TotalSheet", "FlowrateSheet",      "DisplaySheet",  "FlowmeterSheet",
        "AnalogSheet",  "PulseSheet", "CommunicationSheet", "LogParamSheet", "OthersSheet"};
    const std::vector<std::string_view> analog054 = {
        "RuntimeSheet",       "TotalASheet",         "FlowrateASheet", "DisplaySheet",
        "FlowmeterASheet",    "LinearisationASheet", "AnalogSheet",    "PulseSheet",
        "CommunicationSheet", "OthersSheet"};
    const std::vector<std::string_view> plain054 = {
        "RuntimeSheet",       "TotalSheet",         "FlowrateSheet", "DisplaySheet",
        "FlowmeterSheet",     "LinearisationSheet", "AnalogSheet",   "PulseSheet",
        "CommunicationSheet", "OthersSheet"};
    const std::vector<std::string_view> plain054Log = {
        "RuntimeSheet",       "TotalSheet",         "FlowrateSheet", "DisplaySheet",
        "FlowmeterSheet",     "LinearisationSheet", "AnalogSheet",   "PulseSheet",
        "CommunicationSheet", "LogParamSheet",      "OthersSheet"};
    const std::vector<std::string_view> none;

    // The letter and the name act separately. T052-P with letter A therefore ends with
    // LinearisationASheet, which T052-A does not show: the letter shows the analog twin, while the
    // name T052-P hides only LinearisationSheet. With letter X, T054-P keeps TotalSheet and
    // LinearisationASheet from the state before, and the other six twins stay hidden.
    const PageCase cases[] = {
        {"T052-A", 0, true, allShown(), analog052, "A", true},
        {"T052-U", 0, false, {}, analog052, "U", true},
        {"T052-P", 0, true, allShown(), plain052, "P", true},
        {"T052-P-QD", 0, false, allShown(), plain052, "P", true},
        {"T052-P-QD", 0, true, {}, plain052Log, "P", true},
        {"T054-A", 0, true, {}, analog054, "A", true},
        {"T054-P", 0, true, {}, plain054, "P", true},
        {"T054-P-QD", 0, false, {}, plain054, "P", true},
        {"T054-P-QD", 'P', true, {}, plain054Log, "P", true},
        // Unknown names hide every sheet.
        {"", 0, false, allShown(), none, "", false},
        {"T054-U", 0, false, allShown(), none, "U", false},
        {"T018-P", 0, false, allShown(), none, "P", false},
        {"t052-p", 0, false, allShown(), none, "p", false},
        // The letter passed in wins over the name's. A letter that is none of A, U and P
        // leaves all eight twins as they were; the name still hides what it lacks.
        {"T052-P", 'A', false, {}, analog054, "A", true},
        {"T052-P",
         'X',
         false,
         showing({Sheet::TotalA, Sheet::FlowrateA, Sheet::FlowmeterA, Sheet::Linearisation}),
         {"RuntimeSheet", "TotalASheet", "FlowrateASheet", "DisplaySheet", "FlowmeterASheet",
          "AnalogSheet", "PulseSheet", "CommunicationSheet", "OthersSheet"},
         "X",
         true},
        {"T054-P",
         'X',
         false,
         showing({Sheet::Total, Sheet::LinearisationA}),
         {"RuntimeSheet", "TotalSheet", "DisplaySheet", "LinearisationASheet", "AnalogSheet",
          "PulseSheet", "CommunicationSheet", "OthersSheet"},
         "X",
         true},
    };
    for (const PageCase& c : cases) {
        // Letter 0 is written as the digit, since a null character would otherwise end up inside
        // the trace text.
        SCOPED_TRACE(std::string(c.model) + " letter " + (c.letter ? c.letter : '0'));
        const ModelPages pages = pageSetForModel(c.model, c.letter, c.datalog, c.before);
        EXPECT_THAT(pages.sheets.shownNames(), ElementsAreArray(c.shown));
        EXPECT_EQ(pages.variantText, c.variantText);
        EXPECT_EQ(pages.recognised, c.recognised);
    }
}

TEST(ModelCatalogue, SheetNamesMatchTheRegisterMapPages) {
    for (std::size_t i = 0; i < kSheetCount; ++i) {
        // The way from sheet to name and back must return the same sheet, so two sheets cannot
        // share a name.
        const Sheet sheet = static_cast<Sheet>(i);
        EXPECT_EQ(sheetByName(sheetName(sheet)), sheet);
    }
    EXPECT_EQ(sheetByName("ConfigurationSheet"), std::nullopt);
    // A parameter whose page is not a known sheet would belong to no page that the model's page
    // set can show.
    for (const Parameter& p : parameterTable()) {
        EXPECT_TRUE(sheetByName(p.page).has_value()) << p.page;
    }
}

}  // namespace
}  // namespace tessaline::model
