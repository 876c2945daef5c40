/*
 * Pins the factory settings that factoryValues returns for a model name. The name selects one of
 * two first blocks, for analog input or pulse input, and the blocks behind it have the same sizes
 * in both lists. The tests look entries up by control name, or by position where the order counts,
 * and compare choice index, text or kind. The last test ties labels and controls to the register
 * map, so a control renamed in just one of the two tables fails here.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "model/FactoryConfiguration.h"
#include "model/RegisterMap.h"

namespace tessaline::model {
namespace {

using ::testing::ElementsAre;

// Returns the first entry for the control, or nullptr. The pointer leads into `values`, so that
// list must outlive it; calls on a fresh factoryValues list only compare the result with nullptr.
const FactoryValue* find(const std::vector<FactoryValue>& values, const std::string& control) {
    for (const FactoryValue& v : values) {
        if (v.control == control) return &v;
    }
    return nullptr;
}

std::vector<std::string> controls(const std::vector<FactoryValue>& values, std::size_t first,
                                  std::size_t count) {
    std::vector<std::string> names;
    // A range past the end of the list yields fewer names instead of reading beyond it, and the
    // ElementsAre comparison then fails.
    for (std::size_t i = first; i < first + count && i < values.size(); ++i) {
        names.push_back(values[i].control);
    }
    return names;
}

// Every analog-input variant gets values for its analog-input pages, or its files would
// carry choices with no selection.
TEST(FactoryConfiguration, AnalogInputVariantsGetTheAnalogInputSet) {
    for (const char* model : {"T052-A", "T052-U", "T054-A", "T054-U"}) {
        EXPECT_TRUE(usesAnalogInputSet(model)) << model;
        EXPECT_NE(find(factoryValues(model), "TotalASpanEdit"), nullptr) << model;
        EXPECT_EQ(find(factoryValues(model), "TotalKFactorEdit"), nullptr) << model;
    }
    // Names that are empty or cut off before the variant letter fall back to the pulse-input set,
    // so they still get values.
    for (const char* model : {"T052-P", "T052-P-QD", "T054-P", "T054-P-QD", "", "T05"}) {
        EXPECT_FALSE(usesAnalogInputSet(model)) << model;
        EXPECT_NE(find(factoryValues(model), "TotalKFactorEdit"), nullptr) << model;
        EXPECT_EQ(find(factoryValues(model), "TotalASpanEdit"), nullptr) << model;
    }
}

TEST(FactoryConfiguration, PulseInputValuesInOrder) {
    const auto values = factoryValues("T052-P");
    // The first block has 22 entries here and 21 for analog input, so every later position differs
    // by one between the two lists.
    ASSERT_EQ(values.size(), 22u + 33u + 16u + 12u);
    EXPECT_THAT(controls(values, 0, 5),
                ElementsAre("TotalUnitGroup", "TotalDecimalsGroup", "TotalKFactorDecimalsGroup",
                            "TotalKFactorEdit", "TotalMultiplyGroup"));
    // Positions 17 to 21 are the end of the first block; the linearisation values start at 22.
    EXPECT_THAT(
        controls(values, 17, 5),
        ElementsAre("FlowmeterSignalGroup", "FlowmeterUnitGroup", "FlowmeterConversionGroup",
                    "FlowmeterKFactorDecimalsGroup", "FlowmeterKFactorEdit"));
    // An index counts within its own group, so one unit can have two numbers: L is 1 here but 2 in
    // FlowrateUnitGroup.
    EXPECT_EQ(values[0].index, 1);                               // L
    EXPECT_EQ(find(values, "FlowrateUnitGroup")->index, 2);      // L
    EXPECT_EQ(find(values, "FlowrateIntervalGroup")->index, 1);  // / Min
    EXPECT_EQ(find(values, "FlowratePulsesEdit")->text, "10");
    EXPECT_EQ(find(values, "FlowrateCutoffEdit")->text, "300");
    EXPECT_EQ(find(values, "DisplayBrightnessGroup")->index, 5);  // 100%
    EXPECT_EQ(find(values, "DisplayBargraphEdit")->text, "0");
    EXPECT_EQ(find(values, "FlowmeterSignalGroup")->index, 8);  // Coil Low
    EXPECT_EQ(find(values, "FlowmeterConversionGroup")->label, "Flowmeter - Unit type");
}

TEST(FactoryConfiguration, AnalogInputValues) {
    const auto values = factoryValues("T052-A");
    ASSERT_EQ(values.size(), 21u + 33u + 16u + 12u);
    EXPECT_EQ(values[0].control, "TotalAUnitGroup");
    EXPECT_EQ(find(values, "TotalASpanEdit")->text, "1600");
    // The analog-input list starts at / Sec, index 0, while the pulse-input list starts at / Min,
    // index 1.
    EXPECT_EQ(find(values, "FlowrateAIntervalGroup")->index, 0);  // / Sec
    EXPECT_EQ(find(values, "FlowrateASpanEdit")->text, "1600");
    EXPECT_EQ(find(values, "DisplayBargraphEdit")->text, "1");
    EXPECT_EQ(find(values, "FlowmeterAFilterEdit")->text, "1");
    EXPECT_EQ(find(values, "FlowmeterACalibLoGroup")->index, 1);  // Default
    EXPECT_EQ(values[19].control, "FlowmeterACalibHiGroup");
    EXPECT_EQ(find(values, "LinearisationAEnableGroup")->index, 0);  // Disabled
}

TEST(FactoryConfiguration, ValuesCommonToEveryModel) {
    const auto values = factoryValues("T054-P-QD");
    // Skips the first block of a pulse-input model. With an analog-input model the same check
    // would have to start at 21.
    const std::size_t common = 22;
    EXPECT_THAT(controls(values, common, 4),
                ElementsAre("LinearisationEnableGroup", "LinearisationDecimalsGroup",
                            "LinearisationFactorGroup", "FrequencyEdit1"));
    EXPECT_EQ(find(values, "LinearisationDecimalsGroup")->index, 1);  // 0.1
    EXPECT_EQ(find(values, "LinearisationFactorGroup")->index, 1);
    EXPECT_EQ(find(values, "FrequencyEditF")->text, "0");
    EXPECT_EQ(find(values, "FactorEdit1")->text, "1");
    // The factor edit carries a Frequencies label because one parameter holds both halves of a
    // point, with FactorEditF as its factorControl.
    EXPECT_EQ(find(values, "FactorEditF")->label, "Linearization - Frequencies F");
    EXPECT_EQ(find(values, "AnalogMaxEdit")->text, "99999");
    EXPECT_EQ(find(values, "AnalogTuneMaxEdit")->text, "9999");
    EXPECT_EQ(find(values, "PulseAmountEdit")->text, "1000");
    EXPECT_EQ(find(values, "CommunicProtocolGroup")->index, 1);  // RTU
    EXPECT_EQ(find(values, "CommunicSpeedGroup")->index, 3);     // 9600
    EXPECT_EQ(find(values, "CommunicAddressEdit")->text, "1");
    EXPECT_EQ(find(values, "CommDelayEdit")->text, "15");
    EXPECT_EQ(find(values, "DataLogDaily2")->kind, FactoryValueKind::Time);
    EXPECT_EQ(find(values, "DataLogDaily2")->text, "00:00");
    EXPECT_EQ(find(values, "pickTime")->text, "00:00:00");
    EXPECT_EQ(find(values, "pickDate")->kind, FactoryValueKind::CurrentDateTime);
    EXPECT_EQ(find(values, "OthersSerialEdit")->text, "");
    EXPECT_EQ(find(values, "OthersPasswordEdit")->text, "8739");
    EXPECT_EQ(values.back().control, "OthersKeylockGroup");
    EXPECT_EQ(values.back().index, 1);  // Enabled
}

// Every label names a parameter of the register map held by the same control, so a
// prompt or log naming a factory value matches the rest of the system.
TEST(FactoryConfiguration, LabelsAndControlsAgreeWithTheRegisterMap) {
    // One model from each of the two sets.
    for (const char* model : {"T052-P", "T052-A"}) {
        std::set<std::string> seen;
        for (const FactoryValue& v : factoryValues(model)) {
            // insert reports false for a control already seen. A repeated control would hide its
            // second entry from find, which stops at the first.
            EXPECT_TRUE(seen.insert(v.control).second) << model << " repeats " << v.control;
            // A value without a label has no parameter to be matched with, so only the check for
            // repeats applies to it.
            if (v.label.empty()) continue;
            bool held = false;
            // A label can belong to several parameters, as Total - Unit does on the plain and the
            // analog sheet, so one of them holding the control is enough.
            for (const model::Parameter* p : model::findParametersByLabel(v.label)) {
                held = held || p->control == v.control || p->factorControl == v.control;
            }
            EXPECT_TRUE(held) << v.control << " / " << v.label;
        }
    }
}

}  // namespace
}  // namespace tessaline::model
