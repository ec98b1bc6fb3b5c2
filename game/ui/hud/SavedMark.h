#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"

namespace zorbin {

class HUDFadeText;

// A short "saved" label that fades in whenever the progress reaches the disk
// and fades out after a moment. Counts real time, so it also shows on the pause
// menu.
class SavedMark final : public Component {
public:
    static constexpr float kShowSeconds = 1.2f;

    void Awake() override;
    void Update() override;

    bool Showing() const { return _left > 0.0f; }

    Handle<HUDFadeText> _fade;

private:
    void OnSaved();

    float _left = 0.0f;
    Subscription _saved;
};

}  // namespace zorbin
