/*
 * Runs the device's end of a line on a thread of its own: it cuts incoming bytes into request
 * frames, hands each to the stations that accept it, and sends replies with emulated timing and
 * planned faults. The loop in run() receives a frame and passes it to handle(), then serve(),
 * answer() and transmit() follow for each accepting station. Bytes behind a frame's end stay in
 * pending_ for the next receive. The station that last took an addressed request decides the
 * framing of the next one. Stopping sets a flag and wakes both the line and the reply timer.
 */
#include "sim/DeviceServer.h"

#include "sim/FrameText.h"
#include "sim/LineTiming.h"
#include "sim/MbapCodec.h"
#include "sim/RequestFraming.h"

namespace tessaline::sim {

namespace {

using Clock = std::chrono::steady_clock;

// An ASCII frame is at most 513 characters; anything longer is noise.
constexpr std::size_t kLongestAsciiFrame = 513;
// Longest single wait on a quiet line, and so about the longest that the loop keeps listening with
// settings that have changed meanwhile.
constexpr auto kIdlePoll = std::chrono::milliseconds(500);
// How long a request that has begun may pause before the device gives up on its rest.
constexpr auto kPartialRequestWait = std::chrono::milliseconds(100);

// Another slave's address for a misaddressed reply, never the broadcast address 0.
std::uint8_t otherAddress(std::uint8_t address) {
    // The next address, wrapping at the top: 1 gives 2, and 247 gives 247 % 247 + 1 = 1.
    return static_cast<std::uint8_t>(address % 247 + 1);
}

}  // namespace

DeviceServer::DeviceServer(DeviceLine& line, SimulatedDevice device, ServerOptions options)
    : DeviceServer(line, {BusStation{std::move(device), options.faults}}, std::move(options)) {}

DeviceServer::DeviceServer(DeviceLine& line, std::vector<BusStation> stations,
                           ServerOptions options)
    : line_(line), options_(std::move(options)) {
    for (BusStation& station : stations)
        stations_.push_back({std::move(station.device), FaultInjector(station.faults)});
    // The line starts with the first station's settings. The list must not be empty, or at()
    // throws std::out_of_range.
    line_.setDeviceSettings(stations_.at(0).device.activeSettings().line);
}

DeviceServer::~DeviceServer() { stop(); }

void DeviceServer::start() {
    // A second call while the thread exists does nothing. A server runs once: stop() leaves
    // stopping_ set and the line interrupted.
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
}

void DeviceServer::stop() {
    {
        // The flag changes under the mutex that sleepUntil() waits with; otherwise the
        // notification could fall between its test of the flag and its wait, and be missed.
        std::lock_guard lock(stopMutex_);
        stopping_ = true;
    }
    stopSignal_.notify_all();
    // A thread waiting for bytes does not see the signal; this makes its receive() return false.
    // Both wake-ups must come before the join.
    line_.interrupt();
    if (thread_.joinable()) thread_.join();
}

void DeviceServer::note(const std::string& text) const {
    if (options_.log) options_.log(text);
}

void DeviceServer::ignore(const std::string& why) {
    counters_.countIgnored();
    note("ignored: " + why);
}

CommSettings DeviceServer::listeningSettings() {
    // The result is a copy, so one frame is received and decoded under the same settings even if
    // the device changes them in between.
    std::lock_guard lock(deviceMutex_);
    return stations_[listening_].device.activeSettings();
}

void DeviceServer::run() {
    while (!stopping_) {
        const CommSettings settings = listeningSettings();
        std::optional<Frame> frame = receiveFrame(settings);
        // No frame at all means that the line was interrupted and ends the loop; an empty frame
        // only means that nothing came, and the settings are read again.
        if (!frame) break;
        if (!frame->bytes.empty()) handle(*frame, settings);
    }
}

std::optional<DeviceServer::Frame> DeviceServer::receiveFrame(const CommSettings& settings) {
    if (options_.mbap) return receiveMbap();
    return settings.framing == Framing::Rtu ? receiveRtu(settings.line) : receiveAscii();
}

// A Modbus TCP frame ends on the length its header gives. A frame that stops short of it
// for a whole idle poll is dropped.
std::optional<DeviceServer::Frame> DeviceServer::receiveMbap() {
    Frame frame;
    frame.first = frame.last = Clock::now();
    for (;;) {
        // What is left in pending_ is tried before any waiting, so two requests that arrive
        // together are served one after the other.
        const std::optional<std::size_t> length = mbapFrameLength(pending_);
        if (length && pending_.size() >= *length) {
            const auto end = pending_.begin() + static_cast<long>(*length);
            frame.bytes.assign(pending_.begin(), end);
            pending_.erase(pending_.begin(), end);
            return frame;
        }
        const std::size_t had = pending_.size();
        if (!line_.receive(pending_, Clock::now() + kIdlePoll)) return std::nullopt;
        if (pending_.size() == had) {
            pending_.clear();
            return frame;  // let the caller look at the settings
        }
        frame.last = Clock::now();
        // The frame's time starts with its first bytes, not with the wait for them. For bytes left
        // over from an earlier read it is the time of entry.
        if (had == 0) frame.first = frame.last;
    }
}

std::optional<Bytes> DeviceServer::decode(const Frame& frame, const CommSettings& settings) const {
    if (!options_.mbap) return decodeFrame(settings.framing, frame.bytes);
    std::optional<MbapFrame> mbap = decodeMbap(frame.bytes);
    if (!mbap) return std::nullopt;
    return std::move(mbap->adu);
}

// A Modbus TCP reply carries the request's transaction id, and no checksum to break.
Bytes DeviceServer::encode(const Frame& request, const CommSettings& settings, const Bytes& adu,
                           bool breakChecksum) const {
    if (!options_.mbap) return encodeFrame(settings.framing, adu, breakChecksum);
    // The result is used unchecked because handle() goes on only with frames that whyIgnored() has
    // already decoded.
    return encodeMbap(decodeMbap(request.bytes)->transaction, adu);
}

std::string DeviceServer::text(const CommSettings& settings, const Bytes& frame) const {
    return frameText(options_.mbap ? Framing::Rtu : settings.framing, frame);
}

// An RTU frame ends as soon as a request of a known function has all its bytes with a
// good CRC (bytes after it start the next frame), or else with 3.5 characters of silence;
// a request that lacks bytes waits longer for them, so a pause does not cut it. An empty
// frame comes back now and then while the line is idle, so that changed settings are
// picked up.
std::optional<DeviceServer::Frame> DeviceServer::receiveRtu(const LineSettings& line) {
    Frame frame;
    // Takes the bytes left behind the previous frame and empties pending_ in one step; the line is
    // waited for only if there were none.
    frame.bytes.swap(pending_);
    if (frame.bytes.empty() && !line_.receive(frame.bytes, Clock::now() + kIdlePoll))
        return std::nullopt;
    frame.first = frame.last = Clock::now();
    const auto silence = frameSilence(line);
    while (!frame.bytes.empty()) {
        if (holdsWholeRtuRequest(frame.bytes)) {
            const auto end =
                frame.bytes.begin() + static_cast<long>(*rtuRequestLength(frame.bytes));
            // The surplus must be saved before the next line cuts it off.
            pending_.assign(end, frame.bytes.end());
            frame.bytes.erase(end, frame.bytes.end());
            break;
        }
        const std::optional<std::size_t> length = rtuRequestLength(frame.bytes);
        const bool partial = length && frame.bytes.size() < *length;
        // With 5 bytes of a request known to need 8, the wait is the silence plus 100 ms; with an
        // unknown length, or all bytes there but a bad CRC, it is the silence alone.
        const auto gap = partial ? silence + kPartialRequestWait : silence;
        const std::size_t had = frame.bytes.size();
        // The deadline counts from the last arrival, so going round the loop without new bytes
        // does not lengthen the wait.
        if (!line_.receive(frame.bytes, frame.last + gap)) return std::nullopt;
        if (frame.bytes.size() > had) {
            frame.last = Clock::now();
        } else if (Clock::now() >= frame.last + gap) {
            break;
        }
    }
    return frame;
}

// An ASCII frame runs from ':' to CR LF; a ':' starts the frame afresh.
std::optional<DeviceServer::Frame> DeviceServer::receiveAscii() {
    Frame frame;
    frame.first = frame.last = Clock::now();
    for (;;) {
        for (std::size_t i = 0; i < pending_.size(); ++i) {
            const std::uint8_t c = pending_[i];
            if (c == ':') {
                // Whatever was collected before is dropped, so a request that was broken off and
                // sent again is read from its new start.
                frame.bytes.clear();
                frame.first = frame.last;
            } else if (frame.bytes.empty()) {
                continue;  // noise between frames
            }
            frame.bytes.push_back(c);
            if (c == '\n' && frame.bytes.size() >= 2 &&
                frame.bytes[frame.bytes.size() - 2] == '\r') {
                // Only the bytes up to and including the LF go; the rest may hold the next
                // request.
                pending_.erase(pending_.begin(), pending_.begin() + static_cast<long>(i) + 1);
                return frame;
            }
            // Once cleared, the rest of an overlong frame is skipped as noise until the next ':'.
            if (frame.bytes.size() > kLongestAsciiFrame) frame.bytes.clear();
        }
        // Every byte has been looked at by now, and an unfinished frame lives on in frame.bytes.
        pending_.clear();
        const bool idle = frame.bytes.empty();
        if (!line_.receive(pending_, Clock::now() + kIdlePoll)) return std::nullopt;
        // A frame that has begun is not given up here: it waits through further polls for its end.
        if (pending_.empty() && idle) return frame;  // let the caller look at the settings
        frame.last = Clock::now();
        if (idle) frame.first = frame.last;
    }
}

// Returns nullptr and fills `request` if the frame can be offered to the stations; otherwise
// returns the reason and leaves `request` untouched.
const char* DeviceServer::whyIgnored(const Frame& frame, const CommSettings& settings,
                                     ModbusRequest& request) const {
    if (!masterAgreesWithAny()) return "the master's line settings differ";
    const std::optional<Bytes> adu = decode(frame, settings);
    if (!adu) return "bad frame or checksum";
    const std::optional<ModbusRequest> parsed = parseRequest(*adu);
    if (!parsed) return "too short";
    request = *parsed;
    return nullptr;
}

bool DeviceServer::masterAgreesWithAny() const {
    std::lock_guard lock(deviceMutex_);
    for (const Station& station : stations_)
        if (line_.masterAgrees(station.device.activeSettings().line)) return true;
    return false;
}

// Called with deviceMutex_ held. The order of the tests decides which reason is noted when several
// apply.
const char* DeviceServer::whyStationIgnores(const Station& station,
                                            const ModbusRequest& request) const {
    const CommSettings& settings = station.device.activeSettings();
    if (!line_.masterAgrees(settings.line)) return "the master's line settings differ";
    if (!settings.enabled) return "Modbus is switched off";
    if (Clock::now() < station.deafUntil) return "restarting";
    // Address 0 is a broadcast for writes only; a read sent to it ends as "another address".
    const bool broadcast = request.address == 0 && isWrite(request);
    if (request.address != settings.address && !broadcast) return "another address";
    // serve() has not counted this request yet, so after 4 transactions the question is about
    // number 5.
    if (station.faults.silentAt(station.transactions + 1)) return "stopped answering";
    return nullptr;
}

// An empty reply means that no fault applies and the device must serve the request. A filled one
// replaces the device's answer, and the device never sees the request.
DeviceReply DeviceServer::registerFault(Station& station, const ModbusRequest& request) {
    const bool write = isWrite(request);
    if (station.faults.keepsOldValue(write, request.start)) {
        note("write acknowledged but not kept on purpose");
        return {writeReply(request), false};
    }
    if (station.faults.refusesRead(write, request.start, request.count)) {
        note("read-back refused on purpose");
        return {exceptionReply(request.address, request.function, kIllegalDataAddress), false};
    }
    return {};
}

// The request goes to every station of its address (all of them for a broadcast); a frame
// that no station takes is ignored with the first station's reason.
void DeviceServer::handle(const Frame& frame, const CommSettings& settings) {
    note("request " + text(settings, frame.bytes));
    ModbusRequest request;
    if (const char* why = whyIgnored(frame, settings, request)) return ignore(why);
    const char* firstWhy = nullptr;
    bool served = false;
    for (Station& station : stations_) {
        const char* why = nullptr;
        {
            // The lock ends before serve(), which takes deviceMutex_ itself and may wait a long
            // time while sending.
            std::lock_guard lock(deviceMutex_);
            why = whyStationIgnores(station, request);
        }
        if (why) {
            // "another address" gives way to a later station's reason: with stations 1 and 2, of
            // which 2 is switched off, a request to 2 is noted as "Modbus is switched off".
            if (!firstWhy || std::string(firstWhy) == "another address") firstWhy = why;
            continue;
        }
        serve(station, frame, request);
        served = true;
    }
    if (!served) ignore(firstWhy ? firstWhy : "another address");
}

void DeviceServer::serve(Station& station, const Frame& frame, const ModbusRequest& request) {
    // Copied before the request is served: a request that changes the settings is still answered
    // under the old ones.
    const CommSettings settings =
        withStation(station, [](SimulatedDevice& d) { return d.activeSettings(); });
    ++station.transactions;
    if (station.faults.otherMasterWritesBefore(isWrite(request), request.start)) {
        note("another master writes a register on purpose");
        const std::uint16_t value = station.faults.plan().otherMasterValue;
        // A write of one register by function 16, high byte first: 0x1234 goes as 0x12, 0x34. It
        // is served before the real request, which therefore meets the new value, and its reply is
        // dropped.
        ModbusRequest other{
            settings.address,
            16,
            static_cast<std::uint16_t>(station.faults.plan().otherMasterWriteAt),
            1,
            {static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)},
            0};
        withStation(station, [&](SimulatedDevice& d) { return d.serve(other); });
    }
    DeviceReply reply = registerFault(station, request);
    if (reply.adu.empty()) {
        reply = withStation(station, [&](SimulatedDevice& d) { return d.serve(request); });
    }
    station.faults.noteServed(isWrite(request));
    counters_.countServed(request.function, request.start);
    // New settings take effect only after the request is served; `now` is what the line uses once
    // the reply is out.
    const LineSettings now = withStation(station, [&](SimulatedDevice& d) {
        d.adoptRegisterSettings();
        return d.activeSettings().line;
    });
    if (station.faults.loseRecordReply(request.function, request.start)) {
        note("record reply lost on purpose");
    } else if (request.address != 0) {
        answer(station, frame, settings, reply.adu, now);
    }
    // A broadcast is for no single station, so it leaves the choice of framing as it was.
    if (request.address != 0) {
        std::lock_guard lock(deviceMutex_);
        listening_ = static_cast<std::size_t>(&station - stations_.data());
    }
    // Needed even though a complete reply switches the line by itself: a lost reply or a broadcast
    // never gets to transmit().
    line_.setDeviceSettings(now);
    if (reply.restart) {
        // The deaf time starts after the reply has been sent, so the reply's own duration does not
        // use it up.
        station.deafUntil = Clock::now() + options_.restartSilence;
        note("restarting");
    }
}

