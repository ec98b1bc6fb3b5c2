#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/data/MedalTypeEnum.h"

namespace zorbin {

class Animator;
class Image;
class Text;

// The finished state of a level panel: medal, best time and the three objective marks, which
// pop in one by one when the level selection presents new objectives.
class LevelPanelFinished final : public Component {
public:
    static constexpr const char* kObjectiveDisableBools[3] = {"Objective0Disable", "Objective1Disable",
                                                              "Objective2Disable"};
    static constexpr const char* kObjectivePopTriggers[3] = {"Objective0Pop", "Objective1Pop", "Objective2Pop"};

    void Awake() override;

    float LevelTime() const { return _levelTime; }
    void SetLevelTime(float time);
    void SetMedalType(MedalTypeEnum medal);
    void SetObjective0Disabled(bool disabled) { SetObjectiveDisabled(0, disabled); }
    void SetObjective1Disabled(bool disabled) { SetObjectiveDisabled(1, disabled); }
    void SetObjective2Disabled(bool disabled) { SetObjectiveDisabled(2, disabled); }

    void PopObjective0(std::function<void()> completion) { PopObjective(0, std::move(completion)); }
    void PopObjective1(std::function<void()> completion) { PopObjective(1, std::move(completion)); }
    void PopObjective2(std::function<void()> completion) { PopObjective(2, std::move(completion)); }
    // Called by the pop animations at their ends.
    void TransitionDidFinish();

    // "{0}{1}:{2:00}.{3:000}": sign, minutes, seconds and milliseconds ("-" for a negative time).
    static std::string TimeText(float time);

    // Authored references.
    Handle<Image> _medalImage;
    Handle<Text> _timeText;
    Handle<Animator> _animator;

private:
    void SetObjectiveDisabled(int i, bool disabled);
    void PopObjective(int i, std::function<void()> completion);

    float _levelTime = 0.0f;
    std::function<void()> _completion;
};

}  // namespace zorbin
