#pragma once
// Who may use the page's server. The server listens on the loopback address only, yet any
// program of the PC, and any web site the user's browser visits, can send requests to it.
// So every request must carry the session's random token (in the address of the first
// visit, then in a cookie), name the server itself in its Host header (a foreign name is a
// DNS-rebinding attempt) and, when it has an Origin header, come from the server's own page
// (another site's page may not post to it). One browser controls the device at a time: the
// first visit with the token takes the session, a visit from another browser is refused
// while the first one keeps polling.

#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>

namespace tessaline::web {

struct RequestFacts {
    std::string host;        // the Host header
    std::string origin;      // the Origin header, "" when absent
    std::string cookie;      // the Cookie header
    std::string queryToken;  // ?token=... of the address
};

enum class Access {
    Allowed,
    ForeignHost,
    ForeignOrigin,
    NoToken,
    WrongToken,
    OtherBrowser,  // the token is right, but another browser holds the session
};

class AccessGuard {
public:
    static constexpr const char* kTokenCookie = "tessaline_token";
    static constexpr const char* kSessionCookie = "tessaline_session";
    // A session whose browser has not asked for anything for this long is free again.
    static constexpr std::chrono::seconds kLease{45};

    AccessGuard(std::string token, int port);

    const std::string& token() const { return token_; }
    int port() const { return port_; }

    // A request of the page's own (events, input, downloads): token and session checked.
    Access check(const RequestFacts& request);
    // A visit of the page itself: with the right token it takes the session when it is
    // free (or already its own); `session` is the session's cookie value to set then.
    Access visit(const RequestFacts& request, std::string& session);

    // What to answer for a refusal (an HTTP status) and its text.
    static int status(Access access);
    static std::string reason(Access access);

    // A new random token of 32 hexadecimal digits.
    static std::string randomToken();
    // The value of cookie `name` in a Cookie header, "" when it is not there.
    static std::string cookieValue(const std::string& header, const std::string& name);

private:
    Access checkOrigins(const RequestFacts& request) const;
    Access checkToken(const RequestFacts& request) const;
    bool sameText(const std::string& a, const std::string& b) const;

    std::string token_;
    int port_;
    std::mutex mutex_;
    std::string session_;
    std::chrono::steady_clock::time_point lastSeen_{};
};

}  // namespace tessaline::web
