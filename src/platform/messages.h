// The messages a back end makes of its system's events, waiting for the game's loop to take them
// one a turn, and the window procedure they are handed to. Shared by the back ends whose system
// has no message queue of its own (SDL, the browser). Game code never includes this.
#pragma once

#include <cstddef>
#include <deque>

#include "platform/window.h"

namespace sys {

class MessageQueue {
public:
    void post(MessageKind kind, uint32_t code = 0) { waiting_.push_back({kind, code}); }
    bool empty() const { return waiting_.empty(); }
    std::size_t size() const { return waiting_.size(); }
    // The oldest message, taken off the queue; false when there is none.
    bool take(Message& out) {
        if (waiting_.empty()) return false;
        out = waiting_.front();
        waiting_.pop_front();
        return true;
    }

    void setProc(WindowProc proc) { proc_ = proc; }
    void dispatch(Window* window, const Message& message) const {
        if (proc_) proc_(window, message);
    }

private:
    std::deque<Message> waiting_;
    WindowProc proc_ = nullptr;
};

}  // namespace sys
