// The configuration pages of the main window as described for the control model and the
// Qt view: every parameter's control with the right kind, items and limits, consistent
// unit buttons, and a well-formed tree that the view can lay out.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "forms/pages/MainWindowPages.h"
#include "forms/pages/PageBuilders.h"
#include "model/RegisterMap.h"

namespace tessaline::forms {
namespace {

using K = ControlKind;
using Describe = std::vector<ControlDesc> (*)();

// What the tests expect of one page, next to the function that builds its description.
struct Sheet {
    std::string name;
    std::string caption;
    // A plain function pointer. A call returns the page's controls by value, so a test may move
    // from or change the result without affecting another test.
    Describe describe;
};

// The pages in tab order, without the "ConfigurationSheet" and "RuntimeSheet" that come before
// them in the window. A page that is not listed here is missed by the fixture and by the tests
// that loop over the sheets.
const std::vector<Sheet>& sheets() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for the callers.
    static const std::vector<Sheet> all = {
        {"TotalSheet", "Total", describeTotalSheet},
        {"TotalASheet", "Total", describeTotalASheet},
        {"FlowrateSheet", "Flow Rate", describeFlowrateSheet},
        {"FlowrateASheet", "Flow Rate", describeFlowrateASheet},
        {"DisplaySheet", "Display", describeDisplaySheet},
        {"FlowmeterSheet", "Flowmeter", describeFlowmeterSheet},
        {"FlowmeterASheet", "Flowmeter", describeFlowmeterASheet},
        {"LinearisationSheet", "Linearization", describeLinearisationSheet},
        {"LinearisationASheet", "Linearization", describeLinearisationASheet},
        {"AnalogSheet", "Analog Output", describeAnalogSheet},
        {"PulseSheet", "Pulse Output", describePulseSheet},
        {"CommunicationSheet", "Modbus", describeCommunicationSheet},
        {"LogParamSheet", "Datalogging", describeLogParamSheet},
        {"OthersSheet", "Others", describeOthersSheet},
    };
    return all;
}

// Joins the descriptions of the listed sheets into one flat list with an index by name, so that
// tests can follow parent names without building a form.
class Pages : public ::testing::Test {
protected:
    Pages() {
        // The temporary vector lives until the loop over it ends, so its elements can be moved out
        // instead of copied.
        for (const Sheet& sheet : sheets())
            for (ControlDesc& c : sheet.describe()) all_.push_back(std::move(c));
        // This has to be a second loop. The index stores addresses of elements in all_, and a
        // push_back that reallocates would leave earlier addresses dangling. For a duplicate name
        // emplace keeps the first control; NamesAreUniqueAcrossAllSheets is the test that reports
        // the duplicate.
        for (const ControlDesc& c : all_) byName_.emplace(c.name, &c);
    }

    // Returns null for an unknown name, so callers assert on the result before using it where a
    // missing control should be reported as such.
    const ControlDesc* find(const std::string& name) const {
        auto it = byName_.find(name);
        return it == byName_.end() ? nullptr : it->second;
    }

    // The tab sheet a control sits on, through its group and scroll boxes.
    std::string sheetOf(const std::string& name) const {
        // Climbs from parent to parent until it meets a tab sheet. For "FrequencyEdit1" the way
        // leads over "ScrollBox1" up to "LinearisationSheet". If a parent name is unknown, find
        // gives null, the climb ends and the result is an empty string, which matches no sheet
        // name.
        const ControlDesc* c = find(name);
        while (c && c->kind != K::TabSheet) c = find(c->parent);
        return c ? c->name : "";
    }

    // Returns direct children only, in the order in which they were described. The tests on button
    // order and on navigation buttons rely on both points.
    std::vector<const ControlDesc*> childrenOf(const std::string& parent) const {
        std::vector<const ControlDesc*> children;
        for (const ControlDesc& c : all_)
            if (c.parent == parent) children.push_back(&c);
        return children;
    }

