#pragma once

#include <functional>

namespace zorbin {

// Switches the interface's input dispatcher off while a screen leaves. The interface toolkit
// installs the switch; without one (headless tools) blocking does nothing.
class InputBlocker final {
public:
    struct Token {
        bool blocked = false;
    };
    // `setEnabled(false)` switches the dispatcher off; returns false when there is none.
    using Switch = std::function<bool(bool enabled)>;

    static void Install(Switch s) { Current() = std::move(s); }
    static Token Block() { return {Current() && Current()(false)}; }
    static void Release(Token t) {
        if (t.blocked && Current()) Current()(true);
    }

private:
    static Switch& Current() {
        static Switch s;
        return s;
    }
};

}  // namespace zorbin
