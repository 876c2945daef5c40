/*
 * Turns line indexes into real settings and text, and looks up character timing from tables.
 * Indexes must pass validIndexes before they reach lineSettings or settingsText, which use them
 * directly as table positions. characterTiming takes real settings instead and clamps them to the
 * nearest row and column.
 */
#include "link/LineTiming.h"

#include "link/ModbusFrame.h"

namespace tessaline::modbus {
namespace {

constexpr int kSpeeds[kSpeedCount] = {1200, 2400, 4800, 9600, 14400, 19200, 38400, 57600, 115200};
constexpr char kParities[] = {'N', 'E', 'O'};

// Milliseconds by character length (9..12 bits) and speed column.
constexpr int kTurnaround[4][kSpeedCount] = {
    {9, 5, 3, 2, 2, 2, 2, 2, 2},
    {10, 5, 3, 2, 2, 2, 2, 2, 2},
    {11, 6, 3, 2, 2, 2, 2, 2, 2},
    {11, 6, 4, 2, 2, 2, 2, 2, 2},
};
constexpr int kFrameSilence[4][kSpeedCount] = {
    {29, 15, 8, 4, 3, 3, 2, 2, 2},
    {32, 16, 9, 5, 4, 3, 2, 2, 2},
    {35, 18, 9, 5, 4, 3, 2, 2, 2},
    {37, 19, 10, 6, 4, 3, 2, 2, 2},
};

// The column of the highest table speed not above `baud` (the lowest column below it).
int speedColumn(int baud) {
    // 12000 baud gives column 3 (9600), 300 baud stays in column 0, and speeds above 115200 use
    // the last column.
    int column = 0;
    while (column + 1 < kSpeedCount && baud >= kSpeeds[column + 1]) ++column;
    return column;
}

}  // namespace

int speedAt(int speedIndex) { return kSpeeds[speedIndex]; }

// Needs an exact match, unlike speedColumn. The -1 for an unknown speed fails validIndexes.
int speedIndexOf(int baud) {
    for (int i = 0; i < kSpeedCount; ++i)
        if (kSpeeds[i] == baud) return i;
    return -1;
}

bool validIndexes(const LineIndexes& indexes) {
    return indexes.speed >= 0 && indexes.speed < kSpeedCount && indexes.dataBits >= 0 &&
           indexes.dataBits <= 1 && indexes.parity >= 0 && indexes.parity <= 2 &&
           indexes.stopBits >= 0 && indexes.stopBits <= 1;
}

LineSettings lineSettings(const LineIndexes& indexes) {
    LineSettings settings;
    settings.baud = kSpeeds[indexes.speed];
    settings.dataBits = indexes.dataBits == 0 ? 8 : 7;
    settings.parity = kParities[indexes.parity];
    settings.stopBits = indexes.stopBits == 0 ? 1 : 2;
    return settings;
}

std::string settingsText(const LineIndexes& indexes) {
    const LineSettings s = lineSettings(indexes);
    // The parity is a single char appended as a letter, so the default indexes give "9600,N,8,1".
    return std::to_string(s.baud) + "," + s.parity + "," + std::to_string(s.dataBits) + "," +
           std::to_string(s.stopBits);
}

CharacterTiming characterTiming(const LineSettings& settings) {
    // Start bit, data bits, optional parity bit and stop bits. 8 data bits, no parity and 1 stop
    // bit make 10 bits, row 1; at 9600 baud that gives 2 ms turnaround and 5 ms silence.
    const int bits = 1 + settings.dataBits + (settings.parity == 'N' ? 0 : 1) + settings.stopBits;
    const int row = bits < 9 ? 0 : (bits > 12 ? 3 : bits - 9);
    const int column = speedColumn(settings.baud);
    return {kTurnaround[row][column], kFrameSilence[row][column]};
}

int readIntervalTimeout(Framing framing, int rtuTimeout, int frameSilence) {
    // A time-out other than zero overrides the default for every framing, not just RTU.
    if (rtuTimeout != 0) return rtuTimeout;
    return framingRow(framing).endsBySilence ? frameSilence : 50;
}

}  // namespace tessaline::modbus
