#pragma once
// Everything the link runs with, as one value: the line (speed, data bits, parity, stop
// bits), the framing, the tries and the two time-outs, QV7 mode and how a reply ends. The
// link thread applies it and reports it, the port setup dialog shows and applies it, the
// command line builds it from its options; a search saves it and puts it back. The port
// and the slave address are not part of it: they say where the link goes, not how.

#include "link/Framing.h"
#include "link/LineTiming.h"

namespace tessaline::modbus {

struct LinkSettings {
    LineIndexes line;
    Framing framing = Framing::Rtu;
    int tries = 3;              // 1..10
    int responseTimeout = 500;  // ms
    int rtuTimeout = 0;         // ms; 0: the framing's own silence
    bool qv7 = false;
    // End a reply as soon as it is complete rather than when the line falls silent.
    bool endOnLength = false;

    bool operator==(const LinkSettings&) const = default;
};

}  // namespace tessaline::modbus
