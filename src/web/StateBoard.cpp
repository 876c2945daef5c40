/*
 * Keeps the latest JSON of each key and a counter that numbers the changes. put() raises the
 * counter and wakes the pollers; a reader waits in waitBeyond() and then collects the news with
 * since(). One mutex covers entries and counter, so the number since() reports fits the entries it
 * returns.
 */
#include "web/StateBoard.h"

#include <algorithm>
#include <vector>

#include "web/JsonText.h"

namespace tessaline::web {

void StateBoard::put(const std::string& key, std::string json) {
    {
        const std::lock_guard lock(mutex_);
        auto it = entries_.find(key);
        if (it != entries_.end() && it->second.json == json) return;
        if (it == entries_.end() && json == "null") return;
        // A removed entry stays in the map as "null" under a new number, so since() can report
        // that it is gone.
        entries_[key] = Entry{++seq_, std::move(json)};
    }
    changed_.notify_all();
}

std::string StateBoard::since(std::uint64_t after) const {
    const std::lock_guard lock(mutex_);
    // In the order they were set, so that a form arrives before its controls' states.
    std::vector<std::pair<std::uint64_t, const std::string*>> order;
    // Setting a, b and then a again leaves b at 2 and a at 3, so since(2) gives only a.
    for (const auto& [key, entry] : entries_)
        if (entry.seq > after) order.emplace_back(entry.seq, &key);
    std::sort(order.begin(), order.end());
    std::string entries = "[";
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (i > 0) entries += ',';
        const std::string& key = *order[i].second;
        entries += "[" + jsonString(key) + "," + entries_.at(key).json + "]";
    }
    entries += "]";
    return JsonObject().add("seq", seq_).addRaw("entries", entries).text();
}

bool StateBoard::waitBeyond(std::uint64_t after, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    // The condition is also tested before sleeping, so a change made just before the call is not
    // missed.
    return changed_.wait_for(lock, timeout, [&] { return seq_ > after; });
}

std::string StateBoard::get(const std::string& key) const {
    const std::lock_guard lock(mutex_);
    auto it = entries_.find(key);
    return it == entries_.end() ? "null" : it->second.json;
}

std::uint64_t StateBoard::last() const {
    const std::lock_guard lock(mutex_);
    return seq_;
}

}  // namespace tessaline::web