    // Must not grow or be reordered once the constructor is done, because byName_ points into it.
    std::vector<ControlDesc> all_;
    std::map<std::string, const ControlDesc*> byName_;
};

// The suffixes of the 15 linearisation points, counted in hexadecimal from 1 to F. There is no
// point 0.
const std::string kPoints = "123456789ABCDEF";

// Appends one suffix to the prefix for each point: "FrequencyEdit" yields "FrequencyEdit1" up to
// "FrequencyEditF", 15 names in all.
std::vector<std::string> pointNames(const std::string& prefix) {
    std::vector<std::string> names;
    for (char p : kPoints) names.push_back(prefix + p);
    return names;
}

// ---- The tree -------------------------------------------------------------------------

TEST_F(Pages, EachFunctionStartsWithItsOwnTabSheetAndHoldsNoOther) {
    for (const Sheet& sheet : sheets()) {
        SCOPED_TRACE(sheet.name);
        const std::vector<ControlDesc> page = sheet.describe();
        // Ends the test on an empty page, since front() on an empty vector is undefined.
        ASSERT_FALSE(page.empty());
        EXPECT_EQ(page.front().kind, K::TabSheet);
        EXPECT_EQ(page.front().name, sheet.name);
        EXPECT_EQ(page.front().parent, "PageControl1");
        EXPECT_EQ(page.front().caption, sheet.caption);
        // The first entry is already known to be a tab sheet, so a count of exactly 1 means that
        // none follows it.
        EXPECT_EQ(std::count_if(page.begin(), page.end(),
                                [](const ControlDesc& c) { return c.kind == K::TabSheet; }),
                  1);
    }
}

TEST_F(Pages, NamesAreUniqueAcrossAllSheets) {
    std::set<std::string> seen;
    for (const ControlDesc& c : all_) {
        EXPECT_FALSE(c.name.empty());
        // insert reports false in its second member when the name is already there. The set spans
        // all sheets, so a clash between two pages is found as well as one within a page.
        EXPECT_TRUE(seen.insert(c.name).second) << "twice: " << c.name;
    }
}

TEST_F(Pages, EveryParentIsAContainerDescribedBeforeItsChildren) {
    for (const Sheet& sheet : sheets()) {
        // Starts empty for each sheet, so a parent that sits on another page does not count.
        std::set<std::string> containers;
        for (const ControlDesc& c : sheet.describe()) {
            if (c.kind != K::TabSheet) {
                // The check comes before the control's own name is added below. A control
                // therefore cannot be its own parent, and a container described after its children
                // fails too. This lets a reader of the list create the controls in a single pass
                // from front to back.
                EXPECT_TRUE(containers.count(c.parent))
                    << c.name << " in " << c.parent << " on " << sheet.name;
            }
            // Only these three kinds may hold other controls. A control whose parent is, say, a
            // RadioGroup fails the check above because that name never enters the set.
            if (c.kind == K::TabSheet || c.kind == K::GroupBox || c.kind == K::ScrollBox)
                containers.insert(c.name);
        }
    }
}

TEST_F(Pages, VisibleControlsOfOneParentNeverShareAGridCell) {
    // Maps a parent to its occupied cells, and a cell (row, column) to the control that took it
    // first. Cells are kept per parent because each container has its own grid.
    std::map<std::string, std::map<std::pair<int, int>, std::string>> cells;
    for (const ControlDesc& c : all_) {
        // Hidden controls take no room and may share a cell with a visible one. Tab sheets are
        // pages of the page control and are not placed in a grid with each other.
        if (!c.visible || c.kind == K::TabSheet) continue;
        // A span of 0 would make the loops below run zero times, and the control would slip
        // through the overlap check unnoticed.
        EXPECT_GE(c.place.rowSpan, 1) << c.name;
        EXPECT_GE(c.place.columnSpan, 1) << c.name;
        // Claims every cell that the control covers. One at row 2, column 0 with a row span of 1
        // and a column span of 3 takes (2,0), (2,1) and (2,2).
        for (int r = c.place.row; r < c.place.row + c.place.rowSpan; ++r)
            for (int col = c.place.column; col < c.place.column + c.place.columnSpan; ++col) {
                // emplace leaves an occupied cell as it is, so on a clash the iterator still
                // points to the earlier control and the message can name both.
                auto [it, fresh] = cells[c.parent].emplace(std::make_pair(r, col), c.name);
                EXPECT_TRUE(fresh) << c.name << " overlaps " << it->second << " in " << c.parent;
            }
    }
}

// ---- Parameters -------------------------------------------------------------------------

struct ParameterControl {
    // The page the control must end up on, however deeply it is nested in group or scroll boxes;
    // it is compared with the result of sheetOf.
    std::string sheet;
    std::string name;
    ControlKind kind;
};

// Every control that carries a configuration parameter of the device, by page.
const std::vector<ParameterControl>& parameterControls() {
    // The edits of the linearisation points are left out here because their names follow a
    // pattern; the test below adds them. The order of the rows does not matter.
    static const std::vector<ParameterControl> rows = {
        {"CommunicationSheet", "CommDelayEdit", K::Edit},
        {"FlowmeterSheet", "FlowmeterConversionGroup", K::RadioGroup},
        {"TotalSheet", "TotalUnitGroup", K::RadioGroup},
        {"TotalSheet", "TotalDecimalsGroup", K::RadioGroup},
        {"TotalSheet", "TotalKFactorDecimalsGroup", K::RadioGroup},
        {"TotalSheet", "TotalKFactorEdit", K::Edit},
        {"TotalSheet", "TotalMultiplyGroup", K::RadioGroup},
        {"TotalASheet", "TotalAUnitGroup", K::RadioGroup},
        {"TotalASheet", "TotalADecimalsGroup", K::RadioGroup},
        {"TotalASheet", "TotalASpanDecimalsGroup", K::RadioGroup},
        {"TotalASheet", "TotalASpanEdit", K::Edit},
        {"TotalASheet", "TotalAMultiplyGroup", K::RadioGroup},
        {"FlowrateSheet", "FlowrateUnitGroup", K::RadioGroup},
        {"FlowrateSheet", "FlowrateIntervalGroup", K::RadioGroup},
        {"FlowrateSheet", "FlowrateDecimalsGroup", K::RadioGroup},
        {"FlowrateSheet", "FlowrateKFactorDecimalsGroup", K::RadioGroup},
        {"FlowrateSheet", "FlowrateKFactorEdit", K::Edit},
        {"FlowrateSheet", "FlowratePulsesEdit", K::Edit},
        {"FlowrateSheet", "FlowrateCutoffEdit", K::Edit},
        {"FlowrateASheet", "FlowrateAUnitGroup", K::RadioGroup},
        {"FlowrateASheet", "FlowrateAIntervalGroup", K::RadioGroup},
        {"FlowrateASheet", "FlowrateADecimalsGroup", K::RadioGroup},
        {"FlowrateASheet", "FlowrateASpanDecimalsGroup", K::RadioGroup},
        {"FlowrateASheet", "FlowrateASpanEdit", K::Edit},
        {"DisplaySheet", "DisplayFunctionGroup", K::RadioGroup},
        {"DisplaySheet", "PowermanagementLCDNewGroup", K::RadioGroup},
        {"DisplaySheet", "DisplayBrightnessGroup", K::RadioGroup},
        {"DisplaySheet", "DisplayBargraphGroup", K::RadioGroup},
        {"DisplaySheet", "DisplayBargraphEdit", K::Edit},
        {"FlowmeterSheet", "FlowmeterSignalGroup", K::RadioGroup},
        {"FlowmeterSheet", "FlowmeterUnitGroup", K::RadioGroup},
        {"FlowmeterSheet", "FlowmeterKFactorDecimalsGroup", K::RadioGroup},
        {"FlowmeterSheet", "FlowmeterKFactorEdit", K::Edit},
        {"FlowmeterASheet", "FlowmeterAFormulaGroup", K::RadioGroup},
        {"FlowmeterASheet", "FlowmeterAFilterEdit", K::Edit},
        {"FlowmeterASheet", "FlowmeterACutOffEdit", K::Edit},
        {"FlowmeterASheet", "FlowmeterACalibLoGroup", K::RadioGroup},
        {"FlowmeterASheet", "FlowmeterACalibHiGroup", K::RadioGroup},
        {"LinearisationSheet", "LinearisationEnableGroup", K::RadioGroup},
        {"LinearisationSheet", "LinearisationDecimalsGroup", K::RadioGroup},
        {"LinearisationASheet", "LinearisationAEnableGroup", K::RadioGroup},
        {"AnalogSheet", "AnalogEnableGroup", K::RadioGroup},
        {"AnalogSheet", "AnalogMinEdit", K::Edit},
        {"AnalogSheet", "AnalogMaxEdit", K::Edit},
        {"AnalogSheet", "AnalogCutoffEdit", K::Edit},
        {"AnalogSheet", "AnalogTuneMinEdit", K::Edit},
        {"AnalogSheet", "AnalogTuneMaxEdit", K::Edit},
        {"AnalogSheet", "AnalogFilterEdit", K::Edit},
        {"PulseSheet", "PulseWidthEdit", K::Edit},
        {"PulseSheet", "PulseDecimalsGroup", K::RadioGroup},
        {"PulseSheet", "PulseAmountEdit", K::Edit},
        {"CommunicationSheet", "CommunicProtocolGroup", K::RadioGroup},
        {"CommunicationSheet", "CommunicSpeedGroup", K::RadioGroup},
        {"CommunicationSheet", "CommunicAddressEdit", K::Edit},
        {"CommunicationSheet", "CommunicParityGroup", K::RadioGroup},
        {"CommunicationSheet", "CommunicDatabitsGroup", K::RadioGroup},
        {"LogParamSheet", "DataLogIntervalGroup", K::RadioGroup},
        {"LogParamSheet", "DataLogDailyGroup", K::RadioGroup},
        {"LogParamSheet", "DataLogDaily1", K::TimePicker},
        {"LogParamSheet", "DataLogDaily2", K::TimePicker},
        {"LogParamSheet", "pickTime", K::TimePicker},
        {"LogParamSheet", "pickDate", K::DatePicker},
        {"OthersSheet", "OthersModelEdit", K::Edit},
        {"OthersSheet", "OthersVersionEdit", K::Edit},
        {"OthersSheet", "OthersSerialEdit", K::Edit},
        {"OthersSheet", "OthersPasswordEdit", K::Edit},
        {"OthersSheet", "OthersKeylockGroup", K::RadioGroup},
        {"OthersSheet", "OthersTagEdit", K::Edit},
    };
    return rows;
}

TEST_F(Pages, EveryParameterHasItsControlOnItsPage) {
    // A copy, because the generated rows are appended to it and the shared static table has to
    // stay unchanged.
    std::vector<ParameterControl> rows = parameterControls();
    // Two edits per point on each linearisation page: frequency and factor on one, percentage and
    // factor on the other. With 15 points each, the four prefixes add 60 rows.
    const std::pair<const char*, const char*> points[] = {{"LinearisationSheet", "FrequencyEdit"},
                                                          {"LinearisationSheet", "FactorEdit"},
                                                          {"LinearisationASheet", "PercEdit"},
                                                          {"LinearisationASheet", "FactorAEdit"}};
    for (const auto& [sheet, prefix] : points)
        for (const std::string& name : pointNames(prefix)) rows.push_back({sheet, name, K::Edit});

    for (const ParameterControl& row : rows) {
        // Adds the control's name to the messages of failures within this round, as the checks
        // themselves show only the differing values.
        SCOPED_TRACE(row.name);
        const ControlDesc* c = find(row.name);
        // Ends the whole test at the first missing control, since the lines below dereference the
        // pointer. Rows after it are then not checked in that run.
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->kind, row.kind);
        // Goes through sheetOf instead of comparing the direct parent, so a control may be moved
        // into another box on the same page without touching the table.
        EXPECT_EQ(sheetOf(row.name), row.sheet);
    }
}