void DeviceServer::answer(Station& station, const Frame& frame, const CommSettings& settings,
                          const Bytes& reply, const LineSettings& after) {
    const Faults faults = station.faults.faultsFor(station.transactions);
    if (faults.lost) return note("reply lost on purpose");
    Bytes adu = reply;
    // The address and the extra bytes are changed before encoding, so the checksum fits the
    // altered frame and only the intended fault shows.
    if (faults.otherAddress) adu[0] = otherAddress(adu[0]);
    if (faults.extraBytes) adu.insert(adu.end(), options_.faults.extraByteCount, 0x00);
    const Bytes out = encode(frame, settings, adu, faults.corrupt);

    // A given turnaround wins, even 0. Otherwise it is the frame silence with wire-time emulation
    // and nothing without.
    const auto turnaround = options_.turnaround.value_or(
        options_.wireTime ? frameSilence(settings.line) : std::chrono::microseconds(0));
    DeviceLine::TimePoint requestEnd = frame.last;
    if (options_.wireTime) {
        // The bytes may arrive faster than a real line would carry them. At 1 ms a character, an
        // 8-byte request that arrived at once still ends 8 ms after its start.
        requestEnd =
            std::max(requestEnd, frame.first + wireTime(settings.line, frame.bytes.size()));
    }
    DeviceLine::TimePoint when = requestEnd + turnaround;
    if (faults.late) when += options_.faults.lateBy;
    const auto splitBy = faults.split ? options_.faults.splitBy : std::chrono::milliseconds(0);
    transmit(out, when, settings.line, after, splitBy);
    counters_.countReply();
    note("reply   " + text(settings, out));
}

