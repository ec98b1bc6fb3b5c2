#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Subscription.h"

namespace zorbin {

class Animator;
class Text;

// The demonstration stand's menu: a training round from the first level, or a competition on
// world 0's level 7 with the world opened, and the best time to beat.
class DemoMenuManager final : public Component {
public:
    enum class DemoTypeEnum { Desktop = 0, Mobile = 1 };

    static constexpr const char* kPrevBestTimeKey = "PrevBestTime";
    static constexpr int kCompetitionWorldNum = 0;
    static constexpr int kCompetitionLevelNum = 7;
    // Only times below this count as a best time worth showing.
    static constexpr float kShownBestTimeLimit = 90.0f;
    static constexpr float kTransitionDuration = 0.4f;
    static constexpr const char* kPrevBestTimeCaption = "Best time to beat on this level:";

    void Start() override;

    void TrainingButtonPressed();
    void CompetitionButtonPressed();

    // The label's text for `seconds`: the caption, a line break and "{0:00.000}".
    static std::string PrevBestTimeText(float seconds);

    Animator* _animator = nullptr;
    Text* _prevBestTimeText = nullptr;
    bool _hideCursor = false;
    DemoTypeEnum _demoType = DemoTypeEnum::Desktop;
    std::vector<Subscription> _buttonSubscriptions;

private:
    void ShowPrevBestTime();
};

}  // namespace zorbin
