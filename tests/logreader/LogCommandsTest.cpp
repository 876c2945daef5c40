// tessaline-cli list-logs and read-log against a simulated device.

#include <gmock/gmock.h>

#include <sstream>

#ifndef _WIN32
#include <pthread.h>

#include <csignal>
#endif

#include "LogBench.h"
#include "cli/CliRunner.h"
#include "cli/LogSession.h"
#include "model/DeviceRegisters.h"
#include "support/Platform.h"
#include "support/ScratchFolder.h"

namespace tessaline::test {
namespace {

using ::testing::HasSubstr;

// Runs the two log commands through runCli and checks three things against each other: the exit
// status, the printed text and the file written. A test starts the simulated device, sets the
// faults it wants and then calls run, which points the command at that device through the faulty
// port. The exit status separates a whole readout, one that ended early but still left a file, and
// one that read nothing and left none.
class LogCommandsTest : public LogBench {
protected:
    // Needs a started device for the port path, and the command name as the first argument. Both
    // streams are emptied first, so the checks after a second run see that run's text alone.
    int run(std::vector<std::string> args) {
        thread.ClosePort();  // the command opens the device itself
        // The options go in behind the command name: list-logs becomes list-logs --device ...
        // --tries 1 --timeout 50, with the test's own options after them.
        args.insert(args.begin() + 1, {"--device", kFaultyScheme + simulator->portPath(), "--tries",
                                       "1", "--timeout", "50"});
        out.str("");
        err.str("");
        return cli::runCli(args, out, err);
    }
    std::string out_file() const { return (dir_ / "log.csv").string(); }

    ScratchFolder dir_;
    std::ostringstream out, err;
};

TEST_F(LogCommandsTest, ListLogsPrintsIndexNameAndRecordCount) {
    startDevice(sim::sampleLogLists(25));
    EXPECT_EQ(run({"list-logs"}), cli::kExitLogRead) << err.str();
    EXPECT_EQ(out.str(), "0\tINTERVAL\t25\n1\tDAILY\t7\n2\tEVENTS\t0\n");
}

TEST_F(LogCommandsTest, ReadLogWritesTheReadoutAsTheWindowSavesIt) {
    startDevice(sim::sampleLogLists(3), 12345);
    EXPECT_EQ(run({"read-log", "--list", "DAILY", "--out", out_file()}), cli::kExitLogRead)
        << err.str();
    const std::string file = dir_.read("log.csv");
    EXPECT_THAT(file, HasSubstr("Readout of DAILY for s/n 0012345 at "));
    EXPECT_THAT(file, HasSubstr("\r\n## read;Date;Total;Acc. Total\r\n0000001;2024-05-01;"));
    // DAILY has 7 records, so the line that marks the end of the list carries number 8, yet the
    // summary counts 7.
    EXPECT_THAT(file, HasSubstr("\r\n0000008;NO RECORD FOUND\r\n"));
    EXPECT_THAT(file, HasSubstr("\r\nTotal number of retries: 0\r\n"));
    EXPECT_THAT(out.str(), HasSubstr("Records: 7\nRetries: 0\n"));

    // Indexes count from 0, so 2 is the third list. The output file of the first run is replaced.
    EXPECT_EQ(run({"read-log", "--index", "2", "--out", out_file()}), cli::kExitLogRead);
    EXPECT_THAT(dir_.read("log.csv"), HasSubstr("Readout of EVENTS for"));
}

TEST_F(LogCommandsTest, ReadoutEndedByErrorsStillWritesTheFile) {
    startDevice({listR(3)});
    faults->fail(kReadFunction, model::kLogHeaderRegister, 2);
    EXPECT_EQ(run({"read-log", "--list", "R", "--out", out_file()}), cli::kExitLogIncomplete);
    EXPECT_THAT(dir_.read("log.csv"), HasSubstr("Readout NOT successful!\r\n"));
}

TEST_F(LogCommandsTest, RecordsThatFailedAreCountedApart) {
    startDevice({listR(3)});
    // With both registers silent, the record after the first can be neither fetched nor read
    // again. Five errors on it end the readout, which gives 1 record, 5 errors and 1 failed
    // record.
    faults->fail(kReadFunction, model::kLogNextRecordRegister, 0);
    faults->fail(kReadFunction, model::kLogCurrentRecordRegister, 0);
    EXPECT_EQ(run({"read-log", "--list", "R", "--out", out_file()}), cli::kExitLogIncomplete);
    EXPECT_THAT(out.str(), HasSubstr("Records: 1\nErrors: 5\nFailed records: 1\n"));
}

TEST_F(LogCommandsTest, ListNotSelectedWritesNothing) {
    startDevice({listR(3)});
    faults->fail(kWriteFunction, model::kLogListSelectRegister, 0);
    EXPECT_EQ(run({"read-log", "--index", "0", "--out", out_file()}), cli::kExitLogNotRead);
    EXPECT_THAT(err.str(), HasSubstr("the device did not select list 0"));
    EXPECT_FALSE(std::filesystem::exists(out_file()));
}

TEST_F(LogCommandsTest, InterruptStopsTheReadoutAndTheFileSaysSo) {
    TESSALINE_SKIP_ON_WINDOWS("the interrupt is sent as a POSIX signal");
#ifndef _WIN32
    startDevice({listR(5)}, 12345);
    // Held for this thread until the command takes it after its first record.
    sigset_t interrupt, previous;
    sigemptyset(&interrupt);
    sigaddset(&interrupt, SIGINT);
    pthread_sigmask(SIG_BLOCK, &interrupt, &previous);
    // Because SIGINT is blocked, raise leaves it pending for this thread; unblocked, its default
    // action would end the test process.
    raise(SIGINT);
    const int status = run({"read-log", "--list", "R", "--out", out_file()});
    // Restored after the command has returned, since a SIGINT still pending would be delivered at
    // this point.
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    EXPECT_EQ(status, cli::kExitLogIncomplete) << err.str();
    EXPECT_THAT(dir_.read("log.csv"),
                HasSubstr("\r\nReadout stopped by the user after record 2 of 5.\r\n"));
    EXPECT_THAT(out.str(), HasSubstr("Records: 2\n"));
#endif
}

TEST_F(LogCommandsTest, NoDeviceOrNoSuchListWritesNothing) {
    startDevice({listR(1)});
    EXPECT_EQ(run({"read-log", "--list", "X", "--out", out_file()}), cli::kExitLogNotRead);
    EXPECT_THAT(err.str(), HasSubstr("no list named \"X\""));
    // The device has a single list, at index 0, so index 1 is the first one out of range.
    EXPECT_EQ(run({"read-log", "--index", "1", "--out", out_file()}), cli::kExitLogNotRead);
    faults->fail(kReadFunction, model::kSerialNumberRegister, 0);
    EXPECT_EQ(run({"list-logs"}), cli::kExitLogNotRead);
    EXPECT_THAT(err.str(), HasSubstr("no device answered"));
    EXPECT_FALSE(std::filesystem::exists(out_file()));
}

TEST_F(LogCommandsTest, ListAndIndexExcludeEachOther) {
    std::ostringstream o, e;
    // Giving neither --list nor --index is a usage error, just as giving both is.
    EXPECT_EQ(cli::runCli({"read-log", "--port", "COM1", "--out", "x.csv"}, o, e), cli::kExitUsage);
    EXPECT_EQ(
        cli::runCli({"read-log", "--port", "COM1", "--list", "R", "--index", "0", "--out", "x.csv"},
                    o, e),
        cli::kExitUsage);
}

}  // namespace
}  // namespace tessaline::test
