// The link through a Modbus TCP gateway that misbehaves: it refuses the connection, closes
// it while a reply is awaited or while the link is idle, answers with another transaction
// id, answers exception 11 for the device behind it, or never answers. Each gives a clear
// result or message without hanging, and the link works again afterwards.

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "link/LinkTexts.h"
#include "link/ModbusFrame.h"
#include "link/TModThread.h"

namespace tessaline {
namespace {

using modbus::Bytes;
using ::testing::HasSubstr;

// What the gateway does with a request.
struct Response {
    std::vector<Bytes> frames;  // sent in turn
    bool close = false;         // then closes the connection
};

// A Modbus TCP gateway on 127.0.0.1 that answers each request (the request's MBAP frame and
// its number from 0) as the test says, accepting connections one after another.
class ScriptedGateway {
public:
    using Script = std::function<Response(const Bytes& request, int index)>;

    // Binds to port 0 of the loopback address, so the system picks a free port and getsockname
    // reads back which one. The socket is already listening when the thread starts, so a client
    // may connect as soon as the constructor returns: its connection waits in the backlog until
    // serve() accepts it.
    explicit ScriptedGateway(Script script) : script_(std::move(script)) {
        listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        bind(listener_, reinterpret_cast<sockaddr*>(&address), size);
        ::listen(listener_, 4);
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    // The order matters: the flag makes every wait in readable() end, the join then waits for
    // serve() to leave, and only after that is the listener closed, so the thread never polls a
    // closed descriptor.
    ~ScriptedGateway() {
        stop_ = true;
        thread_.join();
        close(listener_);
    }
    int port() const { return port_; }
    int connections() const { return connections_; }

private:
    // Waits in slices of 20 ms so that a change of stop_ is noticed soon, even with a silent
    // client. A hang-up also counts as readable; recv then returns 0 and serve() drops that
    // client.
    bool readable(int fd) {
        pollfd p{fd, POLLIN, 0};
        while (!stop_)
            if (poll(&p, 1, 20) > 0) return true;
        return false;
    }
    // Serves one client at a time; the next connection is accepted only after the current one is
    // closed. The request index runs on across connections, so a script can tell a request after a
    // reconnect from the first one.
    void serve() {
        int index = 0;
        while (readable(listener_)) {
            const int client = accept(listener_, nullptr, nullptr);
            ++connections_;
            std::uint8_t buffer[300];
            ssize_t n = 0;
            bool open = true;
            // Each recv is taken as one whole request. The buffer is larger than the 260 bytes a
            // Modbus TCP frame can have.
            while (open && readable(client) && (n = recv(client, buffer, sizeof buffer, 0)) > 0) {
                const Response response = script_(Bytes(buffer, buffer + n), index++);
                // MSG_NOSIGNAL: if the client has already gone, send fails instead of raising
                // SIGPIPE, which would end the test process.
                for (const Bytes& frame : response.frames)
                    send(client, frame.data(), frame.size(), MSG_NOSIGNAL);
                open = !response.close;
            }
            close(client);
        }
    }

    Script script_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    // Written by the gateway's thread and read by the test through connections(), hence atomic.
    std::atomic<int> connections_{0};
    std::thread thread_;
};

constexpr std::uint8_t kUnit = 5;

// The first two bytes of the MBAP header, high byte first: 0x01 0x02 gives 258.
std::uint16_t transactionOf(const Bytes& request) {
    return static_cast<std::uint16_t>(request[0] << 8 | request[1]);
}

// The good answer to a read of one register: the value 0x1234.
Bytes goodReply(const Bytes& request, int transactionOffset = 0) {
    // Unit, function 3, byte count 2, then the data. The data goes out as 0x34 0x12 and
    // expectReadWorks() finds 0x12 0x34, as the link hands back the two bytes of a register
    // swapped.
    const Bytes binary{kUnit, 0x03, 0x02, 0x34, 0x12};
    // The cast wraps the sum to 16 bits: with offset -1, id 7 becomes 6 and id 0 becomes 65535.
    return modbus::frameRequest(
        binary, modbus::Framing::Tcp,
        static_cast<std::uint16_t>(transactionOf(request) + transactionOffset));
}

// 0x83 is function 3 with the exception bit 0x80 set; the code follows it.
Bytes exceptionReply(const Bytes& request, std::uint8_t code) {
    return modbus::frameRequest(Bytes{kUnit, 0x83, code}, modbus::Framing::Tcp,
                                transactionOf(request));
}

class GatewayFaultTest : public ::testing::Test {
protected:
    bool open(int port) {
        modbus::LinkSettings settings;
        settings.framing = modbus::Framing::Tcp;
        // The scripts count on this number: a read that gets no answer uses up two request
        // indexes.
        settings.tries = 2;
        settings.responseTimeout = 300;
        link.SetSystemErrorHandler(
            [this](const std::string& text, const std::string&) { messages.push_back(text); });
        return link.OpenNetwork({"127.0.0.1", port}, settings);
    }
    int read() {
        // Cleared first, so bytes left from an earlier read can't pass for a new answer.
        value = {};
        return modbus::resultNumber(link.ReadHoldingRegisters(value.data(), kUnit, 40, 2));
    }
    // A read through the gateway that must succeed.
    void expectReadWorks() {
        EXPECT_EQ(read(), 0) << link.TraceText();
        EXPECT_EQ(value[0], 0x12);
        EXPECT_EQ(value[1], 0x34);
    }

