#pragma once

namespace zorbin {

class GameObject;

// The small screens off the main flow, built in code: credits, help, the hint before a level
// and the review request. Each builds a canvas on `root` with its manager.
class InfoScreenPrefabs final {
public:
    static constexpr float kReferenceSize = 720.0f;

    static void BuildCredits(GameObject& root);
    static void BuildHelp(GameObject& root);
    static void BuildHint(GameObject& root);
    static void BuildRateRequest(GameObject& root);
};

}  // namespace zorbin
