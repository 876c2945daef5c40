// tessaline-cli read-config against a simulated device: the same identification and read
// as the main window with pop-ups off, then the file, the summary and the exit status.

#include <gmock/gmock.h>

#include <fstream>

#include "CliOnDevice.h"
#include "cli/ReadConfigCommand.h"
#include "device/DeviceRegisters.h"

namespace tessaline::test {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

class ReadConfigCommand : public CliOnDevice {
protected:
    int run(std::vector<std::string> options) { return CliOnDevice::run("read-config", options); }
};

TEST_F(ReadConfigCommand, WritesTheWholeConfigurationAndSaysSo) {
    startDevice("T054-P-QD", 12345);
    const std::uint64_t before = served();
    EXPECT_EQ(run({"--out", "device.cvc"}), cli::kExitConfigRead) << err.str();
    EXPECT_EQ(served() - before, 95u) << "identification, then the 90 of the read";
    EXPECT_EQ(out.str(),
              "Device: serial number 0012345, model T054-P-QD, version 01:02:03\n"
              "Configuration written to device.cvc\nParameters read: 69\nParameters failed: 0\n"
              "Log file: none\n");
    EXPECT_EQ(err.str(), "");
    const std::string file = fileText("device.cvc");
    EXPECT_THAT(file, HasSubstr("[MODEL]\r\nID             =T054-P-QD_010203\r\n"));
    EXPECT_THAT(file, HasSubstr("SERIALNO       =12345\r\n"));
}

TEST_F(ReadConfigCommand, LogsFailedParametersAndStillWritesTheExport) {
    startDevice("T052-P");
    faults->fail(kReadFunction, 48, 2);  // Flowrate - Unit
    faults->fail(kReadFunction, 64, 0);  // Display - Function: no answer
    EXPECT_EQ(run({"--out=device.csv", "--format", "csv"}), cli::kExitConfigIncomplete)
        << err.str();
    EXPECT_THAT(out.str(), HasSubstr("Parameters read: 44\nParameters failed: 2\n"));
    std::string log;  // named after the time of the run
    for (const std::string& name : files()) {
        if (name.rfind("ReadLog", 0) == 0) log = name;
    }
    ASSERT_FALSE(log.empty());
    EXPECT_THAT(out.str(),
                HasSubstr("Log file: " + (std::filesystem::current_path() / log).string()));
    EXPECT_THAT(fileText(log),
                HasSubstr("Flowrate - Unit, Value: 0, Error: 2, Illegal data address\r\n"
                          "Display - Function, Value: 0, Error: Response Timed Out\r\n"));
    EXPECT_THAT(fileText("device.csv"), HasSubstr("ID             ;T052-P_010203\r\n"));
}

// The pages a model does not show come from its default file beside the program, made from
// the factory values when missing, as in the window: no choice goes out empty.
TEST_F(ReadConfigCommand, HiddenPagesComeFromTheModelsDefaultFile) {
    startDevice("T054-A");
    EXPECT_EQ(run({"--out", "first.cvc"}), cli::kExitConfigRead) << err.str();
    EXPECT_THAT(fileText("first.cvc"), ::testing::Not(HasSubstr("=-1\r\n")));
    const std::string defaults = fileText("T054-A_010203_dft.ini");
    ASSERT_THAT(defaults,
                HasSubstr("[LINEARISATION]\r\nLINEARISE      =0\r\nDECIMALS       =1\r\n"));

    std::string edited = defaults;
    edited.replace(edited.find("DECIMALS       =1"), 17, "DECIMALS       =3");
    std::ofstream("T054-A_010203_dft.ini", std::ios::binary) << edited;
    EXPECT_EQ(run({"--out", "second.cvc"}), cli::kExitConfigRead) << err.str();
    EXPECT_THAT(fileText("second.cvc"),
                HasSubstr("[LINEARISATION]\r\nLINEARISE      =0\r\nDECIMALS       =3\r\n"));
}

// A value that could not be read goes into the file as 0, and standard error says so.
TEST_F(ReadConfigCommand, ListsTheValuesNotRead) {
    startDevice("T052-P");
    faults->fail(kReadFunction, 48, 2);  // Flowrate - Unit
    EXPECT_EQ(run({"--out", "device.cvc"}), cli::kExitConfigIncomplete);
    EXPECT_EQ(err.str(),
              "tessaline-cli: not read, written as 0: Flowrate - Unit (2, Illegal data address)\n");
}

TEST_F(ReadConfigCommand, WritesNothingWithoutADevice) {
    startDevice("T054-A");
    faults->fail(kReadFunction, device::kIdentitySerialNumberRegister, 0);
    EXPECT_EQ(run({"--out", "device.cvc"}), cli::kExitConfigNotRead);
    EXPECT_EQ(err.str(),
              "tessaline-cli: Connect Device: There was no device found.\n"
              "tessaline-cli: no device identified\n");
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(files(), std::vector<std::string>{});

    // An invalid serial number is not configured as a T052-P without a user to agree.
    faults->clear();
    startDevice("T018-P");
    EXPECT_EQ(run({"--out", "device.cvc"}), cli::kExitConfigNotRead);
    EXPECT_THAT(err.str(), StartsWith("tessaline-cli: Connect Device: A device with an invalid "
                                      "serialnumber was detected.\n"));
}

TEST_F(ReadConfigCommand, RefusesWrongOptions) {
    startDevice("T054-A");
    for (const std::vector<std::string>& options : {std::vector<std::string>{},
                                                    {"--out"},
                                                    {"--out", "x.cvc", "--format", "ini"},
                                                    {"--out", "x.cvc", "--register", "2"},
                                                    {"--out", "x.cvc", "--speed", "12"}}) {
        EXPECT_EQ(run(options), cli::kExitUsage) << ::testing::PrintToString(options);
        EXPECT_THAT(err.str(), HasSubstr("usage:"));
    }
    EXPECT_EQ(served(), 0u);
}

}  // namespace
}  // namespace tessaline::test
