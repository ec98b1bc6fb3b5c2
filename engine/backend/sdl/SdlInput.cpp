/*
 * Turns SDL events into InputFeed calls. Install adds a listener to the backend, which hands each
 * polled event to HandleEvent; there keys, buttons and axes become engine codes and positions
 * become drawable pixels counted from the bottom left. Open controllers live in the file-wide
 * table gPads, filled and emptied by the device added and removed events. Pad events are matched
 * to a slot by instance id and dropped when none fits.
 */
#include "engine/backend/sdl/SdlInput.h"

#include <SDL.h>

#include <array>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Screen.h"
#include "engine/input/InputFeed.h"

namespace zorbin {

namespace {

// Runs of keys are mapped by their distance from the first one, so SDLK_c becomes 'A' + 2 = 'C'.
// This needs KeyCode to use the ASCII values of capitals and digits and to number F1 to F12 in
// sequence. Keys without a match give None.
KeyCode MapKey(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>('A' + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>('0' + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_RETURN: return KeyCode::Return;
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_HOME: return KeyCode::Home;
        case SDLK_END: return KeyCode::End;
        case SDLK_PAGEUP: return KeyCode::PageUp;
        case SDLK_PAGEDOWN: return KeyCode::PageDown;
        case SDLK_INSERT: return KeyCode::Insert;
        case SDLK_KP_ENTER: return KeyCode::KeypadEnter;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LALT: return KeyCode::LeftAlt;
        case SDLK_RALT: return KeyCode::RightAlt;
        case SDLK_AC_BACK: return KeyCode::Back;
        default: return KeyCode::None;
    }
}

// Count stands for a button the engine does not know; HandleEvent drops it, so it never reaches
// InputFeed. MapPadAxis uses Count the same way.
GamepadButton MapPadButton(Uint8 b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A: return GamepadButton::A;
        case SDL_CONTROLLER_BUTTON_B: return GamepadButton::B;
        case SDL_CONTROLLER_BUTTON_X: return GamepadButton::X;
        case SDL_CONTROLLER_BUTTON_Y: return GamepadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK: return GamepadButton::Back;
        case SDL_CONTROLLER_BUTTON_GUIDE: return GamepadButton::Guide;
        case SDL_CONTROLLER_BUTTON_START: return GamepadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return GamepadButton::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return GamepadButton::RightStick;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return GamepadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return GamepadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return GamepadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return GamepadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return GamepadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return GamepadButton::DpadRight;
        default: return GamepadButton::Count;
    }
}

GamepadAxis MapPadAxis(Uint8 a) {
    switch (a) {
        case SDL_CONTROLLER_AXIS_LEFTX: return GamepadAxis::LeftX;
        case SDL_CONTROLLER_AXIS_LEFTY: return GamepadAxis::LeftY;
        case SDL_CONTROLLER_AXIS_RIGHTX: return GamepadAxis::RightX;
        case SDL_CONTROLLER_AXIS_RIGHTY: return GamepadAxis::RightY;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return GamepadAxis::TriggerLeft;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return GamepadAxis::TriggerRight;
        default: return GamepadAxis::Count;
    }
}

// Open controllers by slot; the slot is the pad number the input state knows.
struct PadSlot {
    // Null marks the slot as free.
    SDL_GameController* controller = nullptr;
    // SDL's id for this connection; unlike a device index, it does not shift when other pads come
    // or go.
    SDL_JoystickID instance = -1;
};
std::array<PadSlot, kMaxGamepads> gPads;

// -1 when no open controller has this id, as with a pad that found no free slot.
int SlotOf(SDL_JoystickID instance) {
    for (int i = 0; i < kMaxGamepads; ++i)
        if (gPads[size_t(i)].controller && gPads[size_t(i)].instance == instance) return i;
    return -1;
}

void OpenPad(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    // The added event carries a device index while later events carry the instance id, so the id
    // is looked up now and kept.
    const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // A pad reported twice must not take a second slot.
    if (SlotOf(instance) >= 0) return;
    for (auto& slot : gPads) {
        if (slot.controller) continue;
        slot.controller = SDL_GameControllerOpen(deviceIndex);
        // If opening fails the slot stays free for the next pad. When all slots are taken the loop
        // ends and the pad is ignored.
        slot.instance = slot.controller ? instance : -1;
        return;
    }
}

void ClosePad(SDL_JoystickID instance) {
    const int slot = SlotOf(instance);
    if (slot < 0) return;
    // Reported while the slot still belongs to this pad; once cleared below, the number can go to
    // another one.
    InputFeed::PadDisconnected(slot);
    SDL_GameControllerClose(gPads[size_t(slot)].controller);
    gPads[size_t(slot)] = PadSlot{};
}

// Window coordinates (points, y down) to drawable pixels from the bottom left.
glm::vec2 WindowToPixels(Uint32 windowId, int x, int y) {
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    // Screen's size stands in when the window id is unknown, which makes both scales 1.
    int ww = Screen::Width(), wh = Screen::Height();
    if (window) SDL_GetWindowSize(window, &ww, &wh);
    // A window of zero width or height would divide by zero, so the scale falls back to 1.
    const float sx = ww > 0 ? static_cast<float>(Screen::Width()) / static_cast<float>(ww) : 1.0f;
    const float sy = wh > 0 ? static_cast<float>(Screen::Height()) / static_cast<float>(wh) : 1.0f;
    // With a 1280x720 window and a 2560x1440 drawable, both scales are 2 and the point (100, 50)
    // becomes (200, 1440 - 100) = (200, 1340).
    return {static_cast<float>(x) * sx, static_cast<float>(Screen::Height()) - static_cast<float>(y) * sy};
}

// SDL gives finger positions as fractions of the window with y down, so no window size is needed:
// (0.25, 0.25) on a 1280x720 screen is (320, 540).
glm::vec2 FingerToPixels(float x, float y) {
    return {x * static_cast<float>(Screen::Width()), (1.0f - y) * static_cast<float>(Screen::Height())};
}

int64_t FingerSource(SDL_TouchID touch, SDL_FingerID finger) {
    // Fingers of different touch devices must not collide; the mouse's source is -1.
    return static_cast<int64_t>((static_cast<uint64_t>(touch) * 0x9E3779B97F4A7C15ull) ^ static_cast<uint64_t>(finger)) &
           0x7FFFFFFFFFFFFFFFll;
}

void HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_FINGERDOWN:
            InputFeed::TouchDown(FingerSource(e.tfinger.touchId, e.tfinger.fingerId),
                                 FingerToPixels(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            InputFeed::TouchMove(FingerSource(e.tfinger.touchId, e.tfinger.fingerId),
                                 FingerToPixels(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            InputFeed::TouchUp(FingerSource(e.tfinger.touchId, e.tfinger.fingerId),
                               FingerToPixels(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // a finger's echo: already counted
            InputFeed::MouseMove(WindowToPixels(e.motion.windowID, e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            // The engine counts left, right, middle as 0, 1, 2, whereas SDL puts middle before
            // right. Other buttons stay at -1 and are ignored.
            int button = -1;
            if (e.button.button == SDL_BUTTON_LEFT) button = 0;
            if (e.button.button == SDL_BUTTON_RIGHT) button = 1;
            if (e.button.button == SDL_BUTTON_MIDDLE) button = 2;
            if (button >= 0)
                InputFeed::MouseButton(button, e.type == SDL_MOUSEBUTTONDOWN,
                                       WindowToPixels(e.button.windowID, e.button.x, e.button.y));
            break;
        }
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            InputFeed::MouseScroll({static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)});
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // A held key sends repeated down events; only the first counts as a press.
            if (e.key.repeat) break;
            InputFeed::Key(MapKey(e.key.keysym.sym), e.type == SDL_KEYDOWN);
            break;
        // `which` is a device index here, but an instance id in the other controller events.
        case SDL_CONTROLLERDEVICEADDED: OpenPad(e.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: ClosePad(e.cdevice.which); break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const int slot = SlotOf(e.cbutton.which);
            const GamepadButton b = MapPadButton(e.cbutton.button);
            if (slot >= 0 && b != GamepadButton::Count)
                InputFeed::PadButton(slot, b, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const int slot = SlotOf(e.caxis.which);
            const GamepadAxis a = MapPadAxis(e.caxis.axis);
            if (slot >= 0 && a != GamepadAxis::Count)
                InputFeed::PadAxis(slot, a, static_cast<float>(e.caxis.value) / 32767.0f);
            break;
        }
        case SDL_WINDOWEVENT:
            // Releases that happen while another window has focus never reach us.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) InputFeed::ReleaseAll();
            if (e.window.event == SDL_WINDOWEVENT_LEAVE) InputFeed::MouseLeft();
            break;
        // Going to the background hides releases just as losing focus does.
        case SDL_APP_WILLENTERBACKGROUND: InputFeed::ReleaseAll(); break;
        default: break;
    }
}

}  // namespace

// The listener captures nothing, as its state is in gPads. Each call adds another listener, so a
// second Install would feed every event twice.
void SdlInput::Install(SdlBackend& backend) {
    backend.AddEventListener([](const void* event) { HandleEvent(*static_cast<const SDL_Event*>(event)); });
}

}  // namespace zorbin