struct Choice {
    const char* name;
    // The full length of the list, while the items below are only samples from it.
    std::size_t count;
    std::vector<std::pair<std::size_t, const char*>> items;  // index and text
};

// The device and the files store the item index, so the lists must match the device's order.
TEST_F(Pages, ChoiceListsHaveTheDevicesItemsInItsOrder) {
    // The samples pin down the order at telling positions. "TotalUnitGroup" must have 11 items
    // with "m³" at index 2 and "US ton" at index 10, so an entry inserted or dropped in between is
    // noticed through the length or a shifted text. The items not listed here are not compared.
    const std::vector<Choice> choices = {
        {"FlowmeterConversionGroup", 3, {{0, "Hand"}, {2, "Auto mass"}}},
        {"TotalUnitGroup", 11, {{0, "No unit"}, {2, "m³"}, {5, "CF"}, {10, "US ton"}}},
        {"TotalAUnitGroup", 11, {{5, "ft³"}, {6, "Oil BBL"}}},
        {"TotalDecimalsGroup", 4, {{1, "0.1"}, {3, "0.003"}}},
        {"TotalADecimalsGroup", 4, {{2, "0.02"}}},
        {"FlowrateDecimalsGroup", 4, {{3, "0.003"}}},
        {"FlowrateADecimalsGroup", 4, {{3, "0.003"}}},
        {"LinearisationDecimalsGroup", 4, {{1, "0.1"}}},
        {"PulseDecimalsGroup", 4, {{3, "0.003"}}},
        {"TotalKFactorDecimalsGroup", 7, {{0, "0"}, {6, "6"}}},
        {"TotalASpanDecimalsGroup", 7, {{6, "6"}}},
        {"FlowrateKFactorDecimalsGroup", 7, {{6, "6"}}},
        {"FlowrateASpanDecimalsGroup", 7, {{6, "6"}}},
        {"FlowmeterKFactorDecimalsGroup", 7, {{6, "6"}}},
        {"TotalMultiplyGroup", 4, {{0, "x 1"}, {3, "x 1000"}}},
        {"TotalAMultiplyGroup", 4, {{3, "x 1000"}}},
        {"FlowrateUnitGroup", 19, {{1, "mL"}, {6, "CF"}, {12, "g"}, {13, "kg"}, {18, "P"}}},
        {"FlowrateAUnitGroup", 19, {{6, "ft³"}, {9, "nm³"}, {17, "rev"}}},
        {"FlowrateIntervalGroup", 4, {{0, "/ Sec"}, {3, "/ Day"}}},
        {"FlowrateAIntervalGroup", 4, {{1, "/ Min"}}},
        {"DisplayFunctionGroup", 2, {{0, "Total"}, {1, "Rate"}}},
        {"PowermanagementLCDNewGroup", 6, {{0, "Fast"}, {1, "1 second"}, {5, "Off"}}},
        {"DisplayBrightnessGroup", 6, {{0, "Off"}, {5, "100%"}}},
        {"DisplayBargraphGroup", 2, {{0, "Disabled"}, {1, "Enabled"}}},
        {"LinearisationEnableGroup", 2, {{1, "Enabled"}}},
        {"LinearisationAEnableGroup", 2, {{1, "Enabled"}}},
        {"AnalogEnableGroup", 2, {{1, "Enabled"}}},
        {"OthersKeylockGroup", 2, {{1, "Enabled"}}},
        {"FlowmeterSignalGroup", 11, {{0, "NPN"}, {6, "Namur"}, {8, "Coil Low"}, {10, "24V dc"}}},
        {"FlowmeterUnitGroup", 11, {{0, "No unit"}, {5, "CF"}, {6, "oil bbl"}}},
        {"FlowmeterAFormulaGroup", 2, {{1, "Square root"}}},
        {"FlowmeterACalibLoGroup", 2, {{0, "CALIB SET"}, {1, "Default"}}},
        {"FlowmeterACalibHiGroup", 2, {{1, "Default"}}},
        {"CommunicProtocolGroup", 3, {{0, "Off"}, {1, "RTU"}, {2, "ASCII"}}},
        {"CommunicSpeedGroup", 7, {{3, "9600"}, {4, "9600 HP"}, {6, "38400"}}},
        {"CommunicParityGroup", 3, {{0, "None"}, {2, "Odd"}}},
        {"CommunicDatabitsGroup", 2, {{0, "8 Bits"}, {1, "7 Bits"}}},
        {"DataLogIntervalGroup", 11, {{0, "Disable"}, {6, "1 hr"}, {10, "8 hr"}}},
        {"DataLogDailyGroup", 3, {{0, "Disable"}, {2, "Dual"}}},
        {"LinearisationFactorGroup", 1, {{0, "M-Factor"}}},
    };
    for (const Choice& choice : choices) {
        SCOPED_TRACE(choice.name);
        const ControlDesc* c = find(choice.name);
        ASSERT_NE(c, nullptr);
        // Has to hold before the items are read, because the sampled indexes are below the
        // expected count and would run past a shorter list.
        ASSERT_EQ(c->items.size(), choice.count);
        for (const auto& [index, text] : choice.items) EXPECT_EQ(c->items[index], text);
        // The buttons of a group are arranged in columns, so at least one is needed.
        EXPECT_GE(c->columns, 1);
    }
}

