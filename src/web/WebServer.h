#pragma once
// The page's HTTP server on 127.0.0.1: the page's files, the model's changes for the page
// (long polling: GET /events?after=N answers at once when something changed after N, else
// when something does or after a while), the user's input (POST /input), dialog answers
// (POST /answer), uploads for a file dialog (POST /upload) and downloads of saved files
// (GET /download?id=N). Nothing else of the file system is reachable. Every request passes
// the access guard first.

#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "web/AccessGuard.h"

namespace httplib {
class Server;
}

namespace tessaline::web {

class StateBoard;
class WebUi;

class WebServer {
public:
    // How long a poll waits for a change before it answers with none.
    static constexpr std::chrono::seconds kPollWait{20};

    WebServer(WebUi& ui, StateBoard& board);
    ~WebServer();
    WebServer(const WebServer&) = delete;
    WebServer& operator=(const WebServer&) = delete;

    // Binds 127.0.0.1:port (0: any free port); false when the port cannot be had.
    bool bind(int port);
    int port() const { return port_; }
    // The address to open, with the token: "http://127.0.0.1:PORT/?token=...".
    std::string address() const;
    AccessGuard& guard() { return *guard_; }

    // Serves on a thread of its own until stop().
    void start();
    void stop();

private:
    void routes();

    WebUi& ui_;
    StateBoard& board_;
    std::unique_ptr<httplib::Server> server_;
    std::unique_ptr<AccessGuard> guard_;
    int port_ = 0;
    std::thread thread_;
};

}  // namespace tessaline::web
