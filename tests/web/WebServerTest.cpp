// The page's server over loopback with a plain HTTP client: who may use it, and what it
// serves.

#include <gtest/gtest.h>
#include <httplib.h>

#include "support/ScratchFolder.h"
#include "web/StateBoard.h"
#include "web/WebServer.h"
#include "web/WebUi.h"

namespace tessaline::web {
namespace {

// Starts a real server on a loopback port for each test and checks how it answers a plain HTTP
// client. The path a browser takes is followed throughout: the token in the address earns cookies,
// and later requests send those cookies back. visit() makes that first step, so a test that needs
// an accepted browser calls it before get() or post(). Since the fixture is built anew per test, a
// session claimed in one test does not carry over to the next.
class WebServerTest : public ::testing::Test {
protected:
    WebServerTest() {
        // Port 0 lets the system pick a free port, so host() and the clients must ask
        // server_.port() for the real number. The check is an EXPECT because an ASSERT returns
        // from its function, which a constructor does not allow.
        EXPECT_TRUE(server_.bind(0));
        server_.start();
        board_.put("probe", "1");
    }
    ~WebServerTest() override {
        ui_.stop();
        server_.stop();
    }

    std::string host() const { return "127.0.0.1:" + std::to_string(server_.port()); }
    std::string origin() const { return "http://" + host(); }
    std::string token() { return server_.guard().token(); }

    httplib::Result get(const std::string& path, httplib::Headers headers = {}) {
        httplib::Client client("127.0.0.1", server_.port());
        // Headers may hold one name several times, so Host is filled in just when the caller gave
        // none; otherwise a test with a foreign Host would send two. post() has no such check, so
        // its callers must not pass a Host.
        if (headers.find("Host") == headers.end()) headers.emplace("Host", host());
        return client.Get(path.c_str(), headers);
    }
    httplib::Result post(const std::string& path, const httplib::Params& fields,
                         httplib::Headers headers) {
        httplib::Client client("127.0.0.1", server_.port());
        headers.emplace("Host", host());
        return client.Post(path.c_str(), headers, fields);
    }
    // The first visit; the cookies it sets, as the browser sends them back.
    std::string visit() {
        const httplib::Result page = get("/?token=" + token());
        EXPECT_TRUE(page);
        EXPECT_EQ(page->status, 200);
        std::string cookies;
        for (std::size_t i = 0; i < page->get_header_value_count("Set-Cookie"); ++i) {
            const std::string cookie = page->get_header_value("Set-Cookie", i);
            // Cuts the attributes, which a browser keeps to itself: "a=1; HttpOnly" and "b=2;
            // HttpOnly" become "a=1; b=2".
            cookies += (cookies.empty() ? "" : "; ") + cookie.substr(0, cookie.find(';'));
        }
        return cookies;
    }

    test::ScratchFolder dir_;
    StateBoard board_;
    WebUi ui_{board_, dir_.path() / "session"};
    // Declared after the board and the service it refers to, so it is destroyed before them.
    WebServer server_{ui_, board_};
};

TEST_F(WebServerTest, ThePageNeedsTheTokenAndTheServersOwnName) {
    const std::string port = std::to_string(server_.port());
    struct Case {
        std::string path;
        std::string host;
        int status;
    };
    // A wrong or absent token gives 401. A right token under a foreign name, or under the right
    // address with the wrong port, gives 403.
    const Case cases[] = {
        {"/", host(), 401},
        {"/?token=0123456789abcdef0123456789abcdef", host(), 401},
        {"/?token=" + token(), "evil.example:" + port, 403},
        {"/?token=" + token(), "127.0.0.1:1", 403},
        {"/app.js", host(), 401},
    };
    for (const Case& c : cases) {
        const httplib::Result answer = get(c.path, {{"Host", c.host}});
        ASSERT_TRUE(answer) << c.path;
        EXPECT_EQ(answer->status, c.status) << c.path << " for " << c.host;
    }
    // This 200 also shows that the refused requests above did not claim the session, since a
    // claimed one answers a newcomer with 409.
    const httplib::Result page = get("/?token=" + token(), {{"Host", "localhost:" + port}});
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_NE(page->body.find("<script src=\"/app.js\""), std::string::npos);
    EXPECT_NE(page->get_header_value("Set-Cookie").find("HttpOnly; SameSite=Strict"),
              std::string::npos);
}

TEST_F(WebServerTest, RequestsOfThePageNeedItsCookiesAndItsOrigin) {
    const std::string cookies = visit();
    EXPECT_EQ(get("/app.js", {{"Cookie", cookies}})->status, 200);
    EXPECT_EQ(get("/app.js")->status, 401) << "no cookie";
    const httplib::Result events = get("/events?after=0", {{"Cookie", cookies}});
    EXPECT_EQ(events->status, 200);
    EXPECT_NE(events->body.find(R"(["probe",1])"), std::string::npos);

    const httplib::Params click{{"form", "1"}, {"control", "X"}, {"action", "click"}};
    // No form is bound in this fixture, so 200 means that the request was let in, not that a click
    // reached a control.
    EXPECT_EQ(post("/input", click, {{"Cookie", cookies}, {"Origin", origin()}})->status, 200);
    EXPECT_EQ(
        post("/input", click, {{"Cookie", cookies}, {"Origin", "http://evil.example"}})->status,
        403);
    // The right origin does not replace the cookies: this is 401, while valid cookies with a
    // foreign origin gave 403 above.
    EXPECT_EQ(post("/input", click, {{"Origin", origin()}})->status, 401);
}

TEST_F(WebServerTest, ASecondBrowserIsRefusedWhileTheFirstHoldsTheSession) {
    const std::string first = visit();
    const httplib::Result second = get("/?token=" + token());
    ASSERT_TRUE(second);
    EXPECT_EQ(second->status, 409);
    EXPECT_NE(second->body.find("Another browser window controls the device"), std::string::npos);
    // The second browser has the token cookie but not the session.
    const std::string tokenOnly = "tessaline_token=" + token();
    EXPECT_EQ(get("/events?after=0", {{"Cookie", tokenOnly}})->status, 409);
    // The first one reloads its page and keeps working.
    EXPECT_EQ(get("/?token=" + token(), {{"Cookie", first}})->status, 200);
    EXPECT_EQ(get("/events?after=0", {{"Cookie", first}})->status, 200);
}

TEST_F(WebServerTest, NoFileOutsideTheSessionsDownloadsIsServed) {
    const std::string cookies = visit();
    // The cookies are valid, so a refusal here comes from the path and not from the 401 check.
    // Nothing has been saved in this session, which is why even a well-formed download number
    // finds no file.
    for (const char* path : {"/../../etc/passwd", "/%2e%2e/%2e%2e/etc/passwd", "/download?id=1",
                             "/download?id=../../etc/passwd", "/web/", "/src/"}) {
        const httplib::Result answer = get(path, {{"Cookie", cookies}});
        ASSERT_TRUE(answer) << path;
        EXPECT_TRUE(answer->status == 404 || answer->status == 400)
            << path << ": " << answer->status;
    }
}

}  // namespace
}  // namespace tessaline::web