// The input limits expected of one edit field. All three are compared for each field, so a rule
// also states which limits are absent.
struct EditRule {
    std::string name;
    int maxLength;
    bool digitsOnly;
    bool readOnly;
};

TEST_F(Pages, EditsHaveTheirLengthLimitKeyFilterAndReadOnlyState) {
    // Digit filter and read-only state are independent: "AnalogTuneMinEdit" has both,
    // "OthersModelEdit" is only read-only, and "OthersPasswordEdit" is limited to 4 characters
    // without a digit filter.
    std::vector<EditRule> rules = {
        {"TotalKFactorEdit", 7, true, false},     {"TotalASpanEdit", 7, true, false},
        {"FlowrateKFactorEdit", 7, true, false},  {"FlowrateASpanEdit", 7, true, false},
        {"FlowmeterKFactorEdit", 7, true, false}, {"FlowratePulsesEdit", 3, true, false},
        {"PulseWidthEdit", 4, true, false},       {"FlowrateCutoffEdit", 4, true, false},
        {"FlowmeterAFilterEdit", 2, true, false}, {"PulseAmountEdit", 7, true, false},
        {"OthersTagEdit", 7, true, false},        {"DisplayBargraphEdit", 7, true, false},
        {"AnalogMinEdit", 7, true, false},        {"AnalogMaxEdit", 7, true, false},
        {"FlowmeterACutOffEdit", 3, true, false}, {"AnalogCutoffEdit", 2, true, false},
        {"AnalogFilterEdit", 2, true, false},     {"AnalogTuneMinEdit", 4, true, true},
        {"AnalogTuneMaxEdit", 4, true, true},     {"CommunicAddressEdit", 0, false, false},
        {"CommDelayEdit", 0, false, false},       {"OthersPasswordEdit", 4, false, false},
        {"OthersModelEdit", 0, false, true},      {"OthersVersionEdit", 0, false, true},
        {"OthersSerialEdit", 0, false, true},
    };
    // The length depends on the kind of point value: 5 for frequencies, 4 for percentages and 7
    // for both kinds of factor. The loop below turns each pair into 15 rules, all with the digit
    // filter and none read-only.
    const std::pair<const char*, int> points[] = {
        {"FrequencyEdit", 5}, {"PercEdit", 4}, {"FactorEdit", 7}, {"FactorAEdit", 7}};
    for (const auto& [prefix, length] : points)
        for (const std::string& name : pointNames(prefix))
            rules.push_back({name, length, true, false});

    for (const EditRule& rule : rules) {
        SCOPED_TRACE(rule.name);
        const ControlDesc* c = find(rule.name);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->maxLength, rule.maxLength);
        EXPECT_EQ(c->digitsOnly, rule.digitsOnly);
        EXPECT_EQ(c->readOnly, rule.readOnly);
    }
}

