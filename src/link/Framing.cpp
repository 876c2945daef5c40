#include "link/Framing.h"

#include "link/FramingRows.h"

namespace tessaline::modbus {

namespace {

// Address, function, data and checksum as bytes.
std::size_t rtuLength(std::size_t binary) { return binary + 2; }
// ':' + two hex digits per byte of the frame and its LRC + CR LF.
std::size_t asciiLength(std::size_t binary) { return 2 * (binary + 1) + 3; }
// The MBAP header before the unit id (transaction id, protocol, length), then the unit id,
// function and data; no checksum.
std::size_t mbapLength(std::size_t binary) { return binary + 6; }

const FramingRow kRows[] = {
    {Framing::Ascii, "ASCII", asciiFrame, openAscii, 1, asciiLength, asciiProgress, false,
     dumpAscii},
    {Framing::Rtu, "RTU", rtuFrame, openRtu, 2, rtuLength, rtuProgress, true, dumpRtu},
    {Framing::Tcp, "TCP", mbapFrame, openMbap, 0, mbapLength, mbapProgress, false, dumpRtu},
};

}  // namespace

const FramingRow& framingRow(Framing framing) { return kRows[static_cast<int>(framing)]; }

}  // namespace tessaline::modbus
