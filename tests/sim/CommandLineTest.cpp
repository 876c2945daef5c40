/*
 * Feeds argument lists to parseCommandLine and checks the device profile, fault plan, log lists
 * and bus that come out, or the error text when the list is refused. Tests that expect success go
 * through parsed(), which reports a refusal and unwraps the result; the refusal test calls the
 * parser itself, because it needs the message. The tests share no state, and each list stands for
 * a whole command line without the program name.
 */
#include <gtest/gtest.h>

#include "sim/CommandLine.h"

namespace tessaline::sim {
namespace {

// Uses EXPECT because a fatal assertion cannot be used in a function that returns a value. After a
// refusal it hands back a default CommandLine, so the caller's own checks still run and fail one
// by one instead of the access throwing.
CommandLine parsed(const std::vector<std::string>& arguments) {
    const ParsedCommandLine result = parseCommandLine(arguments);
    EXPECT_TRUE(result.commandLine.has_value()) << result.error;
    return result.commandLine.value_or(CommandLine{});
}

TEST(CommandLine, TakesTheDeviceAndItsFaults) {
    // Both spellings of a value are mixed here on purpose of coverage: "--revision=10203" in one
    // argument, the others in two. The options --datalog, --wire-time and -v stand alone, so the
    // argument after them must be read as a new option.
    const CommandLine line = parsed({"--model",
                                     "T052-P",
                                     "--serial",
                                     "12345",
                                     "--revision=10203",
                                     "--address",
                                     "5",
                                     "--protocol",
                                     "ascii",
                                     "--speed",
                                     "38400",
                                     "--datalog",
                                     "--wire-time",
                                     "--link",
                                     "/tmp/dev",
                                     "--lose-every",
                                     "3",
                                     "--late-fraction",
                                     "0.25",
                                     "--late-ms",
                                     "700",
                                     "--stop-after",
                                     "9",
                                     "--seed",
                                     "42",
                                     "-v"});
    const DeviceProfile& profile = line.options.profile;
    EXPECT_EQ(profile.model.code, 52u);
    EXPECT_EQ(profile.model.variant, 'P');
    // The model name has no "-QD" ending here, so data logging comes from the --datalog option.
    // The checks at the end of this test show the other way, where the ending alone turns it on.
    EXPECT_TRUE(profile.model.datalog);
    EXPECT_EQ(profile.serialNumber, 12345u);
    EXPECT_EQ(profile.firmwareVersion, 10203u);
    EXPECT_EQ(profile.address, 5);
    EXPECT_EQ(profile.framing, Framing::Ascii);
    EXPECT_EQ(profile.line.baud, 38400);
    EXPECT_TRUE(line.options.server.wireTime);
    EXPECT_EQ(line.linkPath, "/tmp/dev");
    EXPECT_EQ(line.options.server.faults.lost.every, 3u);
    EXPECT_DOUBLE_EQ(line.options.server.faults.late.fraction, 0.25);
    EXPECT_EQ(line.options.server.faults.lateBy, std::chrono::milliseconds(700));
    EXPECT_EQ(line.options.server.faults.stopAfter, 9u);
    EXPECT_EQ(line.options.server.faults.seed, 42u);
    EXPECT_TRUE(line.verbose);

    EXPECT_TRUE(parsed({"--model", "T054-P-QD"}).options.profile.model.datalog);
    EXPECT_FALSE(parsed({"--model", "T054-P"}).options.profile.model.datalog);
    EXPECT_EQ(parsed({"--model", "T018-P"}).options.profile.model.code, 18u);
}

TEST(CommandLine, TakesLogListLengthAndLostRecordReplies) {
    const CommandLine line =
        parsed({"--model", "T054-P-QD", "--log-records", "10000", "--lose-record-every", "7",
                "--lose-records-from", "3", "--lose-records-count", "4"});
    const std::vector<std::string>& records = line.options.logLists.at(0).records;
    // Fatal, since back() on an empty list would be undefined.
    ASSERT_EQ(records.size(), 10000u);
    // The first 19 characters are the date, a semicolon and the time; the measured values after
    // them are not compared.
    EXPECT_EQ(records.back().substr(0, 19), "2024-08-13;03:45:00");
    const RecordLoss& loss = line.options.server.faults.recordLoss;
    EXPECT_EQ(loss.every, 7u);
    std::vector<unsigned> lost;
    // Record reads are numbered from 1. Every seventh gives 7 and 14, and four from the third give
    // 3, 4, 5 and 6; a read is lost when either rule names it.
    for (unsigned n = 1; n <= 14; ++n)
        if (loss.hits(n)) lost.push_back(n);
    EXPECT_EQ(lost, (std::vector<unsigned>{3, 4, 5, 6, 7, 14}));
}

TEST(CommandLine, MakesABusOfDevicesEachWithItsOwnAddressAndSerialNumber) {
    // The first case counts addresses up from --address and gives the one model to all the
    // devices. The second keeps the addresses in the order written, with "2-3" opened out in
    // place, and pairs them with the models in that same order: 9 with T052-P, 2 with T054-U, 3
    // with T054-P.
    const struct {
        std::vector<std::string> arguments;
        std::vector<std::uint8_t> addresses;
        std::vector<std::string> models;
    } cases[] = {
        {{"--model", "T054-P-QD", "--address", "4", "--devices", "3"},
         {4, 5, 6},
         {"T054-P-QD", "T054-P-QD", "T054-P-QD"}},
        {{"--addresses", "9,2-3", "--model", "T052-P", "--model", "T054-U", "--model", "T054-P"},
         {9, 2, 3},
         {"T052-P", "T054-U", "T054-P"}},
    };
    for (const auto& c : cases) {
        const CommandLine line = parsed(c.arguments);
        // Fatal, because the loop indexes the bus by the expected size.
        ASSERT_EQ(line.options.bus.size(), c.addresses.size());
        for (std::size_t i = 0; i < c.addresses.size(); ++i) {
            const DeviceProfile& profile = line.options.bus[i].profile;
            EXPECT_EQ(profile.address, c.addresses[i]);
            EXPECT_EQ(modelNameText(profile.model), c.models[i]);
            // Without --serial the numbers run on from 1234567 by place on the bus, not by
            // address: the device at address 9 gets 1234567 and the one at 2 gets 1234568.
            EXPECT_EQ(profile.serialNumber, 1234567u + i);
        }
    }
    // A single device leaves the bus list empty and is described by options.profile alone.
    EXPECT_TRUE(parsed({"--model", "T052-P"}).options.bus.empty());
}

TEST(CommandLine, RefusesBadOptionsWithAMessageThatNamesThem) {
    // Each text is only a part of the message, enough to show which option is meant. Addresses 0
    // and 248 lie just outside the range 1 to 247, and three devices from 246 would need 248. Two
    // models for three devices are refused because they are neither one for all nor one for each.
    const struct {
        std::vector<std::string> arguments;
        std::string says;
    } bad[] = {
        {{}, "--model is required"},
        {{"--model", "X052-P"}, "--model"},
        {{"--model", "T052-P", "--speed", "14400"}, "--speed"},
        {{"--model", "T052-P", "--address", "0"}, "--address"},
        {{"--model", "T052-P", "--address", "248"}, "--address"},
        {{"--model", "T052-P", "--serial", "-1"}, "--serial"},
        {{"--model", "T052-P", "--protocol", "tcp"}, "--protocol"},
        {{"--model", "T052-P", "--lose-fraction", "1.5"}, "--lose-fraction"},
        {{"--model", "T052-P", "--lose-every", "0"}, "--lose-every"},
        {{"--model", "T052-P", "--serial"}, "--serial needs a value"},
        {{"--model", "T052-P", "--wire-time=1"}, "takes no value"},
        {{"--model", "T052-P", "--bogus"}, "unknown option \"--bogus\""},
        {{"--model", "T052-P", "--addresses", "1-x"}, "--addresses"},
        {{"--model", "T052-P", "--address", "246", "--devices", "3"}, "past address 247"},
        {{"--model", "T052-P", "--model", "T054-P", "--devices", "3"}, "once for each of the 3"},
        {{"--model", "T052-P", "--devices", "2", "--addresses", "1"}, "not both"},
    };
    for (const auto& b : bad) {
        const ParsedCommandLine result = parseCommandLine(b.arguments);
        EXPECT_FALSE(result.commandLine.has_value());
        EXPECT_NE(result.error.find(b.says), std::string::npos) << result.error;
    }
}

}  // namespace
}  // namespace tessaline::sim
