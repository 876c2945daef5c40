/*
 * Serves Modbus requests to the device model by direct calls, with no port or line timing between.
 * Helpers build a request, have the device serve it and reduce the reply to a number, its data
 * bytes or an exception code, where 0 means it was accepted. Each test builds its devices from a
 * profile, so registers start from factory values. Time and the adoption of new line settings do
 * not have to be waited for: the tests advance the one and call the other themselves.
 */
#include <gtest/gtest.h>

#include "DeviceRequests.h"
#include "model/DeviceCommands.h"
#include "sim/SimulatedDevice.h"

namespace tessaline::sim {
namespace {

using namespace test;

// The parsed name is dereferenced unchecked, so the model must be one the parser knows. Everything
// else in the profile keeps its default.
DeviceProfile profileOf(const std::string& model) {
    DeviceProfile profile;
    profile.model = *parseModelName(model);
    return profile;
}

TEST(SimulatedDevice, AnswersItsIdentityRegisters) {
    DeviceProfile profile = profileOf("T054-P-QD");
    profile.serialNumber = 12345;
    profile.firmwareVersion = 10203;
    SimulatedDevice device(profile);
    EXPECT_EQ(readValue(device, 165, 3), 12345u);
    EXPECT_EQ(readValue(device, 2, 4), 12345u);
    EXPECT_EQ(readValue(device, 160, 2), 54u);
    EXPECT_EQ(readValue(device, 173, 1), static_cast<unsigned>('P'));
    // 10203 is 0x27DB, three bytes 00 27 DB. With the pad in front they fill two registers as 00
    // 00 and 27 DB, so the first register alone reads as zero.
    EXPECT_EQ(readValue(device, 162, 3), 10203u);
    // Read narrower than it is, the version gives its first register, as an image would.
    EXPECT_EQ(dataOf(device.serve(readRequest(162, 1))), (Bytes{0x00, 0x00}));
    SimulatedDevice invalidSerial(profileOf("T018-P"));
    EXPECT_EQ(readValue(invalidSerial, 160, 2), 18u);
}

TEST(SimulatedDevice, StartsFromTheFactoryValuesOfItsInputSet) {
    SimulatedDevice pulse(profileOf("T054-P"));
    EXPECT_EQ(readValue(pulse, 32, 1), 1u);       // Total - Unit "L"
    EXPECT_EQ(readValue(pulse, 34, 3), 1u);       // Total - K-Factor
    EXPECT_EQ(readValue(pulse, 49, 1), 1u);       // Flowrate - Interval "/ Min"
    EXPECT_EQ(readValue(pulse, 56, 2), 300u);     // Flowrate - Cut-Off
    EXPECT_EQ(readValue(pulse, 14, 2), 15u);      // Communication Delay
    EXPECT_EQ(readValue(pulse, 116, 3), 99999u);  // Analog Output - Flowrate Max
    EXPECT_EQ(readValue(pulse, 168, 2), 8739u);   // Password
    // The same register 34 holds the K-Factor on a pulse model and the span on these, so the
    // factory value depends on the model's input.
    for (const char* model : {"T052-A", "T054-A", "T052-U"}) {
        SimulatedDevice analog(profileOf(model));
        EXPECT_EQ(readValue(analog, 34, 3), 1600u) << model;  // Total - Span
        EXPECT_EQ(readValue(analog, 49, 1), 0u) << model;     // "/ Sec"
    }
}

TEST(SimulatedDevice, StoresWritesAndRefusesWhatTheDeviceWouldRefuse) {
    SimulatedDevice device(profileOf("T054-P"));
    EXPECT_EQ(writeValue(device, 32, 1, 10), 0);
    EXPECT_EQ(readValue(device, 32, 1), 10u);
    EXPECT_EQ(writeValue(device, 34, 3, 1234567), 0);
    EXPECT_EQ(readValue(device, 34, 3), 1234567u);

    // Each row has one thing wrong. In 01 01 the low byte would be a valid unit and only the pad
    // is at fault; 2460 has 60 minutes. The length of the data sets the register count, so the
    // four bytes at 35 cover 35 and 36.
    const struct {
        std::uint16_t start;
        Bytes data;
        std::uint8_t code;
    } refused[] = {
        {32, {0x00, 0x0B}, kIllegalDataValue},                 // index past "Total - Unit"'s 11
        {32, {0x01, 0x01}, kIllegalDataValue},                 // non-zero pad byte
        {145, {0x00, 0x00}, kIllegalDataValue},                // bus address 0
        {578, {0x09, 0x9C}, kIllegalDataValue},                // 2460 is no hh:mm
        {566, {0, 0, 0, 0, 0, 1}, kIllegalDataValue},          // a total is only cleared
        {25, {0x12, 0x34}, kIllegalDataValue},                 // no command code
        {13, {0x00, 0x0F}, kIllegalDataValue},                 // point 15 of 0..14
        {9999, {0x00, 0x01}, kIllegalDataAddress},             // unknown register
        {165, {0x00, 0x01, 0x00, 0x01}, kIllegalDataAddress},  // identity is read-only
        {35, {0x00, 0x01, 0x00, 0x01}, kIllegalDataAddress},   // 36 is no register
    };
    for (const auto& r : refused) {
        EXPECT_EQ(exceptionOf(device.serve(writeRequest(r.start, r.data))), r.code) << r.start;
    }
    EXPECT_EQ(readValue(device, 32, 1), 10u);  // a refused write stores nothing
    EXPECT_EQ(exceptionOf(device.serve(readRequest(9999, 1))), kIllegalDataAddress);
    EXPECT_EQ(exceptionOf(device.serve(readRequest(165, 3))), kIllegalDataAddress);
}

TEST(SimulatedDevice, LinearisationWindowShowsTheSelectedPoint) {
    SimulatedDevice device(profileOf("T054-P"));
    const std::uint64_t factoryPoint = std::uint64_t{1} << 24;  // factor 1, frequency 0
    EXPECT_EQ(readValue(device, 1024, 6), factoryPoint);
    // Register 13 picks which point the window at 1024 reads and writes. Point 5 must still show
    // factory values after point 4 is written, and point 4 must have kept its own.
    ASSERT_EQ(writeValue(device, 13, 1, 4), 0);
    // The factor sits above the low 24 bits and the frequency within them: factor 10 and frequency
    // 100 make 167772260.
    ASSERT_EQ(writeValue(device, 1024, 6, (std::uint64_t{10} << 24) | 100), 0);
    ASSERT_EQ(writeValue(device, 13, 1, 5), 0);
    EXPECT_EQ(readValue(device, 1024, 6), factoryPoint);
    ASSERT_EQ(writeValue(device, 13, 1, 4), 0);
    EXPECT_EQ(readValue(device, 1024, 6), (std::uint64_t{10} << 24) | 100);
}

TEST(SimulatedDevice, RuntimeValuesMoveAndTheTotalClears) {
    SimulatedDevice device(profileOf("T054-P"));
    EXPECT_GT(readValue(device, 572, 4), 0u);
    const std::uint64_t total = readValue(device, 566, 6);
    // Moves the values to a moment one minute ahead, so the total grows without the test having to
    // sleep.
    device.runtime().advance(RuntimeValues::Clock::now() + std::chrono::minutes(1));
    EXPECT_GT(device.runtime().total(), total);
    EXPECT_GT(readValue(device, 560, 6), readValue(device, 566, 6));
    EXPECT_EQ(writeValue(device, 566, 6, 0), 0);
    // Leaves room for the total to move on by one between the clearing and the read.
    EXPECT_LE(readValue(device, 566, 6), 1u);
    EXPECT_EQ(readValue(device, 255, 1), 1u);
    EXPECT_EQ(readValue(device, 516, 2), 0u);
}

TEST(SimulatedDevice, ClockTakesTimeAndDate) {
    SimulatedDevice device(profileOf("T054-P-QD"));
    // Time is the decimal number hhmmss and date yymmdd. Noon is set first, so the few seconds the
    // test may take cannot carry the date past midnight, and the tolerance of 5 means five
    // seconds.
    ASSERT_EQ(writeValue(device, 176, 4, 120000), 0);
    ASSERT_EQ(writeValue(device, 179, 4, 240229), 0);
    EXPECT_NEAR(static_cast<double>(readValue(device, 176, 4)), 120000, 5);
    EXPECT_EQ(readValue(device, 179, 4), 240229u);
    // 12:60:00, a minute that does not exist.
    EXPECT_EQ(writeValue(device, 176, 4, 126000), kIllegalDataValue);
    EXPECT_EQ(writeValue(device, 179, 4, 230229), kIllegalDataValue);  // no 29 February
}

TEST(SimulatedDevice, OwnModbusSettingsChangeOnlyWhenAdopted) {
    SimulatedDevice device(profileOf("T054-P"));
    ASSERT_EQ(writeValue(device, 144, 1, 6), 0);   // 38400
    ASSERT_EQ(writeValue(device, 146, 1, 2), 0);   // ASCII
    ASSERT_EQ(writeValue(device, 1272, 1, 1), 0);  // even parity
    // The registers already hold the new codes, but the device goes on with the old settings until
    // they are adopted.
    EXPECT_EQ(device.activeSettings().line.baud, 9600);
    device.adoptRegisterSettings();
    EXPECT_EQ(device.activeSettings().line.baud, 38400);
    EXPECT_EQ(device.activeSettings().line.parity, 'E');
    EXPECT_EQ(device.activeSettings().framing, Framing::Ascii);
}

TEST(SimulatedDevice, CommandsRestartOrResetToFactoryKeepingTheAddress) {
    SimulatedDevice device(profileOf("T054-P"));
    const DeviceReply restart = device.serve(
        writeRequest(25, valueToRegisterBytes(model::kRestartCommand, 2, OddPadding::Front)));
    EXPECT_EQ(exceptionOf(restart), 0);
    // The reply only carries the wish to restart; acting on it is left to the caller.
    EXPECT_TRUE(restart.restart);

    ASSERT_EQ(writeValue(device, 32, 1, 5), 0);
    ASSERT_EQ(writeValue(device, 144, 1, 6), 0);
    ASSERT_EQ(writeValue(device, 145, 1, 7), 0);
    device.adoptRegisterSettings();
    ModbusRequest reset =
        writeRequest(25, valueToRegisterBytes(model::kFactoryResetCommand, 2, OddPadding::Front));
    // The adoption above moved the device to address 7, so the request must be addressed there.
    reset.address = 7;
    EXPECT_TRUE(device.serve(reset).restart);
    EXPECT_EQ(readValue(device, 32, 1), 1u);
    // Code 3 is 9600 baud, as the adoption below confirms. The address written earlier is the one
    // setting checked here that outlives the reset.
    EXPECT_EQ(readValue(device, 144, 1), 3u);
    // A command is carried out, not stored: its register reads 0 afterwards.
    EXPECT_EQ(readValue(device, 25, 2), 0u);
    device.adoptRegisterSettings();
    EXPECT_EQ(device.activeSettings().address, 7);
    EXPECT_EQ(device.activeSettings().line.baud, 9600);
}

TEST(SimulatedDevice, DataLogAreaAnswersOnlyOnADeviceThatLogs) {
    SimulatedDevice logging(profileOf("T054-P-QD"));
    SimulatedDevice plain(profileOf("T054-P"));
    EXPECT_EQ(exceptionOf(logging.serve(readRequest(8208, 2))), 0);
    EXPECT_EQ(exceptionOf(plain.serve(readRequest(8208, 2))), kIllegalDataAddress);
    // Refused for its address, not its value: without logging the area does not exist for writes
    // either.
    EXPECT_EQ(writeValue(plain, 8193, 1, 0), kIllegalDataAddress);
}

TEST(SimulatedDevice, Qv7DevicePadsAfterAndAnswersTheExactByteCount) {
    DeviceProfile profile = profileOf("T054-P");
    profile.qv7 = true;
    profile.serialNumber = 0x12D687;
    SimulatedDevice device(profile);
    EXPECT_EQ(dataOf(device.serve(readRequest(173, 1))), (Bytes{'P'}));
    // Two registers are asked for, yet three bytes come back, with no pad. The usual device would
    // answer 00 12 D6 87.
    EXPECT_EQ(dataOf(device.serve(readRequest(165, 2))), (Bytes{0x12, 0xD6, 0x87}));
    EXPECT_EQ(exceptionOf(device.serve(writeRequest(32, {0x05, 0x00}))), 0);
    EXPECT_EQ(dataOf(device.serve(readRequest(32, 1))), (Bytes{0x05}));
    // The pad is the second byte here, so 00 05 has a non-zero pad, though the usual device would
    // take it as 5.
    EXPECT_EQ(exceptionOf(device.serve(writeRequest(32, {0x00, 0x05}))), kIllegalDataValue);
    // A read that runs on into register 33 does carry the pads: 05 00 for the first value, 00 00
    // for the next.
    EXPECT_EQ(dataOf(device.serve(readRequest(32, 2))), (Bytes{0x05, 0x00, 0x00, 0x00}));
}

TEST(SimulatedDevice, UnknownFunctionGetsException1) {
    SimulatedDevice device(profileOf("T054-P"));
    ModbusRequest request = readRequest(32, 1);
    request.function = 0x04;
    // The refusal travels in the request, and the device turns it into the exception: address 1,
    // function 0x04 with its top bit set (0x84), code 1. No checksum is part of these bytes.
    request.refusal = kIllegalFunction;
    EXPECT_EQ(device.serve(request).adu, (Bytes{0x01, 0x84, 0x01}));
}

}  // namespace
}  // namespace tessaline::sim
