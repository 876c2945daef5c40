#include "link/Win32SerialPort.h"

#include <algorithm>

#include "ini/Win32Text.h"
#include "link/SystemPorts.h"

namespace tessaline {
namespace {

using ini::widen;

std::string systemText(DWORD error) { return ini::win32ErrorText(error); }

// "COM5" opens only COM1-9 by the short name; the device namespace takes every number.
std::string devicePath(const std::string& path) {
    if (path.rfind("\\\\", 0) == 0 || path.find_first_of("\\/:") != std::string::npos) return path;
    return "\\\\.\\" + path;
}

// Binary bytes without flow control, translation or error characters; DTR on.
void makeRaw(DCB& dcb) {
    dcb.fBinary = TRUE;
    dcb.fOutxCtsFlow = FALSE;
    dcb.fOutxDsrFlow = FALSE;
    dcb.fDtrControl = DTR_CONTROL_ENABLE;
    dcb.fDsrSensitivity = FALSE;
    dcb.fTXContinueOnXoff = TRUE;
    dcb.fOutX = FALSE;
    dcb.fInX = FALSE;
    dcb.fErrorChar = FALSE;
    dcb.fNull = FALSE;
    dcb.fAbortOnError = FALSE;
}

BYTE parityOf(char parity) {
    if (parity == 'E') return EVENPARITY;
    if (parity == 'O') return ODDPARITY;
    return NOPARITY;
}

HANDLE newEvent() { return CreateEventW(nullptr, TRUE, FALSE, nullptr); }

}  // namespace

std::unique_ptr<SerialPort> openSystemSerialPort(const std::string& path, std::string& error) {
    return Win32SerialPort::open(path, error);
}

std::unique_ptr<SerialPort> Win32SerialPort::open(const std::string& path, std::string& error) {
    // No sharing: a port is held by one program at a time.
    HANDLE port = CreateFileW(widen(devicePath(path)).c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                              nullptr, OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
    if (port == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        error = code == ERROR_ACCESS_DENIED || code == ERROR_SHARING_VIOLATION ? kPortInUseText
                                                                               : systemText(code);
        return nullptr;
    }
    DCB saved{};
    saved.DCBlength = sizeof saved;
    if (!GetCommState(port, &saved)) {
        const DWORD code = GetLastError();
        CloseHandle(port);
        error = code == ERROR_INVALID_HANDLE || code == ERROR_INVALID_FUNCTION ||
                        code == ERROR_NOT_SUPPORTED
                    ? "Not a serial port"
                    : systemText(code);
        return nullptr;
    }
    std::unique_ptr<Win32SerialPort> opened(new Win32SerialPort(port, saved));
    if (!opened->prepare(error)) return nullptr;
    return opened;
}

Win32SerialPort::Win32SerialPort(HANDLE port, const DCB& saved) : port_(port), saved_(saved) {}

bool Win32SerialPort::prepare(std::string& error) {
    readDone_ = newEvent();
    writeDone_ = newEvent();
    wake_ = newEvent();
    if (!readDone_ || !writeDone_ || !wake_) {
        error = systemText(GetLastError());
        return false;
    }
    SetupComm(port_, 4096, 4096);
    DCB dcb = saved_;
    makeRaw(dcb);
    // RTS while sending; a driver that cannot toggle RTS keeps it on.
    dcb.fRtsControl = RTS_CONTROL_TOGGLE;
    if (!SetCommState(port_, &dcb)) {
        dcb.fRtsControl = RTS_CONTROL_ENABLE;
        if (!SetCommState(port_, &dcb)) {
            error = systemText(GetLastError());
            return false;
        }
    }
    // A read returns what has arrived at once, or else the first bytes as soon as they
    // arrive; readChunk() times the wait itself.
    COMMTIMEOUTS timeouts{MAXDWORD, MAXDWORD, MAXDWORD - 1, 0, 0};
    if (!SetCommTimeouts(port_, &timeouts)) {
        error = systemText(GetLastError());
        return false;
    }
    PurgeComm(port_, PURGE_RXCLEAR | PURGE_TXCLEAR);
    return true;
}

Win32SerialPort::~Win32SerialPort() {
    PurgeComm(port_, PURGE_RXABORT | PURGE_TXABORT | PURGE_RXCLEAR | PURGE_TXCLEAR);
    SetCommState(port_, &saved_);
    CloseHandle(port_);
    for (HANDLE event : {readDone_, writeDone_, wake_})
        if (event) CloseHandle(event);
}

bool Win32SerialPort::fail(DWORD error) {
    setError(systemText(error));
    return false;
}

long Win32SerialPort::readFailure(DWORD error) {
    fail(error);
    return kFailed;
}

bool Win32SerialPort::applyLineSettings(const LineSettings& settings) {
    if (!validLineSettings(settings)) return fail(ERROR_INVALID_PARAMETER);
    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    if (!GetCommState(port_, &dcb)) return fail(GetLastError());
    makeRaw(dcb);
    dcb.BaudRate = static_cast<DWORD>(settings.baud);
    dcb.ByteSize = static_cast<BYTE>(settings.dataBits);
    dcb.Parity = parityOf(settings.parity);
    dcb.fParity = settings.parity != 'N';
    dcb.StopBits = settings.stopBits == 2 ? TWOSTOPBITS : ONESTOPBIT;
    if (!SetCommState(port_, &dcb)) return fail(GetLastError());
    return true;
}

long Win32SerialPort::write(const std::uint8_t* data, std::size_t length) {
    std::size_t done = 0;
    while (done < length) {
        OVERLAPPED overlapped{};
        overlapped.hEvent = writeDone_;
        ResetEvent(writeDone_);
        DWORD written = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(length - done, 65536));
        if (!WriteFile(port_, data + done, chunk, nullptr, &overlapped) &&
            GetLastError() != ERROR_IO_PENDING) {
            fail(GetLastError());
            return -1;
        }
        if (!GetOverlappedResult(port_, &overlapped, &written, TRUE)) {
            fail(GetLastError());
            return -1;
        }
        done += written;
    }
    return static_cast<long>(done);
}

// Returns once the driver has sent everything written.
void Win32SerialPort::drain() { FlushFileBuffers(port_); }

void Win32SerialPort::discardInput() { PurgeComm(port_, PURGE_RXCLEAR); }

// A removed adapter's handle no longer answers for its line.
bool Win32SerialPort::reportsError() const {
    DWORD errors = 0;
    COMSTAT status{};
    return !ClearCommError(port_, &errors, &status);
}

void Win32SerialPort::interruptRead() { SetEvent(wake_); }

void Win32SerialPort::beginRead() { ResetEvent(wake_); }

// One overlapped read of up to `size` bytes, given up after `waitMs`.
long Win32SerialPort::readBytes(std::uint8_t* buffer, DWORD size, DWORD waitMs, DWORD& woken) {
    OVERLAPPED overlapped{};
    overlapped.hEvent = readDone_;
    ResetEvent(readDone_);
    if (!ReadFile(port_, buffer, size, nullptr, &overlapped) && GetLastError() != ERROR_IO_PENDING)
        return readFailure(GetLastError());
    const HANDLE events[2] = {readDone_, wake_};
    woken = WaitForMultipleObjects(2, events, FALSE, waitMs);
    if (woken != WAIT_OBJECT_0) CancelIoEx(port_, &overlapped);
    DWORD got = 0;
    if (!GetOverlappedResult(port_, &overlapped, &got, TRUE)) {
        const DWORD code = GetLastError();
        if (code != ERROR_OPERATION_ABORTED) return readFailure(code);
    }
    return static_cast<long>(got);
}

// The wait is for one byte (a driver may otherwise hold the read until the buffer is
// full); what has arrived behind it is then taken at once.
long Win32SerialPort::readChunk(std::uint8_t* buffer, std::size_t maximum, int wait) {
    DWORD woken = WAIT_TIMEOUT;
    const long first = readBytes(buffer, 1, static_cast<DWORD>(std::max(wait, 1)), woken);
    if (first < 0) return first;
    COMSTAT status{};
    DWORD errors = 0;
    if (first == 0) {
        if (woken == WAIT_OBJECT_0 + 1) return kInterrupted;
        // A read that ends with no byte on a port that no longer answers a status query:
        // the adapter is gone, as a readable POSIX port that gives no byte.
        if (woken == WAIT_OBJECT_0 && !ClearCommError(port_, &errors, &status))
            return readFailure(GetLastError());
        return kTimedOut;
    }
    if (!ClearCommError(port_, &errors, &status) || status.cbInQue == 0 || maximum < 2) return 1;
    const DWORD more =
        static_cast<DWORD>(std::min<std::size_t>({maximum - 1, status.cbInQue, 65536}));
    const long rest = readBytes(buffer + 1, more, 1000, woken);  // they are there
    return rest < 0 ? rest : 1 + rest;
}

}  // namespace tessaline
