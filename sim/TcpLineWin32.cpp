// The simulated device's TCP server is a Linux program: on Windows the device serves only
// its in-process virtual line ("sim:NAME").
#include "sim/TcpLine.h"

namespace tessaline::sim {

std::unique_ptr<TcpLine> TcpLine::listen(const std::string& /*address*/, int /*port*/,
                                         std::string& error) {
    error = "The simulated device serves no TCP connections on this system";
    return nullptr;
}

TcpLine::~TcpLine() = default;

bool TcpLine::receive(Bytes& /*into*/, TimePoint /*deadline*/) { return false; }

void TcpLine::send(const std::uint8_t* /*data*/, std::size_t /*length*/) {}

void TcpLine::interrupt() {}

void TcpLine::dropClient() {}

}  // namespace tessaline::sim
