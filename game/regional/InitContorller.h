#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace zorbin {

// The first scene's gate: on Android straight on; elsewhere, after 3 s, the consent screen
// until the player has accepted once.
class InitContorller final : public Component {
public:
    static constexpr float kShowDelay = 3.0f;

    void Start() override;
    // Loads the scene after this one in build order.
    void LoadScene();
    Routine ShowPrivacy();

    std::string privacyPrefab;  // template name of the consent screen
    std::string nextSceneName;  // empty: the scene after this one in build order

private:
    void LoadNext();
};

}  // namespace zorbin