    TModThread link{nullptr, false, ComPortTable("/nonexistent-root")};
    std::array<std::uint8_t, 2> value{};
    std::vector<std::string> messages;
};

TEST_F(GatewayFaultTest, ARefusedConnectionSaysWhereAndWhy) {
    int port = 0;
    {
        // The gateway lives only in this block, to obtain a port on which nothing listens once its
        // destructor has closed the socket.
        ScriptedGateway closed([](const Bytes&, int) { return Response{}; });
        port = closed.port();
    }
    EXPECT_FALSE(open(port));
    EXPECT_THAT(link.LastOpenError(),
                HasSubstr("cannot connect to 127.0.0.1:" + std::to_string(port) + ": "));
    EXPECT_THAT(link.LastOpenError(), HasSubstr("refused"));
    EXPECT_EQ(read(), 1) << "no port: the transaction is refused, not hung";
}

TEST_F(GatewayFaultTest, ReplyWithAnotherTransactionIdIsNotTakenAsTheAnswer) {
    // The first request gets only a stale reply; the second a stale one and then its own.
    ScriptedGateway gateway([](const Bytes& request, int index) {
        Response response{{goodReply(request, -1)}};
        // Attempt two gets the stale frame first, so the read succeeds only if the link skips that
        // frame and goes on waiting for its own.
        if (index > 0) response.frames.push_back(goodReply(request));
        return response;
    });
    ASSERT_TRUE(open(gateway.port())) << link.LastOpenError();
    expectReadWorks();
    EXPECT_EQ(link.TryCount(), 2) << "the first attempt timed out";
}

TEST_F(GatewayFaultTest, ReplyForAnotherUnitIsNotTakenAsTheAnswer) {
    ScriptedGateway gateway([](const Bytes& request, int) {
        Bytes other = goodReply(request);
        // Byte 6 is the unit id: it follows the transaction, protocol and length fields of two
        // bytes each. The transaction id still matches, so only the unit tells the frames apart.
        other[6] = kUnit + 1;
        return Response{{other, goodReply(request)}};
    });
    ASSERT_TRUE(open(gateway.port())) << link.LastOpenError();
    expectReadWorks();
    EXPECT_EQ(link.TryCount(), 1);
}

TEST_F(GatewayFaultTest, GatewayExceptionsHaveTheirOwnText) {
    ScriptedGateway gateway([](const Bytes& request, int index) {
        // One index per read holds only because an exception is not retried; a retry would take
        // the next read's answer.
        return Response{{index == 0   ? exceptionReply(request, 0x0B)
                         : index == 1 ? exceptionReply(request, 0x0A)
                                      : goodReply(request)}};
    });
    ASSERT_TRUE(open(gateway.port())) << link.LastOpenError();
    EXPECT_EQ(read(), 2);
    EXPECT_EQ(modbus::failureNumber(link.LastResult()), 8);
    EXPECT_THAT(link.ResultText(), HasSubstr("11, gateway target device failed to respond"));
    EXPECT_EQ(link.TryCount(), 1) << "an exception is final";
    EXPECT_EQ(read(), 2);
    EXPECT_THAT(link.ResultText(), HasSubstr("10, gateway path unavailable"));
    expectReadWorks();
}

TEST_F(GatewayFaultTest, AGatewayThatNeverAnswersTimesOut) {
    ScriptedGateway gateway([](const Bytes& request, int index) {
        // Indexes 0 and 1 are the two tries of the first read; index 2 is the first request of the
        // next one.
        return index < 2 ? Response{} : Response{{goodReply(request)}};
    });
    ASSERT_TRUE(open(gateway.port())) << link.LastOpenError();
    EXPECT_EQ(read(), 2);
    EXPECT_EQ(modbus::failureNumber(link.LastResult()), 3);
    EXPECT_EQ(link.TryCount(), 2);
    expectReadWorks();
}

TEST_F(GatewayFaultTest, AConnectionClosedWhileAReplyIsAwaitedIsReportedOnceThenOpenedAgain) {
    ScriptedGateway gateway([](const Bytes& request, int index) {
        // A retry within the first read would have been answered at index 1, so the failing result
        // shows that a close ends the read, and the next read reconnects.
        return index == 0 ? Response{{}, true} : Response{{goodReply(request)}};
    });
    ASSERT_TRUE(open(gateway.port())) << link.LastOpenError();
    EXPECT_EQ(read(), 2);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_THAT(messages[0], HasSubstr("closed by 127.0.0.1:" + std::to_string(gateway.port())));
    EXPECT_EQ(link.PortText(), "127.0.0.1:" + std::to_string(gateway.port()));
    expectReadWorks();
    EXPECT_EQ(gateway.connections(), 2);
}

TEST_F(GatewayFaultTest, AConnectionClosedWhileIdleIsOpenedAgainUnnoticed) {
    ScriptedGateway gateway([](const Bytes& request, int) {
        return Response{{goodReply(request)}, true};
    });
    ASSERT_TRUE(open(gateway.port())) << link.LastOpenError();
    expectReadWorks();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the close arrives
    expectReadWorks();
    EXPECT_EQ(link.TryCount(), 1);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(gateway.connections(), 2);
}

TEST_F(GatewayFaultTest, UnitIdZeroIsNotSentOverModbusTcp) {
    // Declared before the gateway, so it is destroyed after the gateway's thread has ended.
    std::atomic<int> requests{0};
    ScriptedGateway gateway([&requests](const Bytes& request, int) {
        ++requests;
        return Response{{goodReply(request)}};
    });
    ASSERT_TRUE(open(gateway.port())) << link.LastOpenError();
    // Called directly because read() always uses kUnit. Unit 0 is the Modbus broadcast address,
    // which gets no reply.
    EXPECT_EQ(modbus::resultNumber(link.ReadHoldingRegisters(value.data(), 0, 40, 2)), 2);
    EXPECT_THAT(link.TraceText(), HasSubstr(modbus::kNoBroadcastOverTcp));
    // Checked before the working read below, which raises the count.
    EXPECT_EQ(requests, 0);
    expectReadWorks();
}

}  // namespace
}  // namespace tessaline
