#pragma once
// What the page shows, kept as JSON entries under keys ("form/1", "control/1/TotalEdit",
// "dialog", ...), each stamped with the number of the change that last set it. The model's
// thread puts entries; the server's threads ask for everything changed after the number the
// page last saw, and may wait for a change. A page that starts asks from 0 and gets the
// whole picture; a burst of changes to one control reaches the page as its last state.
// This is the only thing the model's thread and the server's threads share.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace tessaline::web {

class StateBoard {
public:
    // Sets the entry (JSON text; "null" says it is gone). Nothing changes, and no number is
    // used, when the entry already holds exactly this.
    void put(const std::string& key, std::string json);
    void remove(const std::string& key) { put(key, "null"); }

    // {"seq":N,"entries":[[key,value],...]} with every entry set after `after`, in the order
    // they were set; N is the
    // number to ask after next time.
    std::string since(std::uint64_t after) const;
    // Waits until something was set after `after` or `timeout` passed; true when it was.
    bool waitBeyond(std::uint64_t after, std::chrono::milliseconds timeout) const;
    std::uint64_t last() const;
    // The entry's JSON now ("null" when there is none).
    std::string get(const std::string& key) const;
    // Wakes every waiter (the server is stopping).
    void wakeAll() { changed_.notify_all(); }

private:
    struct Entry {
        std::uint64_t seq = 0;
        std::string json;
    };

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::map<std::string, Entry> entries_;
    std::uint64_t seq_ = 0;
};

}  // namespace tessaline::web
