#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace zorbin {

class Animator;

// The padlock over a locked world's picture. Its animator stays off until the unlock: then
// it plays the unlock animation, which calls UnlockAnimationDidFinish at its end.
class WorldLock final : public Component {
public:
    static constexpr const char* kPrefabName = "WorldLock";

    WorldLock();

    // The template the world panels instantiate: a shade over the picture and the padlock.
    static void Register();
    static void BuildPrefab(GameObject& root);

    void Unlock(std::function<void()> completion);
    void UnlockAnimationDidFinish();

    Handle<Animator> _animator;

private:
    std::function<void()> _completion;
};

}  // namespace zorbin
