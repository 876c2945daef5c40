#pragma once
// The four line settings as indexes into their tables, their text ("9600,N,8,1"), and the
// character timing that follows from them: the turnaround delay (about one character
// time) and the RTU frame silence (about three and a half character times).

#include <string>

#include "link/Framing.h"
#include "link/SerialPort.h"

namespace tessaline::modbus {

struct LineIndexes {
    int speed = 3;     // 1200, 2400, 4800, 9600, 14400, 19200, 38400, 57600, 115200
    int dataBits = 0;  // 8, 7
    int parity = 0;    // N, E, O
    int stopBits = 0;  // 1, 2

    bool operator==(const LineIndexes&) const = default;
};

constexpr int kSpeedCount = 9;

int speedAt(int speedIndex);
// The index of a speed in the table, or -1.
int speedIndexOf(int baud);
bool validIndexes(const LineIndexes& indexes);

LineSettings lineSettings(const LineIndexes& indexes);
std::string settingsText(const LineIndexes& indexes);

struct CharacterTiming {
    int turnaroundDelay = 2;  // ms
    int frameSilence = 5;     // ms
};
CharacterTiming characterTiming(const LineSettings& settings);

// The read interval time-out: the RTU time-out when it is set, otherwise the frame
// silence for RTU and 50 ms for ASCII (whose frames end by silence too, not by CR LF).
int readIntervalTimeout(Framing framing, int rtuTimeout, int frameSilence);

}  // namespace tessaline::modbus
