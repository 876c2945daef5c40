#pragma once
// The byte pipe under the Modbus master. A real serial port (termios on Linux, the Win32
// communications API on Windows) implements it, and so does the simulated device's
// in-process virtual port. Opening goes through openSerialPort(path), which hands paths
// with a registered scheme prefix (for example "sim:") to that scheme's opener and
// everything else to the system's port.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace tessaline {

// What the bytes of a read so far tell about its end (see ReadJudge).
struct ReadProgress {
    std::size_t whole = 0;     // a whole reply of this length has arrived; 0: not yet
    bool silenceEnds = false;  // the read interval time-out may end the read now
    // The first `discard` bytes are a whole frame that is not the awaited reply (a late
    // answer to an earlier request): the read drops them and goes on.
    std::size_t discard = 0;
};
// Looks at the bytes read so far; called after every chunk that arrives.
using ReadJudge = std::function<ReadProgress(const std::uint8_t* bytes, std::size_t count)>;

struct LineSettings {
    int baud = 9600;
    int dataBits = 8;   // 8 or 7
    char parity = 'N';  // 'N', 'E' or 'O'
    int stopBits = 1;   // 1 or 2
};

// Why a port does not open when another program holds it.
inline constexpr const char* kPortInUseText = "The port is in use by another program";

// Whether a serial port can take the settings.
inline bool validLineSettings(const LineSettings& s) {
    return s.baud > 0 && (s.dataBits == 7 || s.dataBits == 8) &&
           (s.parity == 'N' || s.parity == 'E' || s.parity == 'O') &&
           (s.stopBits == 1 || s.stopBits == 2);
}

// Threads: read() runs on the link's worker thread while applyLineSettings(),
// setReadTimeouts(), interruptRead() and lastError() may be called from the user-interface
// thread; a read keeps the time-outs it began with. write(), drain() and discardInput()
// are never called while a read is under way.
class SerialPort {
public:
    virtual ~SerialPort() = default;

    // Apply speed, data bits, parity and stop bits; false with lastError() on failure.
    virtual bool applyLineSettings(const LineSettings& settings) = 0;
    // Read time-outs in milliseconds: a read ends `intervalMs` after the last byte once at
    // least one byte came, or `totalMs` after it began when nothing (or too little) came.
    virtual bool setReadTimeouts(int intervalMs, int totalMs) = 0;
    // Write all bytes; returns the number written, or -1 with lastError().
    virtual long write(const std::uint8_t* data, std::size_t length) = 0;
    // Wait until the written bytes have left the transmitter.
    virtual void drain() = 0;
    // Whether the program must switch the line's direction itself (raise RTS while
    // sending, drop it after), and so wait a turnaround after each request. Ports whose
    // driver or adapter switches it start receiving as soon as the request has drained.
    virtual bool switchesDirectionByHand() const { return false; }
    // Read up to `maximum` bytes under the read time-outs; returns the count (0 when
    // nothing came in time), or -1 with lastError() (for example a vanished adapter).
    // With a `judge`, the read ends as soon as the judge finds a whole reply (the count is
    // then its length, and bytes read beyond it are dropped), drops the frames the judge
    // discards, and the interval time-out ends it only while the judge allows; the total
    // time-out always applies.
    virtual long read(std::uint8_t* buffer, std::size_t maximum, const ReadJudge& judge) = 0;
    // Drop whatever has been received and not yet read.
    virtual void discardInput() = 0;
    // Drop bytes as they come until none has come for `silenceMs`, or `limitMs` have passed,
    // then whatever is left: the rest of a late reply is gone before a retry. Runs on the
    // link's worker thread like read(), and interruptRead() ends it. A port that cannot
    // wait only drops what it has.
    virtual void awaitQuiet(int silenceMs, int limitMs) {
        (void)silenceMs;
        (void)limitMs;
        discardInput();
    }
    // A byte stream over the network rather than a serial line: it has no line settings
    // and no silence between frames, so the link ends every reply by its length.
    virtual bool isNetworkStream() const { return false; }
    // Make a read that is under way (on another thread) return soon with what it has.
    // The link calls it when a transaction is aborted or the port is being closed; a port
    // that cannot interrupt may ignore it, since its reads end by their time-outs anyway.
    virtual void interruptRead() {}
    // Whether the port, idle now, already reports a failure of its own (the line hung up,
    // the adapter is gone), so that every read and write of it would fail. Called on the
    // user-interface thread between transactions; a port that cannot tell says false.
    virtual bool reportsError() const { return false; }
    // The operating system's text for the last failure.
    virtual std::string lastError() const = 0;
};

using PortOpener =
    std::function<std::unique_ptr<SerialPort>(const std::string& path, std::string& error)>;

// Register an opener for paths that start with `prefix` (for example "sim:").
void registerPortScheme(const std::string& prefix, PortOpener opener);
void unregisterPortScheme(const std::string& prefix);

// True when `path` starts with a registered scheme prefix.
bool isPortSchemePath(const std::string& path);

// Open a port by path, exclusively; nullptr with `error` set when it cannot be opened.
std::unique_ptr<SerialPort> openSerialPort(const std::string& path, std::string& error);

}  // namespace tessaline
