#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"
#include "game/data/MedalTypeEnum.h"

namespace zorbin {

class Animator;
class Button;
class GameObject;
class Image;
class Text;

// The finished state of a level panel: medal, best time and the three objective marks, which
// pop in one by one when the level selection presents new objectives. With a kept best run it
// also offers practice from a checkpoint that run reached (chosen on a row of numbers) and
// watching the run, or says why the run cannot be watched.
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

    static constexpr int kMaxPracticeCheckpoints = 8;
    // `checkpoints` reached by the best run (0: no practice); `watchReasonKey` empty when the run
    // can be watched, else the string key of why not; no best run at all hides both.
    void SetRunActions(bool hasRun, int checkpoints, const std::string& watchReasonKey);
    bool PracticeOffered() const { return _checkpoints > 0; }
    bool WatchOffered() const { return _canWatch; }
    bool ChooserOpen() const;
    void PracticeButtonPressed();
    void WatchButtonPressed();
    void CloseChooser();
    // Keys and pads on the open chooser: left and right pick, submit starts.
    void MoveChoice(int delta);
    void SubmitChoice();
    int Choice() const { return _choice; }
    void ChoiceButtonPressed(int split);

    Event<int> PracticeChosenEvent;  // the split index of the chosen checkpoint
    Event<> WatchButtonPressedEvent;

    // "{0}{1}:{2:00}.{3:000}": sign, minutes, seconds and milliseconds ("-" for a negative time).
    static std::string TimeText(float time);

    // Authored references.
    Handle<Image> _medalImage;
    Handle<Text> _timeText;
    Handle<Animator> _animator;
    Handle<GameObject> _practiceButtonGO;
    Handle<GameObject> _watchButtonGO;
    Handle<Button> _watchButton;
    Handle<Text> _watchReasonText;
    Handle<GameObject> _chooserGO;
    std::vector<Handle<GameObject>> _choiceGOs;
    std::vector<Handle<Image>> _choiceImages;
    std::vector<Subscription> _buttonSubscriptions;  // clicks of its own buttons

private:
    void ShowChoice();

    void SetObjectiveDisabled(int i, bool disabled);
    void PopObjective(int i, std::function<void()> completion);

    float _levelTime = 0.0f;
    int _checkpoints = 0;
    int _choice = 0;
    bool _canWatch = false;
    std::function<void()> _completion;
};

}  // namespace zorbin
