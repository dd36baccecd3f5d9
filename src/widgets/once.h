#pragma once

#include <utility>

namespace movra {

// Runs an action the first time only. A window tells the logic that the program ends once, even
// when the logic closes that window in answer and the close comes back round.
class Once {
public:
    template <typename Action> void operator()(Action&& action) {
        if (done_)
            return;
        done_ = true;
        std::forward<Action>(action)();
    }

private:
    bool done_ = false;
};

} // namespace movra
