// tessaline-cli read-config against a simulated device: the same identification and read
// as the main window with pop-ups off, then the file, the summary and the exit status.

#include <gmock/gmock.h>

#include <fstream>

#include "cli/ReadConfigCommand.h"
#include "model/DeviceRegisters.h"
#include "support/CliOnDevice.h"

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

TEST_F(ReadConfigCommand, LogsFailedParametersAndWritesThePartialExportOnRequest) {
    startDevice("T052-P");
    faults->fail(kReadFunction, 48, 2);  // Flowrate - Unit
    faults->fail(kReadFunction, 64, 0);  // Display - Function: no answer
    EXPECT_EQ(run({"--out=device.csv", "--format", "csv", "--partial"}), cli::kExitConfigIncomplete)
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

// The log goes where --log-folder or the settings file's [Logs] Folder says, the option
// first; a folder that does not exist is a usage error.
TEST_F(ReadConfigCommand, TheLogGoesToTheLogFolder) {
    startDevice("T052-P");
    std::filesystem::create_directories("from-settings");
    std::filesystem::create_directories("from-option");
    std::ofstream("tessaline-cli.ini", std::ios::binary) << "[Logs]\r\nFolder=from-settings\r\n";
    struct Case {
        std::vector<std::string> options;
        std::string folder;
    };
    for (const Case& c :
         {Case{{}, "from-settings"}, Case{{"--log-folder", "from-option"}, "from-option"}}) {
        std::filesystem::remove_all(c.folder);
        std::filesystem::create_directories(c.folder);
        faults->clear();
        faults->fail(kReadFunction, 48, 2);  // Flowrate - Unit
        std::vector<std::string> options{"--out=device.cvc", "--partial"};
        options.insert(options.end(), c.options.begin(), c.options.end());
        EXPECT_EQ(run(options), cli::kExitConfigIncomplete) << err.str();
        const auto logs = std::distance(std::filesystem::directory_iterator(c.folder),
                                        std::filesystem::directory_iterator());
        EXPECT_EQ(logs, 1) << c.folder;
        EXPECT_THAT(out.str(),
                    HasSubstr("Log file: " + std::filesystem::absolute(c.folder).string()));
    }
    EXPECT_THAT(files(), ::testing::Not(::testing::Contains(::testing::StartsWith("ReadLog"))));
    EXPECT_EQ(run({"--out=device.cvc", "--log-folder", "missing"}), cli::kExitUsage);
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

// A configuration with a value missing is no configuration: without --partial no file is
// written; with it, the value is left out and the file's header names it. Loading such a
// file keeps the editor's value for it and says so.
TEST_F(ReadConfigCommand, AnIncompleteReadIsSavedOnlyOnRequestAndMarked) {
    startDevice("T052-P");
    faults->fail(kReadFunction, 48, 2);  // Flowrate - Unit
    EXPECT_EQ(run({"--out", "device.cvc"}), cli::kExitConfigIncomplete);
    EXPECT_EQ(err.str(),
              "tessaline-cli: not read: Flowrate - Unit (2, Illegal data address)\n"
              "tessaline-cli: device.cvc not written: the read was incomplete (--partial saves "
              "what was read)\n");
    EXPECT_FALSE(std::filesystem::exists("device.cvc"));

    EXPECT_EQ(run({"--out", "device.cvc", "--partial"}), cli::kExitConfigIncomplete);
    EXPECT_EQ(err.str(),
              "tessaline-cli: not read, left out of the file: Flowrate - Unit (2, Illegal data "
              "address)\n");
    const std::string file = fileText("device.cvc");
    EXPECT_THAT(file, HasSubstr("\r\n; Incomplete: not read from the device: Flowrate - Unit\r\n"
                                "\r\n[MODEL]"));
    EXPECT_THAT(file, HasSubstr("[FLOWRATE]\r\nINTERVAL       ="));

    faults->clear();
    EXPECT_EQ(CliOnDevice::run("write-config", {"--in", "device.cvc", "--dry-run"}), 0)
        << err.str();
    EXPECT_EQ(err.str(),
              "tessaline-cli: Load configuration: device.cvc: The file does not hold these "
              "parameters; the editor keeps its values for them: Flowrate - Unit.\n");
}

// The line lost at several points of a read: no file left behind without --partial, the
// values not read are named, and the next read, with the line back, is whole.
TEST_F(ReadConfigCommand, TheLineLostDuringTheReadLeavesNoFileAndTheNextReadWorks) {
    startDevice("T052-P");
    struct Case {
        int requests;  // before the line is lost
        int status;
    };
    for (const Case& c : {Case{2, cli::kExitConfigNotRead}, Case{12, cli::kExitConfigIncomplete},
                          Case{40, cli::kExitConfigIncomplete}}) {
        SCOPED_TRACE(c.requests);
        faults->unplugAfter(c.requests);
        EXPECT_EQ(run({"--out", "lost.cvc"}), c.status);
        EXPECT_FALSE(std::filesystem::exists("lost.cvc"));
        if (c.status == cli::kExitConfigIncomplete) {
            EXPECT_THAT(err.str(), HasSubstr("tessaline-cli: not read: Others - Tagnumber ("));
            EXPECT_THAT(err.str(), HasSubstr("lost.cvc not written: the read was incomplete"));
        }
        faults->clear();
        EXPECT_EQ(run({"--out", "whole.cvc"}), cli::kExitConfigRead) << err.str();
        EXPECT_THAT(fileText("whole.cvc"), ::testing::Not(HasSubstr("Incomplete")));
    }
}

TEST_F(ReadConfigCommand, WritesNothingWithoutADevice) {
    startDevice("T054-A");
    faults->fail(kReadFunction, model::kIdentitySerialNumberRegister, 0);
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
