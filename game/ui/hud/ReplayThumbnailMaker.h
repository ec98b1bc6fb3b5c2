#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace zorbin {

// Would ask the recorder for a thumbnail after a delay, retrying; with no recorder its routine
// waits one frame and ends.
class ReplayThumbnailMaker final : public Component {
public:
    void Start() override { StartCoroutine(MakeThumbnail()); }

    float _startDelay = 5.0f;
    float _retryInterval = 1.0f;

private:
    Routine MakeThumbnail() { co_await NextFrame(); }
};

}  // namespace zorbin
