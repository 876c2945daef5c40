/*
 * Holds the parameter table against what the rest of the program relies on: row order, chosen rows
 * field by field, the rows of the linearisation points, unique control names and the lookups. The
 * first test establishes that row n stands at index n - 1, and the later ones index the table on
 * that footing. The last test sets the table and the editor settings against the configuration
 * file's keys and the factory values. The tests only read these tables, so they can run in any
 * order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "model/ConfigurationKeys.h"
#include "model/RegisterMap.h"

namespace tessaline::model {
namespace {

using ::testing::ElementsAre;

TEST(RegisterMap, HundredRowsNumberedInReadOrder) {
    const auto& table = parameterTable();
    ASSERT_EQ(table.size(), 100u);
    for (std::size_t i = 0; i < table.size(); ++i) EXPECT_EQ(table[i].row, int(i + 1));
}

// The expected values of one row. An empty control stands for a row that no control shows.
struct RowCase {
    int row;
    const char* label;
    const char* page;
    int reg;
    int bytes;
    Encoding encoding;
    const char* control;
};

TEST(RegisterMap, RowsAsTabled) {
    // A sample, chosen to include rows that share something. Rows 2 and 31 have the same register
    // and control, rows 6 and 11 the same register on different pages, and the linearisation
    // points all read 6 bytes at 1024.
    const RowCase cases[] = {
        {1, "Modbus - Communication Delay", "CommunicationSheet", 14, 2, Encoding::Number,
         "CommDelayEdit"},
        {2, "Flowmeter - Conversion", "FlowmeterSheet", 1051, 1, Encoding::Index,
         "FlowmeterConversionGroup"},
        {6, "Total - K-Factor", "TotalSheet", 34, 3, Encoding::Number, "TotalKFactorEdit"},
        {11, "Total - Span", "TotalASheet", 34, 3, Encoding::Number, "TotalASpanEdit"},
        {19, "Flowrate - Cut-Off", "FlowrateSheet", 56, 2, Encoding::Number, "FlowrateCutoffEdit"},
        {29, "Display - Ratespan", "DisplaySheet", 59, 4, Encoding::Number, "DisplayBargraphEdit"},
        {31, "Flowmeter - Unit type", "FlowmeterSheet", 1051, 1, Encoding::Index,
         "FlowmeterConversionGroup"},
        {41, "Linearization - Decimals", "LinearisationSheet", 1039, 1, Encoding::Index,
         "LinearisationDecimalsGroup"},
        {42, "Linearization - Frequencies 1", "LinearisationSheet", 1024, 6, Encoding::Point,
         "FrequencyEdit1"},
        {51, "Linearization - Frequencies A", "LinearisationSheet", 1024, 6, Encoding::Point,
         "FrequencyEditA"},
        {57, "Linearization - Enabled", "LinearisationASheet", 1038, 1, Encoding::Index,
         "LinearisationAEnableGroup"},
        {72, "Linearization - Percentage F", "LinearisationASheet", 1024, 6, Encoding::Point,
         "PercEditF"},
        {77, "Analog Output - Tune Min", "AnalogSheet", 120, 2, Encoding::Number,
         "AnalogTuneMinEdit"},
        {86, "Modbus - Parity", "CommunicationSheet", 1272, 1, Encoding::Index,
         "CommunicParityGroup"},
        {87, "Modbus - Databits", "CommunicationSheet", 1271, 1, Encoding::Index,
         "CommunicDatabitsGroup"},
        {88, "Datalogging - Log Interval", "LogParamSheet", 576, 2, Encoding::Index,
         "DataLogIntervalGroup"},
        {90, "Datalogging - Daily 1", "LogParamSheet", 578, 2, Encoding::Hhmm, "DataLogDaily1"},
        {92, "Datalogging - Time", "LogParamSheet", 176, 4, Encoding::Hhmmss, "pickTime"},
        {93, "Datalogging - Date", "LogParamSheet", 179, 4, Encoding::Yymmdd, "pickDate"},
        {94, "Others - Model", "OthersSheet", 160, 2, Encoding::Model, ""},
        {95, "Others - Model", "OthersSheet", 173, 1, Encoding::Model, "OthersModelEdit"},
        {96, "Others - Software Version", "OthersSheet", 162, 3, Encoding::Version,
         "OthersVersionEdit"},
        {97, "Others - Serial Number", "OthersSheet", 165, 3, Encoding::SevenDigits,
         "OthersSerialEdit"},
        {98, "Others - Password", "OthersSheet", 168, 2, Encoding::FourDigits,
         "OthersPasswordEdit"},
        {100, "Others - Tagnumber", "OthersSheet", 170, 3, Encoding::Number, "OthersTagEdit"},
    };
    for (const RowCase& c : cases) {
        // Row 1 is index 0. at() throws for a row beyond the table.
        const Parameter& p = parameterTable().at(std::size_t(c.row - 1));
        // The checks below are the same for each case, so the trace adds the row number to a
        // failure.
        SCOPED_TRACE(c.row);
        EXPECT_EQ(p.label, c.label);
        EXPECT_EQ(p.page, c.page);
        EXPECT_EQ(p.reg, c.reg);
        EXPECT_EQ(p.bytes, c.bytes);
        EXPECT_EQ(p.encoding, c.encoding);
        EXPECT_EQ(p.control, c.control);
    }
}

TEST(RegisterMap, PointsSelectZeroToFourteenWithTheirFactorEdits) {
    const auto& table = parameterTable();
    for (int k = 0; k < kPointCount; ++k) {
        // Index 41 + k is row 42 + k: k = 0 gives row 42, k = 9 row 51 and k = 14 row 56. The
        // second set starts at index 57 and so covers rows 58 to 72.
        const Parameter& plain = table[std::size_t(41 + k)];
        const Parameter& analog = table[std::size_t(57 + k)];
        EXPECT_EQ(plain.point, k);
        EXPECT_EQ(analog.point, k);
        EXPECT_EQ(plain.factorControl, std::string("FactorEdit") + pointSuffix(k));
        EXPECT_EQ(analog.factorControl, std::string("FactorAEdit") + pointSuffix(k));
    }
    // Row 41 holds the decimals, not a point. -1 marks that, since 0 is already the first point.
    EXPECT_EQ(table[40].point, -1);
    std::string suffixes;
    for (int k = 0; k < kPointCount; ++k) suffixes += pointSuffix(k);
    // The suffix counts from 1 and goes on with letters after 9: k = 8 gives 9, k = 9 gives A and
    // k = 14 gives F.
    EXPECT_EQ(suffixes, "123456789ABCDEF");
}

TEST(RegisterMap, AnalogT054ReadsExactlyItsPagesRows) {
    const std::set<std::string> pages = {
        "CommunicationSheet",  "TotalASheet", "FlowrateASheet", "DisplaySheet", "FlowmeterASheet",
        "LinearisationASheet", "AnalogSheet", "PulseSheet",     "OthersSheet"};
    // The rows found on the listed pages are compared as a whole set, so a row that is missing and
    // a row too many both fail.
    std::set<int> read;
    for (const Parameter& p : parameterTable()) {
        if (pages.count(p.page)) read.insert(p.row);
    }
    std::set<int> expected = {1};
    // Both ends of a range belong to it: {8, 12} adds rows 8, 9, 10, 11 and 12.
    for (auto [first, last] : {std::pair{8, 12}, {20, 29}, {35, 39}, {57, 87}, {94, 100}}) {
        for (int r = first; r <= last; ++r) expected.insert(r);
    }
    EXPECT_EQ(read, expected);
}

TEST(RegisterMap, OnlyTheConversionGroupAppearsTwice) {
    std::map<std::string, int> uses;
    for (const Parameter& p : parameterTable()) {
        // Controls and factor controls are counted in one map, so a name used once as each also
        // shows up as a double. Empty names mean no control and are not counted.
        if (!p.control.empty()) ++uses[p.control];
        if (!p.factorControl.empty()) ++uses[p.factorControl];
    }
    for (const auto& [control, count] : uses) {
        EXPECT_EQ(count, control == "FlowmeterConversionGroup" ? 2 : 1) << control;
    }
}

TEST(RegisterMap, Lookups) {
    ASSERT_NE(findParameterByControl("FlowmeterConversionGroup"), nullptr);
    // Rows 2 and 31 both use this group; the lookup gives the first in table order.
    EXPECT_EQ(findParameterByControl("FlowmeterConversionGroup")->row, 2);
    ASSERT_NE(findParameterByControl("FactorEditF"), nullptr);
    // A point is also found by its factor edit: suffix F is k = 14, hence row 42 + 14 = 56.
    EXPECT_EQ(findParameterByControl("FactorEditF")->row, 56);
    EXPECT_EQ(findParameterByControl("NoSuchEdit"), nullptr);
    // Some rows, such as 94, have an empty control, yet an empty name must not find them.
    EXPECT_EQ(findParameterByControl(""), nullptr);

    std::vector<int> rows;
    for (const Parameter* p : findParametersByLabel("Total - Unit")) rows.push_back(p->row);
    // A label can stand on several pages, here in rows 3 and 8. The rows come in table order, and
    // only label and page together pick one of them.
    EXPECT_THAT(rows, ElementsAre(3, 8));
    ASSERT_NE(findParameterByLabel("Total - Unit", "TotalASheet"), nullptr);
    EXPECT_EQ(findParameterByLabel("Total - Unit", "TotalASheet")->control, "TotalAUnitGroup");
    EXPECT_EQ(findParameterByLabel("Total - Unit", "OthersSheet"), nullptr);
    // Labels are compared with their case.
    EXPECT_TRUE(findParametersByLabel("total - unit").empty());
}

// A row added to the table must be kept by the file exactly once, under its own key, and
// take a place of its own among its set's factory values; a slip in either would lose a
// value or apply it twice.
TEST(RegisterMap, EveryFileKeyAndFactoryPlaceIsTheRowsOwn) {
    std::map<std::string, int> keptByFile;  // control -> times a section keeps it
    for (const ConfigurationSection& section : configurationSections())
        for (const ConfigurationKey& key : section.keys) ++keptByFile[key.control];
    std::set<std::pair<int, int>> places;  // (set, order)
    // Table rows and editor settings share the file's keys and the factory places, so both go
    // through one set. Checked apart, a clash between the two would pass.
    for (const auto* rows : {&parameterTable(), &editorSettings()}) {
        for (const Parameter& p : *rows) {
            // A row can hold two values, the control's and the factor's, each with its own file
            // key and factory entries. Tying them into triples puts both through the same checks.
            for (const auto& [control, file, factory] :
                 {std::tie(p.control, p.file, p.factory),
                  std::tie(p.factorControl, p.factorFile, p.factorFactory)}) {
                if (!file.section.empty()) {
                    // The lookup adds a 0 for a control that no section keeps, so such a row fails
                    // here and once more in the last loop.
                    EXPECT_EQ(keptByFile[control], 1) << control;
                }
                for (const FactoryEntry& entry : factory) {
                    // insert reports false when the place is already taken. A place is set and
                    // order together, so the same order in two different sets is no clash.
                    EXPECT_TRUE(places.insert({static_cast<int>(entry.set), entry.order}).second)
                        << control << " takes a factory place another value has";
                }
            }
        }
    }
    // The other direction: a key in the file must belong to a known value. The editor settings are
    // searched separately, beside the lookup in the parameter table.
    for (const auto& [control, times] : keptByFile) {
        EXPECT_EQ(times, 1) << control;
        EXPECT_TRUE(findParameterByControl(control) ||
                    std::any_of(editorSettings().begin(), editorSettings().end(),
                                [&](const Parameter& p) { return p.control == control; }))
            << control << " is kept by the file but is no parameter";
    }
}

}  // namespace
}  // namespace tessaline::model
