#pragma once

#include <cstdint>

namespace zorbin {

// Keys by meaning, independent of the backend. Letters and digits keep their ASCII codes so a
// binding table reads naturally ('A' is KeyCode::A).
enum class KeyCode : uint16_t {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Alpha0 = '0', Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A = 'A', B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Delete = 127,
    UpArrow = 256, DownArrow, LeftArrow, RightArrow,
    Home, End, PageUp, PageDown, Insert,
    KeypadEnter,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    // The Android back key (SDL's AC_BACK).
    Back,
    Count
};

constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Count);

}  // namespace zorbin