// Each character reaches the master when the line has carried it (at once without
// wire-time emulation) and, behind an emulated adapter, when its latency timer runs out. A
// split reply's second half comes `splitBy` later (a device that stalls mid-reply).
void DeviceServer::transmit(const Bytes& frame, DeviceLine::TimePoint when,
                            const LineSettings& line, const LineSettings& after,
                            std::chrono::milliseconds splitBy) {
    std::vector<DeviceLine::TimePoint> arrivals(frame.size(), when);
    if (options_.wireTime) {
        // A character counts as arrived when it has been carried whole: at 1 ms each, the third
        // one arrives at `when` + 3 ms.
        const auto character = characterTime(line);
        for (std::size_t i = 0; i < frame.size(); ++i)
            arrivals[i] = when + character * static_cast<long>(i + 1);
    }
    std::vector<DeviceLine::TimePoint> delivered =
        deliveryTimes(arrivals, options_.adapter, epoch_);
    // The pause is added behind the adapter, so it is not rounded to the timer's ticks. Of 7
    // bytes, 3 go on time and 4 late.
    for (std::size_t i = frame.size() / 2; i < frame.size(); ++i) delivered[i] += splitBy;
    for (std::size_t i = 0; i < frame.size();) {
        // Characters due at the same moment go out in one send.
        std::size_t end = i + 1;
        while (end < frame.size() && delivered[end] == delivered[i]) ++end;
        // When the server is stopping, the rest of the reply is dropped.
        if (!sleepUntil(delivered[i])) return;
        if (end == frame.size()) {
            // Only the last group brings the new settings; a switch any sooner would put the rest
            // of the reply under the wrong ones.
            line_.sendThenSwitch(&frame[i], end - i, after);
        } else {
            line_.send(&frame[i], end - i);
        }
        i = end;
    }
}

// True once the time has come, at once if it is already past; false if the server is stopping.
bool DeviceServer::sleepUntil(DeviceLine::TimePoint when) {
    std::unique_lock lock(stopMutex_);
    return !stopSignal_.wait_until(lock, when, [this] { return stopping_.load(); });
}

}  // namespace tessaline::sim
