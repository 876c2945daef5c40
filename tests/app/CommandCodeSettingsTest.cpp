// The device's command codes from the settings file's [Device] section.

#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "app/CommandCodeSettings.h"

namespace tessaline::test {
namespace {

class CommandCodeSettingsTest : public ShellFixture {
protected:
    // The loop over the cases needs each call to replace the former text; a RestartCode left from
    // one case would spoil the next.
    void writeSettings(const std::string& deviceSection) {
        dir_.write("tessaline.ini", "[Device]\r\n" + deviceSection);
    }
};

TEST_F(CommandCodeSettingsTest, DefaultsOverridesAndRefusals) {
    struct Case {
        const char* section;
        std::uint16_t restart;
        std::uint16_t reset;
        bool refused;
    };
    const model::CommandCodes defaults;
    // Decimal and 0x forms are both read: 4660 is 0x1234. 65535 is the largest code and 0 is
    // allowed. 21075 equals 0x5253, so giving both clashes, and so does a factory reset of 21075
    // alone, because the built-in restart code is 21075. One bad value discards the pair: in the
    // last case the valid RestartCode=1 is not used either.
    const Case cases[] = {
        {"", defaults.restart, defaults.factoryReset, false},
        {"RestartCode=4660\r\nFactoryResetCode=0x5678\r\n", 0x1234, 0x5678, false},
        {"FactoryResetCode=0\r\n", defaults.restart, 0, false},
        {"RestartCode=65535\r\n", 65535, defaults.factoryReset, false},
        {"RestartCode=21075\r\nFactoryResetCode=0x5253\r\n", defaults.restart,
         defaults.factoryReset, true},  // equal
        {"FactoryResetCode=21075\r\n", defaults.restart, defaults.factoryReset, true},
        {"RestartCode=65536\r\n", defaults.restart, defaults.factoryReset, true},
        {"RestartCode=-1\r\n", defaults.restart, defaults.factoryReset, true},
        {"RestartCode=0x\r\n", defaults.restart, defaults.factoryReset, true},
        {"FactoryResetCode=12ab\r\nRestartCode=1\r\n", defaults.restart, defaults.factoryReset,
         true},
    };
    for (const Case& c : cases) {
        writeSettings(c.section);
        const app::CommandCodeSettings read = app::ReadCommandCodes(settingsFile());
        EXPECT_EQ(read.codes.restart, c.restart) << c.section;
        EXPECT_EQ(read.codes.factoryReset, c.reset) << c.section;
        EXPECT_EQ(!read.problem.empty(), c.refused) << c.section;
    }
    // A missing file is no problem to report: the built-in codes apply silently.
    const app::CommandCodeSettings missing = app::ReadCommandCodes(dir_.path() / "none.ini");
    EXPECT_EQ(missing.codes.restart, defaults.restart);
    EXPECT_TRUE(missing.problem.empty());
}

TEST_F(CommandCodeSettingsTest, TheProgramSaysAtStartWhichCodesItRefused) {
    writeSettings("RestartCode=7\r\nFactoryResetCode=7\r\n");
    ui_.acceptOkBoxes();
    start();
    // Asserted, not just expected, because the next lines index the first message.
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_EQ(ui_.messages()[0].text,
              "The settings file " + settingsFile().string() +
                  " gives the restart and the factory reset the same command code 7.\r\nThe "
                  "built-in codes are used: restart 21075, factory reset 18002.");
    EXPECT_EQ(ui_.messages()[0].icon, MsgIcon::Warning);
    EXPECT_EQ(window_->CommandCodes().restart, model::CommandCodes().restart);

    // Forgets the first start's warning, so that the check below sees the second start alone.
    // There 7 stands against the built-in factory reset 18002, so the codes differ and no message
    // is due.
    ui_.clearRecords();
    writeSettings("RestartCode=7\r\n");
    start();
    EXPECT_TRUE(ui_.messages().empty());
    EXPECT_EQ(window_->CommandCodes().restart, 7);
}

}  // namespace
}  // namespace tessaline::test
