/*
 * Serves the page over HTTP and passes what it sends to the WebUi. bind() must succeed first: it
 * settles the port, creates the access guard and registers the routes. start() then runs the
 * blocking listen loop on thread_, and stop() ends and joins it. Model changes leave through
 * /events, read from the board; input, answers and uploads go in through ui_, and their replies
 * carry no outcome.
 */
#include "web/WebServer.h"

#include <httplib.h>

#include <charconv>
#include <fstream>
#include <sstream>

#include "app/ReportHtml.h"
#include "web/DialogText.h"
#include "web/StateBoard.h"
#include "web/Utf8Path.h"
#include "web/WebAssets.h"
#include "web/WebUi.h"

namespace tessaline::web {

namespace {

// The largest file the page may upload (a configuration file is a few kilobytes).
constexpr std::size_t kLargestUpload = 4 * 1024 * 1024;

// A missing header or parameter comes through as an empty string.
RequestFacts factsOf(const httplib::Request& request) {
    return {request.get_header_value("Host"), request.get_header_value("Origin"),
            request.get_header_value("Cookie"), request.get_param_value("token")};
}

void refuse(httplib::Response& response, Access access) {
    response.status = AccessGuard::status(access);
    response.set_content(
        "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Tessaline"
        "</title></head><body><h1>Tessaline</h1><p>" +
            app::htmlEscaped(AccessGuard::reason(access)) + "</p></body></html>",
        "text/html; charset=utf-8");
}

// A number the page sends as a parameter; 0 when it is missing or not a number.
template <typename Number>
Number numberParam(const httplib::Request& request, const char* name) {
    const std::string text = request.get_param_value(name);
    Number value = 0;
    // Only the leading digits are read: "12abc" gives 12. A number too large for the type leaves
    // the 0 in place, and so does a minus sign when the type is unsigned.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// RFC 5987: a file name of any characters in a Content-Disposition header.
std::string attachment(const std::string& name) {
    std::string encoded;
    // Works byte by byte, so a UTF-8 character becomes several escapes: "é 1.cvc" gives
    // "%C3%A9%201.cvc". The unsigned type keeps bytes from 0x80 up in the range isalnum() accepts.
    for (const unsigned char c : name) {
        if (std::isalnum(c) || c == '.' || c == '-' || c == '_') {
            encoded += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            encoded += hex;
        }
    }
    return "attachment; filename*=UTF-8''" + encoded;
}

}  // namespace

WebServer::WebServer(WebUi& ui, StateBoard& board)
    : ui_(ui), board_(board), server_(std::make_unique<httplib::Server>()) {
    server_->set_payload_max_length(kLargestUpload);
}

// Destroying a std::thread that is still joinable ends the program, so the thread must be joined
// first.
WebServer::~WebServer() { stop(); }

bool WebServer::bind(int port) {
    if (port == 0)
        port_ = server_->bind_to_any_port("127.0.0.1");
    else
        port_ = server_->bind_to_port("127.0.0.1", port) ? port : -1;
    if (port_ <= 0) return false;
    // The guard is given the port, so it can be made only once binding has settled it. Until then
    // guard_ is null, and address() and guard() must not be called.
    guard_ = std::make_unique<AccessGuard>(AccessGuard::randomToken(), port_);
    routes();
    return true;
}

std::string WebServer::address() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/?token=" + guard_->token();
}

void WebServer::start() {
    thread_ = std::thread([this] { server_->listen_after_bind(); });
}

void WebServer::stop() {
    board_.wakeAll();
    // The listen loop returns only after the server is told to stop, so this must come before the
    // join.
    if (server_) server_->stop();
    if (thread_.joinable()) thread_.join();
}

void WebServer::routes() {
    // Every request is checked before its route: the page itself by visit(), the rest by
    // check(). A refused request gets its reason and no route runs.
    server_->set_pre_routing_handler(
        [this](const httplib::Request& request, httplib::Response& response) {
            Access access;
            if (request.path == "/") {
                std::string session;
                access = guard_->visit(factsOf(request), session);
                if (access == Access::Allowed) {
                    const std::string cookie = "; Path=/; HttpOnly; SameSite=Strict";
                    // One Set-Cookie header holds one cookie, hence two headers. The browser
                    // returns both with later requests, where factsOf() hands them to check();
                    // HttpOnly keeps the page's script from reading them.
                    response.set_header("Set-Cookie", std::string(AccessGuard::kTokenCookie) + "=" +
                                                          guard_->token() + cookie);
                    response.set_header("Set-Cookie", std::string(AccessGuard::kSessionCookie) +
                                                          "=" + session + cookie);
                }
            } else {
                access = guard_->check(factsOf(request));
            }
            // Set before the verdict is acted on, so refusals carry these headers too. The policy
            // allows no inline script or style, so the page must keep its own in separate files.
            response.set_header("Cache-Control", "no-store");
            response.set_header("X-Frame-Options", "DENY");
            response.set_header("Content-Security-Policy",
                                "default-src 'self'; img-src 'self' data:; frame-ancestors 'none'");
            // Unhandled lets httplib go on to the route; Handled ends the request here.
            if (access == Access::Allowed) return httplib::Server::HandlerResponse::Unhandled;
            refuse(response, access);
            return httplib::Server::HandlerResponse::Handled;
        });

    for (const WebAsset& asset : webAssets()) {
        // The handler keeps a reference into the vector, so webAssets() must return one that
        // outlives the server.
        server_->Get(std::string(asset.path),
                     [&asset](const httplib::Request&, httplib::Response& response) {
                         response.set_content(std::string(asset.body), std::string(asset.type));
                     });
    }

    server_->Get("/events", [this](const httplib::Request& request, httplib::Response& response) {
        const std::uint64_t after = numberParam<std::uint64_t>(request, "after");
        // Waits only when the page is already up to date. After a timeout the answer holds the
        // current number and no entries, and the page can ask again with it. Without an "after"
        // parameter the number is 0, so every entry is sent.
        if (board_.last() <= after && !ui_.stopping()) board_.waitBeyond(after, kPollWait);
        guard_->check(factsOf(request));  // the session stays held while the page polls
        response.set_content(board_.since(after), "application/json");
    });

    server_->Post("/input", [this](const httplib::Request& request, httplib::Response& response) {
        ui_.submitInput({numberParam<int>(request, "form"), request.get_param_value("control"),
                         request.get_param_value("action"), request.get_param_value("value")});
        response.set_content("{}", "application/json");
    });

    server_->Post("/answer", [this](const httplib::Request& request, httplib::Response& response) {
        ui_.submitAnswer(numberParam<int>(request, "dialog"), request.get_param_value("answer"),
                         request.get_param_value("value"));
        response.set_content("{}", "application/json");
    });

    server_->Post("/upload", [this](const httplib::Request& request, httplib::Response& response) {
        const int dialog = numberParam<int>(request, "dialog");
        // A dialog number that is missing or unreadable arrives as 0 and is turned down here.
        if (dialog <= 0 || !request.has_file("file")) {
            response.status = 400;
            return;
        }
        const httplib::MultipartFormData file = request.get_file_value("file");
        const std::filesystem::path folder = ui_.uploadFolder(dialog);
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        // Only the last component of the sent name counts: "in/plan.cvc" is written as "plan.cvc"
        // in the dialog's folder.
        const std::filesystem::path target =
            folder / utf8Path(plainFileName(file.filename, "upload"));
        std::ofstream out(target, std::ios::binary);
        out.write(file.content.data(), static_cast<std::streamsize>(file.content.size()));
        // Buffered bytes may fail to reach the disk only now, so the stream is tested after
        // closing. The dialog hears of the file only when it is complete.
        out.close();
        if (error || !out) {
            response.status = 500;
            return;
        }
        ui_.submitUpload(dialog, target);
        response.set_content("{}", "application/json");
    });

    server_->Get("/download", [this](const httplib::Request& request, httplib::Response& response) {
        const std::optional<std::filesystem::path> file =
            ui_.download(numberParam<int>(request, "id"));
        std::ifstream in;
        if (file) in.open(*file, std::ios::binary);
        // An unknown id and a file that cannot be opened give the same 404.
        if (!file || !in.is_open()) {
            response.status = 404;
            return;
        }
        std::ostringstream content;
        content << in.rdbuf();
        response.set_header("Content-Disposition", attachment(utf8Name(*file)));
        response.set_content(content.str(), "application/octet-stream");
    });
}

}  // namespace tessaline::web
