#include "game/ui/menus/LevelPanelFinished.h"

#include <cmath>
#include <cstdio>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/art/InterfaceAtlas.h"
#include "game/core/Check.h"

namespace zorbin {

void LevelPanelFinished::Awake() {
    Check::Null(_medalImage);
    Check::Null(_timeText);
    Check::Null(_animator);
    RegisterMessage("TransitionDidFinish", [this](const std::string&) { TransitionDidFinish(); });
}

std::string LevelPanelFinished::TimeText(float time) {
    // Whole milliseconds, rounded: 24.9 s stored as a float shows as 24.900, not 24.899.
    const long long total = std::llround(std::fabs(static_cast<double>(time)) * 1000.0);
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%s%lld:%02lld.%03lld", time < 0.0f ? "-" : "", total / 60000,
                  total / 1000 % 60, total % 1000);
    return buffer;
}

void LevelPanelFinished::SetLevelTime(float time) {
    _levelTime = time;
    if (Text* t = _timeText.Get()) t->SetText(TimeText(time));
}

void LevelPanelFinished::SetMedalType(MedalTypeEnum medal) {
    static constexpr const char* kSprites[4] = {"MedalNone", "MedalBronze", "MedalSilver", "MedalGold"};
    const int i = static_cast<int>(medal);
    if (Image* image = _medalImage.Get()) image->SetSprite(InterfaceAtlas::Get(kSprites[i >= 0 && i < 4 ? i : 0]));
}

void LevelPanelFinished::SetObjectiveDisabled(int i, bool disabled) {
    if (Animator* a = _animator.Get()) a->SetBool(kObjectiveDisableBools[i], disabled);
}

void LevelPanelFinished::PopObjective(int i, std::function<void()> completion) {
    if (_completion) Log::Error("Running new transition while old one is still active.");
    _completion = std::move(completion);
    if (Animator* a = _animator.Get()) a->SetTrigger(kObjectivePopTriggers[i]);
}

void LevelPanelFinished::TransitionDidFinish() {
    auto completion = std::move(_completion);
    _completion = nullptr;
    if (completion) completion();
}

}  // namespace zorbin