// ---- Unit boxes -----------------------------------------------------------------------

std::string lower(std::string s) {
    // The cast to unsigned char is required: tolower is undefined for negative values other than
    // EOF, and the bytes of "³" in UTF-8 are negative where char is signed.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// 0 no physical quantity, 1 volume, 2 mass.
std::int64_t unitType(const std::string& unit) {
    // The names are in lower case because the lookup lowers its argument first. An entry with a
    // capital letter would never match.
    static const std::set<std::string> none = {"no unit", "rev", "p"};
    static const std::set<std::string> mass = {"mg", "g", "kg", "ton", "lb", "us ton"};
    // Anything in neither set counts as volume. "kg" gives 2, "rev" gives 0 and "SCF" gives 1, but
    // so would a misspelt mass unit; a new unit without a volume therefore has to be added to one
    // of the sets.
    return none.count(lower(unit)) ? 0 : mass.count(lower(unit)) ? 2 : 1;
}

// Each unit button's tag points at the hidden group's item of the same unit, and each
// unit type has exactly one fallback unit.
TEST_F(Pages, UnitButtonTagsSelectTheirOwnUnitInTheHiddenGroup) {
    // Each visible box of radio buttons is paired with the hidden radio group whose item index it
    // sets.
    const std::pair<const char*, const char*> boxes[] = {
        {"TotalUnitGroupBox", "TotalUnitGroup"},
        {"TotalAUnitGroupBox", "TotalAUnitGroup"},
        {"FlowrateUnitGroupBox", "FlowrateUnitGroup"},
        {"FlowrateAUnitGroupBox", "FlowrateAUnitGroup"},
        {"FlowmeterUnitGroupBox", "FlowmeterUnitGroup"},
    };
    for (const auto& [boxName, groupName] : boxes) {
        SCOPED_TRACE(boxName);
        const ControlDesc* box = find(boxName);
        const ControlDesc* group = find(groupName);
        ASSERT_TRUE(box && group);
        EXPECT_EQ(box->kind, K::GroupBox);
        EXPECT_EQ(sheetOf(boxName), sheetOf(groupName));
        // The user sees and clicks the box, while the group stays hidden and only carries the
        // index. With both visible there would be two selectors for one value.
        EXPECT_TRUE(box->visible);
        EXPECT_FALSE(group->visible);

        // The item indexes already used by a button of this box.
        std::set<std::int64_t> indexes;
        std::map<std::int64_t, std::string> fallbacks;  // unit type -> caption
        for (const ControlDesc* b : childrenOf(boxName)) {
            ASSERT_EQ(b->kind, K::RadioButton);
            // A tag packs three numbers in decimal: fallback flag, unit type and item index, the
            // last two with two digits each. 10207 gives index 10207 % 100 = 7, type 102 % 100 = 2
            // (mass) and flag 10207 / 10000 = 1, the fallback for mass units.
            const std::int64_t index = b->tag % 100;
            const std::int64_t type = (b->tag / 100) % 100;
            // Checked before the index is used on the items. A negative tag is caught as well,
            // since its negative remainder becomes a huge number in the cast to size_t.
            ASSERT_LT(static_cast<std::size_t>(index), group->items.size()) << b->name;
            // Two buttons with the same index would select the same unit. The reverse is not
            // required: an item may have no button, as with "No unit" for the flowmeter.
            EXPECT_TRUE(indexes.insert(index).second) << b->name;
            std::string item = group->items[static_cast<std::size_t>(index)];
            if (item == "ft³") item = "CF";  // the analog-input twins' name for it
            // Letter case is ignored because the two lists differ in it: the flowmeter button
            // reads "Oil BBL" and its hidden item "oil bbl".
            EXPECT_EQ(lower(b->caption), lower(item)) << b->name;
            EXPECT_EQ(type, unitType(item)) << b->name;
            // Only tags of 10000 and above carry the flag. A second fallback for the same type
            // makes emplace return false and is reported with the button's name.
            if (b->tag / 10000 == 1) {
                EXPECT_TRUE(fallbacks.emplace(type, b->caption).second) << b->name;
            }
        }
        // Demands exactly litres for volume and kilograms for mass. Type 0 must have no fallback,
        // so a flagged "rev" button would fail here.
        EXPECT_EQ(fallbacks, (std::map<std::int64_t, std::string>{{1, "L"}, {2, "kg"}}));
    }
}

TEST_F(Pages, UnitTypesAndTheFlowRateButtonOrderFollowTheDevice) {
    // Gives the tag of the first button with that caption in the box, or -1 if there is none. The
    // -1 is written as std::int64_t because both return statements of the lambda must have the
    // same type for it to be deduced.
    auto tagOf = [&](const std::string& box, const std::string& caption) {
        for (const ControlDesc* b : childrenOf(box))
            if (b->caption == caption) return b->tag;
        return std::int64_t{-1};
    };
    // Fixed numbers complement the test above, which only checks tags against the lists. 10101
    // reads as fallback, volume, index 1, and 10207 as fallback, mass, index 7.
    EXPECT_EQ(tagOf("TotalUnitGroupBox", "L"), 10101);
    EXPECT_EQ(tagOf("TotalUnitGroupBox", "kg"), 10207);
    // Without the fallback flag the leading digits fall away: 105 is volume at index 5, 211 is
    // mass at index 11, and 17 is type 0 at index 17.
    EXPECT_EQ(tagOf("TotalAUnitGroupBox", "CF"), 105);
    EXPECT_EQ(tagOf("FlowrateUnitGroupBox", "SCF"), 110);
    EXPECT_EQ(tagOf("FlowrateUnitGroupBox", "mg"), 211);
    EXPECT_EQ(tagOf("FlowrateAUnitGroupBox", "rev"), 17);
    EXPECT_EQ(tagOf("FlowmeterUnitGroupBox", "No unit"), -1);  // no button for index 0
    EXPECT_EQ(tagOf("FlowmeterUnitGroupBox", "Oil BBL"), 106);

    // The order on screen is not the index order. "kg" stands before "g" here, while the hidden
    // group has "g" at 12 and "kg" at 13. The tag makes the link, so neither order may be derived
    // from the other.
    std::vector<std::string> order;
    for (const ControlDesc* b : childrenOf("FlowrateUnitGroupBox")) order.push_back(b->caption);
    EXPECT_THAT(order, ::testing::ElementsAre("No unit", "mL", "L", "m³", "US GAL", "I GAL", "CF",
                                              "Oil BBL", "nL", "nm³", "SCF", "mg", "kg", "g", "ton",
                                              "lb", "US ton", "rev", "P"));
}

// ---- Named labels, boxes and buttons ----------------------------------------------------

struct Named {
    std::string name;
    ControlKind kind;
    const char* caption;  // nullptr: not checked
};

TEST_F(Pages, PresentationLabelsBoxesAndCommandsExist) {
    // A caption is given where the starting text matters; the rows with nullptr only require the
    // control to exist with the right kind.
    std::vector<Named> named = {
        {"TotalKFactorValueLabel", K::Label, "1"},
        {"TotalKFactorUnitLabel", K::Label, "pulses / L"},
        {"TotalASpanValueLabel", K::Label, "1600"},
        {"TotalASpanUnitLabel", K::Label, "L / sec"},
        {"FlowrateKFactorValueLabel", K::Label, nullptr},
        {"FlowrateKFactorUnitLabel", K::Label, nullptr},
        {"FlowrateCutoffValueLabel", K::Label, "30.0"},
        {"FlowratePulsesValueLabel", K::Label, "10"},
        {"FlowrateASpanValueLabel", K::Label, nullptr},
        {"FlowrateASpanUnitLabel", K::Label, nullptr},
        {"FlowmeterKFactorValueLabel", K::Label, nullptr},
        {"FlowmeterKFactorUnitLabel", K::Label, nullptr},
        {"FlowmeterACutoffValueLabel", K::Label, nullptr},
        {"AnalogMinValueLabel", K::Label, nullptr},
        {"AnalogMinUnitLabel", K::Label, nullptr},
        {"AnalogMaxValueLabel", K::Label, nullptr},
        {"AnalogMaxUnitLabel", K::Label, nullptr},
        {"AnalogCutoffValueLabel", K::Label, nullptr},
        {"AnalogTuneMinValueLabel", K::Label, nullptr},
        {"AnalogTuneMaxValueLabel", K::Label, nullptr},
        {"AnalogFilterValueLabel", K::Label, nullptr},
        {"PulseWidthValueLabel", K::Label, "0.000"},
        {"PulseAmountValueLabel", K::Label, nullptr},
        {"PulseAmountUnitLabel", K::Label, "L / pulse"},
        {"DisplayBargraphUnitLabel", K::Label, nullptr},
        {"Label41", K::Label, nullptr},
        {"OthersTagLabel", K::Label, "0000000"},
        {"TotalKFactorBox", K::GroupBox, " K-Factor "},
        {"FlowrateKFactorBox", K::GroupBox, nullptr},
        {"FlowmeterKFactorBox", K::GroupBox, nullptr},
        {"FlowmeterConversionGroup", K::RadioGroup, " Units (automatic unit conversion) "},
        {"LinearisationDecimalsGroup", K::RadioGroup, " Decimals Frequency "},
        {"LinearisationFactorGroup", K::RadioGroup, " Calculation Factor "},
        {"ScrollBox1", K::ScrollBox, nullptr},
        {"Label7", K::Label, "M-Factors"},
        {"CalTuneMin", K::Button, "Set calibration value"},
        {"CalTuneMax", K::Button, "Set calibration value"},
        {"btnUpdateTime", K::Button, "Reset time"},
        {"btnUpdateDate", K::Button, "Use current date"},
    };
    // Adds the labels that belong to the linearisation points, 15 for each of the four prefixes.
    // Their captions are left unchecked.
    for (const char* prefix : {"FreqLabel", "MFactorLabel", "PercLabel", "MFactorALabel"})
        for (const std::string& name : pointNames(prefix))
            named.push_back({name, K::Label, nullptr});

    for (const Named& n : named) {
        SCOPED_TRACE(n.name);
        const ControlDesc* c = find(n.name);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->kind, n.kind);
        // Rows without a caption hold a null pointer, which must not be compared as a string.
        if (n.caption) {
            EXPECT_EQ(c->caption, n.caption);
        }
    }
    // Looks at the direct parent, which is stricter than sheetOf: a frequency edit placed on the
    // sheet outside the scroll box would still have the right page but fails here.
    for (const std::string& name : pointNames("FrequencyEdit"))
        EXPECT_EQ(find(name)->parent, "ScrollBox1") << name;
}

