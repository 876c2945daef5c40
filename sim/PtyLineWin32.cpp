// Windows has no pseudo-terminals: there the simulated device serves only its in-process
// virtual line ("sim:NAME").
#include "sim/PtyLine.h"

namespace tessaline::sim {

std::unique_ptr<PtyLine> PtyLine::open(const LineSettings& /*device*/, std::string& error) {
    error = "Pseudo-terminals are not available on this system";
    return nullptr;
}

PtyLine::~PtyLine() = default;

bool PtyLine::receive(Bytes& /*into*/, TimePoint /*deadline*/) { return false; }

void PtyLine::send(const std::uint8_t* /*data*/, std::size_t /*length*/) {}

bool PtyLine::masterAgrees(const LineSettings& /*device*/) const { return false; }

void PtyLine::interrupt() {}

bool PtyLine::waitWritable() { return false; }

}  // namespace tessaline::sim
