// The simulated device's side of a request: a received frame is opened in the device's
// framing, parsed, served and answered, one frame after the other on one device, as its
// server does. Any bytes must give a frame that is ignored or a well-formed reply.
//
// Input: a choice byte (bits 0-1 the model, bit 2 a legacy QV7 device, bit 3 ASCII
// framing at power-up), then frames, each with its length in front.

#include "FuzzInput.h"
#include "sim/FrameText.h"
#include "sim/SimulatedDevice.h"

using namespace tessaline;
using namespace tessaline::sim;

namespace {

constexpr const char* kModels[] = {"T054-P-QD", "T054-A-QD", "T052-U", "T052-P"};

DeviceProfile profileFor(std::uint8_t choice) {
    DeviceProfile profile;
    profile.model = *parseModelName(kModels[choice & 0x03]);
    profile.qv7 = choice & 0x04;
    profile.framing = (choice & 0x08) ? Framing::Ascii : Framing::Rtu;
    return profile;
}

void serveFrame(SimulatedDevice& device, const Bytes& frame) {
    const CommSettings settings = device.activeSettings();
    frameText(settings.framing, frame);  // the server's log line of every request
    const std::optional<Bytes> adu = decodeFrame(settings.framing, frame);
    if (!adu) return;
    const std::optional<ModbusRequest> request = parseRequest(*adu);
    if (!request) return;
    const bool broadcast = request->address == 0 && isWrite(*request);
    if (request->address != settings.address && !broadcast) return;
    const DeviceReply reply = device.serve(*request);
    fuzz::require(reply.adu.size() >= 2 && reply.adu[0] == request->address);
    const Bytes out = encodeFrame(settings.framing, reply.adu);
    fuzz::require(decodeFrame(settings.framing, out) == reply.adu);
    device.adoptRegisterSettings();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput input(data, size);
    SimulatedDevice device(profileFor(input.byte()));
    while (!input.empty()) serveFrame(device, input.chunk());
    return 0;
}
