#pragma once

#include <utility>

namespace varnock {

// Runs one user event at a time. The notifications that an event's own writes raise while it
// runs (a pass writing the bottom plating or a copper thickness changes that field's text)
// are held back, so every event makes exactly one pass. After the end nothing runs.
class Dispatcher {
public:
    template <class Routine>
    void handle(Routine&& routine) {
        if (busy_ || ended_) {
            return;
        }
        busy_ = true;
        struct Release {
            bool& busy;
            ~Release() { busy = false; }
        } release{busy_};
        std::forward<Routine>(routine)();
    }

    bool busy() const { return busy_; }
    void end() { ended_ = true; }
    bool ended() const { return ended_; }

private:
    bool busy_ = false;
    bool ended_ = false;
};

} // namespace varnock
