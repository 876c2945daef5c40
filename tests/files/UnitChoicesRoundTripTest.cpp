// The units chosen under each unit type come back from a configuration file and from a
// default file, with the editor's unit rules at work as in the window.

#include <gtest/gtest.h>

#include "FilesFixture.h"
#include "app/DefaultConfiguration.h"
#include "app/EditorFiles.h"
#include "editor/ConfigurationLoad.h"
#include "editor/EditorBinding.h"
#include "editor/Presentation.h"

namespace tessaline::files::test {
namespace {

struct UnitCase {
    const char* name;
    int unitType;  // 0 "Hand", 1 "Auto volume", 2 "Auto mass"
    int totalUnit;
    int flowrateUnit;
};

void PrintTo(const UnitCase& c, std::ostream* out) { *out << c.name; }

// Each type with units that the factory type ("Auto volume") does not allow, where it
// has such units.
const UnitCase kCases[] = {
    {"HandMassAndPulses", 0, 7, 18},  // kg, P
    {"HandNoUnitAndRev", 0, 0, 17},   // No unit, rev
    {"VolumeOtherUnits", 1, 3, 9},    // US GAL, nm3
    {"MassTonnes", 2, 8, 14},         // ton, ton
};

class UnitChoicesRoundTrip : public FilesFixture, public ::testing::WithParamInterface<UnitCase> {
protected:
    UnitChoicesRoundTrip() {
        editor::connectEditorHandlers(form);
        form.ShowPopups = false;
        ApplyFactoryConfiguration(form, "T052-P");
        const UnitCase& c = GetParam();
        select("FlowmeterConversionGroup", c.unitType);
        select("TotalUnitGroup", c.totalUnit);
        select("FlowrateUnitGroup", c.flowrateUnit);
    }

    // The editor as a load leaves it, after the presentation has been refreshed.
    void expectUnitsBack() {
        editor::UpdateValues(form);
        const UnitCase& c = GetParam();
        EXPECT_EQ(selected("FlowmeterConversionGroup"), c.unitType);
        EXPECT_EQ(selected("TotalUnitGroup"), c.totalUnit);
        EXPECT_EQ(selected("FlowrateUnitGroup"), c.flowrateUnit);
    }
};

TEST_P(UnitChoicesRoundTrip, ThroughAConfigurationFile) {
    ASSERT_EQ(selected("TotalUnitGroup"), GetParam().totalUnit);
    ASSERT_TRUE(app::WriteToConfigurationFile(
        form, file("units.cvc"),
        files.writeRequest("T052-P_000000", kConfigurationSeparator, false)));
    ApplyFactoryConfiguration(form, "T052-P");
    ASSERT_EQ(LoadConfigurationFile(form, file("units.cvc"), "T052-P", false).result,
              LoadResult::Loaded);
    expectUnitsBack();
}

TEST_P(UnitChoicesRoundTrip, ThroughADefaultFile) {
    ASSERT_TRUE(SaveDefaultConfiguration(form, files, "T052-P_000000"));
    ApplyFactoryConfiguration(form, "T052-P");
    ASSERT_EQ(LoadDefaultConfiguration(form, files, "T052-P_000000"), LoadResult::Loaded);
    expectUnitsBack();
}

INSTANTIATE_TEST_SUITE_P(UnitTypes, UnitChoicesRoundTrip, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tessaline::files::test
