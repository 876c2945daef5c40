#pragma once
// A control's event: one handler at a time, as the window code attaches it
// (`edit.OnChange = [..](Edit& sender) {..}`). A handler may be detached and attached again
// around a change that must not run it.

#include <functional>
#include <utility>

namespace tessaline::forms {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event& operator=(Handler handler) {
        handler_ = std::move(handler);
        return *this;
    }
    const Handler& handler() const { return handler_; }
    void clear() { handler_ = nullptr; }
    explicit operator bool() const { return static_cast<bool>(handler_); }

    // Runs the handler, if any. A copy runs, so the handler may replace or clear itself.
    void fire(Args... args) const {
        if (!handler_) return;
        Handler running = handler_;
        running(std::forward<Args>(args)...);
    }

private:
    Handler handler_;
};

}  // namespace tessaline::forms
