#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace zorbin {

class CanvasGroup;
class Text;

// One line of text that changes with a fade: the old line fades out completely before the
// new one fades in. Runs on real time, so it works while the game is paused or slowed.
class HUDFadeText final : public Component {
public:
    static constexpr float kFadeSpeed = 3.0f;  // alpha per second
    static constexpr const char* kPresentRoutine = "PresentTextRoutine";

    void Awake() override;

    void PresentText(const std::string& text);
    void HideText();

    // Authored references.
    Handle<Text> _text;
    Handle<CanvasGroup> _canvasGroup;

private:
    Routine PresentTextRoutine(std::string text);
};

}  // namespace zorbin
