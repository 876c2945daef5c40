// Line settings text, character timing and read interval time-outs.

#include <gtest/gtest.h>

#include "link/LineTiming.h"
#include "link/ModbusFrame.h"

namespace tessaline::modbus {
namespace {

TEST(LineTiming, SettingsTextAndTimingByIndexes) {
    struct Row {
        LineIndexes indexes;
        const char* text;
        int turnaround;
        int silence;
    };
    // The indexes stand for speed, data bits, parity and stop bits, in that order. The bit counts
    // include the start bit: 1200,O,8,2 has 1 + 8 + 1 + 2 = 12.
    const Row rows[] = {
        {{3, 0, 0, 0}, "9600,N,8,1", 2, 5},    // 10 bits
        {{3, 0, 1, 0}, "9600,E,8,1", 2, 5},    // 11 bits
        {{0, 1, 0, 0}, "1200,N,7,1", 9, 29},   // 9 bits
        {{0, 0, 2, 1}, "1200,O,8,2", 11, 37},  // 12 bits
        {{2, 0, 1, 1}, "4800,E,8,2", 4, 10},  {{4, 0, 0, 0}, "14400,N,8,1", 2, 4},
        {{8, 0, 0, 0}, "115200,N,8,1", 2, 2},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(settingsText(row.indexes), row.text);
        const CharacterTiming timing = characterTiming(lineSettings(row.indexes));
        EXPECT_EQ(timing.turnaroundDelay, row.turnaround) << row.text;
        EXPECT_EQ(timing.frameSilence, row.silence) << row.text;
    }
}

TEST(LineTiming, SpeedsBetweenColumnsUseTheLowerColumn) {
    LineSettings settings;
    // 2399 still takes the 1200 column: 32 lies between the 29 and 37 that 1200 baud gives for 9
    // and 12 bits. A speed above the last column stays in that column.
    settings.baud = 2399;
    EXPECT_EQ(characterTiming(settings).frameSilence, 32);
    settings.baud = 300000;
    EXPECT_EQ(characterTiming(settings).frameSilence, 2);
}

TEST(LineTiming, ReadIntervalTimeout) {
    // A configured value of 0 derives the time-out from the frame silence, as it stands for RTU
    // and ten times it for ASCII. A nonzero value is used unchanged in both framings.
    EXPECT_EQ(readIntervalTimeout(Framing::Rtu, 0, 5), 5);
    EXPECT_EQ(readIntervalTimeout(Framing::Ascii, 0, 5), 50);
    EXPECT_EQ(readIntervalTimeout(Framing::Rtu, 20, 5), 20);
    EXPECT_EQ(readIntervalTimeout(Framing::Ascii, 20, 5), 20);
}

TEST(LineTiming, IndexesOutsideTheirTablesAreInvalid) {
    // The first row holds the highest valid index of each table; each row after it breaks a single
    // index.
    EXPECT_TRUE(validIndexes({8, 1, 2, 1}));
    EXPECT_FALSE(validIndexes({9, 0, 0, 0}));
    EXPECT_FALSE(validIndexes({3, 2, 0, 0}));
    EXPECT_FALSE(validIndexes({3, 0, 3, 0}));
    EXPECT_FALSE(validIndexes({3, 0, 0, -1}));
}

}  // namespace
}  // namespace tessaline::modbus
