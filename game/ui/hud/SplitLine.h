#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"

namespace zorbin {

class GhostRunner;
class Text;

// One short line under the top bar at each checkpoint and at the finish: how far ahead (green)
// or behind (red) of the best run this attempt is there, and at the finish also how far from the
// next medal. It follows the level's ghost once the ghost has a run; it shows nothing without one.
class SplitLine final : public Component {
public:
    static constexpr float kShowSeconds = 2.5f;

    void Update() override;

    // The medal line at the finish: "silver +0.80" (that far from the next medal), empty with gold.
    static std::string NextMedalText(float time, float nextMedalTime, bool gold);

    Handle<Text> _text;

    const std::string& Shown() const { return _shown; }

private:
    void PrepareText();
    void OnSplit(int index, float time, float best);
    void Show(const std::string& line, bool ahead);

    Handle<GhostRunner> _ghost;
    std::string _shown;
    float _left = 0.0f;
    Subscription _split;
};

}  // namespace zorbin
