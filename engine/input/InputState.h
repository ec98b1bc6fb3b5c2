#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/Subscription.h"
#include "engine/input/Gamepad.h"
#include "engine/input/InputBindings.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace zorbin {
class InputState;
ZORBIN_SERVICE_SLOT(InputState, service_slot::kInputState);

// The one store behind Input (reads) and InputFeed (writes): a service of the runtime,
// installed with the engine's services. A frame's state stays readable after the frame (tests look at it
// between steps); it ages when the next frame begins or new input arrives, whichever is first:
// ended touches leave, down/up flags clear, and what was held back from the last frame applies.
class InputState final {
public:
    static InputState& Get() { return Runtime::Current().Get<InputState>(); }
    explicit InputState(Runtime& runtime);
    InputState(const InputState&) = delete;
    InputState& operator=(const InputState&) = delete;

    struct TouchEntry {
        Touch touch;
        int64_t source = 0;
    };

    enum class EventKind : uint8_t { TouchDown, TouchMove, TouchUp, TouchCancel, Key, MouseButton, PadButton };
    struct RawEvent {
        EventKind kind;
        int64_t source = 0;  // touch source, key code, mouse button or pad * 256 + button
        glm::vec2 position{0.0f};
        bool down = false;
    };

    // Applies the event now, or holds it for the next frame when it would undo a change made
    // in this frame (a release of something pressed in this frame). Returns the finger id for
    // a touch down applied now, else -1.
    int Submit(const RawEvent& e);
    // Ages the state if a frame has ended since it last aged.
    void Age();
    void Reset();

    const std::vector<TouchEntry>& Touches() { return _touches; }
    bool multiTouch = true;

    std::array<bool, kKeyCodeCount> keyHeld{}, keyDown{}, keyUp{};
    std::array<bool, 3> mouseHeld{}, mouseDown{}, mouseUp{};
    glm::vec2 mousePosition{0.0f};
    glm::vec2 scrollDelta{0.0f};
    bool mousePresent = false;

    struct Pad {
        std::array<bool, kGamepadButtonCount> held{}, down{}, up{};
        std::array<float, kGamepadAxisCount> axes{};
    };
    std::array<Pad, kMaxGamepads> pads{};

    bool suppressed = false;  // ResetInputAxes until the end of the frame
    InputBindings bindings = InputBindings::Defaults();

    // Warns once per unknown name.
    void WarnUnknown(std::string_view kind, std::string_view name);

private:
    bool WouldUndoThisFrame(const RawEvent& e) const;
    int Apply(const RawEvent& e);
    TouchEntry* ActiveTouch(int64_t source);
    int FreeFingerId() const;
    static bool SameChannel(const RawEvent& a, const RawEvent& b);

    std::vector<TouchEntry> _touches;
    std::vector<RawEvent> _deferred;
    std::vector<RawEvent> _replay;
    std::vector<std::string> _warned;
    bool _agePending = false;
    Subscription _frameEnd;
    Subscription _frameBegin;
};

}  // namespace zorbin
