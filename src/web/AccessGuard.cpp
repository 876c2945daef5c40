/*
 * Decides whether a request may be served and hands out the one browser session. visit() and
 * check() run the same origin and token tests first; these read only what the constructor set, so
 * they need no lock. After that the mutex guards session_ and lastSeen_, which the two methods
 * share. visit() alone creates a session, so a page visit has to come before check() can allow
 * anything. Both renew lastSeen_ on success, which keeps the lease from running out.
 */
#include "web/AccessGuard.h"

#include <algorithm>
#include <cctype>
#include <random>

namespace tessaline::web {

namespace {

// The lambda takes unsigned char because std::tolower is undefined for negative char values.
std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    // A text of spaces only must leave here, since substr() throws when its start is npos. For "
    // a=b " first is 1 and the last non-space is 3, which gives a length of 3.
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

AccessGuard::AccessGuard(std::string token, int port) : token_(std::move(token)), port_(port) {}

std::string AccessGuard::randomToken() {
    std::random_device random;
    std::string token;
    constexpr const char* kDigits = "0123456789abcdef";
    // Each digit carries 4 bits, so the token has 128. The generator's range is a multiple of 16,
    // so the remainder favours no digit.
    for (int i = 0; i < 32; ++i) token += kDigits[random() % 16];
    return token;
}

std::string AccessGuard::cookieValue(const std::string& header, const std::string& name) {
    std::size_t start = 0;
    // The step past the last piece sets start to size + 1, which ends the loop. In "a=1; b=2"
    // (size 8) the pieces begin at 0 and 4, then start becomes 9.
    while (start <= header.size()) {
        std::size_t end = header.find(';', start);
        if (end == std::string::npos) end = header.size();
        const std::string pair = trimmed(header.substr(start, end - start));
        const std::size_t equals = pair.find('=');
        // Only the first '=' separates, so a value may itself contain one. The first cookie of
        // that name wins.
        if (equals != std::string::npos && pair.substr(0, equals) == name)
            return pair.substr(equals + 1);
        start = end + 1;
    }
    return "";
}

// Compares in time independent of where the texts differ, so that the token cannot be
// guessed digit by digit from the answers' timing.
bool AccessGuard::sameText(const std::string& a, const std::string& b) const {
    // The loop below indexes both texts by the length of a, so unequal lengths must not reach it.
    if (a.size() != b.size()) return false;
    unsigned difference = 0;
    // Equal characters give 0, and a bit once set stays set: 'a' against 'c' leaves 2, whatever
    // follows.
    for (std::size_t i = 0; i < a.size(); ++i) difference |= static_cast<unsigned>(a[i] ^ b[i]);
    return difference == 0;
}

Access AccessGuard::checkOrigins(const RequestFacts& request) const {
    const std::string port = ":" + std::to_string(port_);
    const std::string host = lower(request.host);
    // The port is part of the comparison: with port 8080, "localhost:8080" passes and a bare
    // "localhost" does not.
    if (host != "127.0.0.1" + port && host != "localhost" + port) return Access::ForeignHost;
    const std::string origin = lower(request.origin);
    if (!origin.empty() && origin != "http://127.0.0.1" + port &&
        origin != "http://localhost" + port)
        return Access::ForeignOrigin;
    return Access::Allowed;
}

Access AccessGuard::checkToken(const RequestFacts& request) const {
    // The token in the address takes precedence, so a wrong one there is refused even if the
    // cookie holds the right one.
    std::string given = request.queryToken;
    if (given.empty()) given = cookieValue(request.cookie, kTokenCookie);
    if (given.empty()) return Access::NoToken;
    return sameText(given, token_) ? Access::Allowed : Access::WrongToken;
}

Access AccessGuard::check(const RequestFacts& request) {
    if (const Access origins = checkOrigins(request); origins != Access::Allowed) return origins;
    if (const Access token = checkToken(request); token != Access::Allowed) return token;
    const std::lock_guard lock(mutex_);
    const std::string session = cookieValue(request.cookie, kSessionCookie);
    // Without the empty() test, a request with no session cookie would match the empty session_
    // before the first visit.
    if (session_.empty() || !sameText(session, session_)) return Access::OtherBrowser;
    lastSeen_ = std::chrono::steady_clock::now();
    return Access::Allowed;
}

Access AccessGuard::visit(const RequestFacts& request, std::string& session) {
    if (const Access origins = checkOrigins(request); origins != Access::Allowed) return origins;
    if (const Access token = checkToken(request); token != Access::Allowed) return token;
    const std::lock_guard lock(mutex_);
    const auto now = std::chrono::steady_clock::now();
    const std::string own = cookieValue(request.cookie, kSessionCookie);
    // The comparison is strict: after exactly kLease the session is still held.
    const bool free = session_.empty() || now - lastSeen_ > kLease;
    if (!free && !sameText(own, session_)) return Access::OtherBrowser;
    // A lapsed session that nobody took over is kept for its own browser, so its cookie stays
    // valid; anyone else gets a new value, which shuts out the former holder. The own.empty() test
    // matters at the first visit, when "" would equal the empty session_ and no session would be
    // created.
    if (free && (own.empty() || !sameText(own, session_))) session_ = randomToken();
    lastSeen_ = now;
    // Written only on success; a refused visit leaves the caller's string as it was.
    session = session_;
    return Access::Allowed;
}

int AccessGuard::status(Access access) {
    switch (access) {
        case Access::Allowed:
            return 200;
        case Access::ForeignHost:
        case Access::ForeignOrigin:
            return 403;
        case Access::NoToken:
        case Access::WrongToken:
            return 401;
        case Access::OtherBrowser:
            return 409;
    }
    // Reached only by a value outside the enumeration, which is answered as a refusal.
    return 403;
}

std::string AccessGuard::reason(Access access) {
    switch (access) {
        case Access::Allowed:
            return "";
        case Access::ForeignHost:
            return "This server answers only requests addressed to 127.0.0.1 or localhost.";
        case Access::ForeignOrigin:
            return "Requests from other web pages are not accepted.";
        case Access::NoToken:
            return "Open the address that tessaline-cli serve printed; it carries the access "
                   "token.";
        case Access::WrongToken:
            return "The access token is wrong. Open the address that tessaline-cli serve "
                   "printed.";
        case Access::OtherBrowser:
            // The minute named here is longer than kLease, so the session is free by then.
            return "Another browser window controls the device. Close it (or wait until it "
                   "has been closed for a minute) and reload this page.";
    }
    return "";
}

}  // namespace tessaline::web