TEST_F(Pages, ControlsThatStartLockedOrHidden) {
    // These controls are shown but cannot be used at first, so other code has to enable them
    // before the user can act on them.
    for (const char* name : {"FlowmeterACalibLoGroup", "FlowmeterACalibHiGroup", "pickTime",
                             "CalTuneMin", "CalTuneMax"})
        EXPECT_FALSE(find(name)->enabled) << name;
    // The same five groups whose index is set through the unit boxes; they have to start hidden so
    // that only the boxes are seen.
    for (const char* name : {"TotalUnitGroup", "TotalAUnitGroup", "FlowrateUnitGroup",
                             "FlowrateAUnitGroup", "FlowmeterUnitGroup"})
        EXPECT_FALSE(find(name)->visible) << name;
    // The two daily log times are set to the minute, while the clock time of "pickTime" also shows
    // seconds.
    EXPECT_EQ(find("DataLogDaily1")->format, "HH:mm");
    EXPECT_EQ(find("DataLogDaily2")->format, "HH:mm");
    EXPECT_EQ(find("pickTime")->format, "HH:mm:ss");
    EXPECT_EQ(find("pickDate")->format, "yyyy-MM-dd");
}

TEST_F(Pages, NavigationButtonsFollowThePageOrder) {
    // Collects only buttons that are direct children of the sheet. Command buttons such as
    // "btnUpdateTime" or "CalTuneMin" must therefore sit inside a box, or they would appear
    // between the navigation buttons and break the exact lists below.
    auto buttons = [&](const std::string& sheet) {
        std::vector<std::string> captions;
        for (const ControlDesc* c : childrenOf(sheet))
            if (c->kind == K::Button) captions.push_back(c->caption);
        return captions;
    };
    using ::testing::ElementsAre;
    // The two total pages are the first configuration pages of their kind, so they offer no way
    // back.
    EXPECT_THAT(buttons("TotalSheet"), ElementsAre("Next page"));
    EXPECT_THAT(buttons("TotalASheet"), ElementsAre("Next page"));
    for (const char* sheet : {"FlowrateSheet", "FlowrateASheet", "DisplaySheet", "FlowmeterSheet",
                              "FlowmeterASheet", "LinearisationSheet", "LinearisationASheet",
                              "AnalogSheet", "PulseSheet", "CommunicationSheet", "LogParamSheet"})
        EXPECT_THAT(buttons(sheet), ElementsAre("Previous page", "Next page")) << sheet;
    // The last page ends with "Finish" in place of "Next page".
    EXPECT_THAT(buttons("OthersSheet"), ElementsAre("Previous page", "Finish"));
    EXPECT_EQ(sheetOf("btnLastPage"), "OthersSheet");
}

// The device accepts as many indexes of a choice as the editor offers items.
TEST_F(Pages, EveryChoiceParameterAcceptsAsManyIndexesAsItsListHasItems) {
    for (const model::Parameter& p : model::parameterTable()) {
        // Other encodings do not store a position in a list, so their controls have no items to
        // count.
        if (p.encoding != model::Encoding::Index) continue;
        SCOPED_TRACE(p.control);
        const ControlDesc* c = find(p.control);
        ASSERT_NE(c, nullptr);
        // Ties the register map to the editor. For a list of 11 items the parameter must accept 11
        // choices, indexes 0 to 10; with fewer, the last items could not be stored, and with more,
        // the device could hold an index that the list cannot show. An item added on one side has
        // to be added on the other.
        EXPECT_EQ(static_cast<std::size_t>(p.choices), c->items.size());
    }
}

}  // namespace
}  // namespace tessaline::forms
