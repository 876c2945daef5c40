// Factory values put into the editor.

#include <gtest/gtest.h>

#include "FilesFixture.h"
#include "editor/ApplyFactoryConfiguration.h"
#include "forms/DatePicker.h"
#include "forms/ScrollBox.h"

namespace tessaline::files::test {
namespace {

using FactoryTest = FilesFixture;

// Each model's input set reaches only its own pages.
TEST_F(FactoryTest, InputSetOfTheModel) {
    struct Case {
        std::string model;
        std::string setEdit, keptEdit;
    };
    // Models ending in A must take the span and leave the K-factor alone, and the one ending in P
    // the reverse.
    for (const Case& c : {Case{"T052-A", "TotalASpanEdit", "TotalKFactorEdit"},
                          Case{"T052-P", "TotalKFactorEdit", "TotalASpanEdit"},
                          Case{"T054-A", "TotalASpanEdit", "TotalKFactorEdit"}}) {
        // Both edits are typed again for each model, since the form is shared by the passes. An
        // edit that no longer reads 42 was therefore written by this call.
        type("TotalASpanEdit", "42");
        type("TotalKFactorEdit", "42");
        ApplyFactoryConfiguration(form, c.model);
        EXPECT_NE(text(c.setEdit), "42") << c.model;
        EXPECT_EQ(text(c.keptEdit), "42") << c.model;
    }
}

TEST_F(FactoryTest, CommonValues) {
    // Set beforehand so that the check at the end proves the call clears the flag.
    form.Updating = true;
    select("LinearisationFactorGroup", -1);
    ApplyFactoryConfiguration(form, "T054-P");
    EXPECT_EQ(selected("LinearisationFactorGroup"), 0);  // 1 is past its only choice
    EXPECT_EQ(text("FactorEditF"), "1");
    EXPECT_EQ(form.scrollBox("ScrollBox1").scrolledTo(), &form.edit("FrequencyEdit1"));
    EXPECT_EQ(form.datePicker("pickDate").date(),
              std::chrono::year(2024) / std::chrono::March / std::chrono::day(5));
    EXPECT_EQ(form.timePicker("pickTime").time(), std::chrono::seconds(0));
    EXPECT_EQ(text("OthersPasswordEdit"), "8739");
    EXPECT_FALSE(form.Updating);
    EXPECT_FALSE(form.LoadingValues);
}

// Setting the unit type must not ask whether the units may be reset.
TEST_F(FactoryTest, UnitTypeChangesAsDuringALoad) {
    // The flag is down again once the call returns, so only a handler that runs inside the call
    // can see it raised. Each click overwrites loadingSeen, so the last one counts.
    bool loadingSeen = false;
    form.radioGroup("FlowmeterConversionGroup").OnClick = [&](forms::RadioGroup&) {
        loadingSeen = form.LoadingValues;
    };
    select("FlowmeterConversionGroup", 0);
    ApplyFactoryConfiguration(form, "T052-P");
    EXPECT_TRUE(loadingSeen);
    EXPECT_FALSE(form.LoadingValues);
}

TEST_F(FactoryTest, PasswordFromTheSettingsFile) {
    struct Case {
        std::string settings;
        std::string password;
    };
    // Section and key match in any case and with spaces around the equals sign. A missing,
    // five-digit, partly numeric or empty password falls back to the factory one, even right after
    // a pass that took its password from the file.
    for (const Case& c :
         {Case{"[Popups]\r\nShow=1\r\n", "8739"}, Case{"[factory]\r\npassword = 1234\r\n", "1234"},
          Case{"[Factory]\r\nPassword=12345\r\n", "8739"},
          Case{"[Factory]\r\nPassword=12a\r\n", "8739"},
          Case{"[Factory]\r\nPassword=\r\n", "8739"}}) {
        writeBytes(form.IniFileName, c.settings);
        ApplyFactoryConfiguration(form, "T052-P");
        EXPECT_EQ(text("OthersPasswordEdit"), c.password) << c.settings;
    }
    // With no settings path at all, the factory password applies too.
    form.IniFileName.clear();
    ApplyFactoryConfiguration(form, "T052-P");
    EXPECT_EQ(text("OthersPasswordEdit"), "8739");
}

}  // namespace
}  // namespace tessaline::files::test
