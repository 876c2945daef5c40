// The link against a Modbus TCP server written by others (pymodbus), in Modbus TCP and in
// RTU frames over TCP: the master's network framing is checked by a peer it shares no code
// with. Skipped when the system's Python has no pymodbus (Debian: python3-pymodbus).

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "link/TModThread.h"

namespace tessaline {
namespace {

constexpr const char* kPython = "/usr/bin/python3";

bool havePymodbus() {
    return std::system((std::string(kPython) + " -c 'import pymodbus' 2>/dev/null").c_str()) == 0;
}

// A port that nothing listens on just now.
int freePort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    bind(fd, reinterpret_cast<sockaddr*>(&address), size);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    close(fd);
    return ntohs(address.sin_port);
}

// The pymodbus server as a child process, stopped when the test ends.
class PymodbusServer {
public:
    PymodbusServer(int port, const char* framing) {
        int out[2];
        if (pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], STDOUT_FILENO);
            [[maybe_unused]] FILE* quiet = freopen("/dev/null", "w", stderr);
            execl(kPython, kPython, TESSALINE_PYMODBUS_SERVER, std::to_string(port).c_str(),
                  framing, static_cast<char*>(nullptr));
            _exit(127);
        }
        close(out[1]);
        FILE* lines = fdopen(out[0], "r");
        char line[64] = {};
        ready_ = lines && std::fgets(line, sizeof line, lines) && std::string(line) == "ready\n";
        if (lines) std::fclose(lines);
    }
    ~PymodbusServer() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    bool ready() const { return ready_; }

private:
    pid_t pid_ = -1;
    bool ready_ = false;
};

class PymodbusPeerTest : public ::testing::TestWithParam<modbus::Framing> {};

TEST_P(PymodbusPeerTest, ReadsAndWritesRegisters) {
    if (!havePymodbus()) GTEST_SKIP() << "pymodbus is not installed for " << kPython;
    const int port = freePort();
    PymodbusServer server(port, GetParam() == modbus::Framing::Tcp ? "tcp" : "rtu");
    ASSERT_TRUE(server.ready()) << "the pymodbus server did not start";

    TModThread link(nullptr, false, ComPortTable("/nonexistent-root"));
    modbus::LinkSettings settings;
    settings.framing = GetParam();
    settings.tries = 1;
    ASSERT_TRUE(link.OpenNetwork({"127.0.0.1", port}, settings)) << link.LastOpenError();

    std::uint8_t value[4] = {};
    ASSERT_EQ(modbus::resultNumber(link.ReadHoldingRegisters(value, 1, 2, 4)), 0)
        << link.TraceText();
    // Registers 2 and 3 hold 1002 and 1003; the link keeps values least significant first.
    EXPECT_EQ(value[0] | value[1] << 8 | value[2] << 16 | value[3] << 24, 1002 << 16 | 1003);

    const std::uint8_t written[2] = {0x34, 0x12};
    ASSERT_EQ(modbus::resultNumber(link.WriteMultipleRegisters(written, 1, 10, 2)), 0)
        << link.TraceText();
    std::uint8_t back[2] = {};
    ASSERT_EQ(modbus::resultNumber(link.ReadHoldingRegisters(back, 1, 10, 2)), 0)
        << link.TraceText();
    EXPECT_EQ(back[0], 0x34);
    EXPECT_EQ(back[1], 0x12);
}

INSTANTIATE_TEST_SUITE_P(Framings, PymodbusPeerTest,
                         ::testing::Values(modbus::Framing::Tcp, modbus::Framing::Rtu),
                         [](const auto& info) {
                             return std::string(modbus::framingName(info.param));
                         });

}  // namespace
}  // namespace tessaline
