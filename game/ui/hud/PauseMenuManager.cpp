#include "game/ui/hud/PauseMenuManager.h"

#include "engine/core/Time.h"
#include "game/data/GameDataManager.h"

namespace zorbin {

void PauseMenuManager::ShowMenu(int worldNum, int levelNum, int pickedCoins, int totalCoins, int pickedCrystals,
                                int totalCrystals) {
    if (_showMenu) return;
    _showMenu = true;
    _showMenuTime = Time::RealtimeSinceStartup();
    GameDataManager* data = GameDataManager::Instance();
    LevelDynamicData record;
    bool tutorial = false;
    if (data) {
        record = data->LevelDynamicDataForCurrentPlayer(worldNum, levelNum);
        tutorial = data->LevelStaticData(worldNum, levelNum).IsTutorial();
    }
    using O = LevelDynamicData::ObjectiveEnum;
    auto row = [](PauseObjectiveState& s, bool done, int picked, int total) {
        s.completed = done;
        if (!done) s.objectiveText = std::to_string(picked) + "<size=30> / " + std::to_string(total) + "</size>";
    };
    row(_objectives[0], record.Objective(O::Coins), pickedCoins, totalCoins);
    row(_objectives[1], record.Objective(O::Crystals), pickedCrystals, totalCrystals);
    _objectives[2].locked = !record.CanCompleteNoColorSwitchObjective();
    _objectives[2].completed = record.Objective(O::NoColorSwitch);
    _tutorialTriggered = tutorial;
}

void PauseMenuManager::HideMenu() { _showMenu = false; }

bool PauseMenuManager::CanInteractWithMenu() const {
    return _showMenu && Time::RealtimeSinceStartup() - _showMenuTime > kInteractionDelay;
}

void PauseMenuManager::HomeButtonPressed() {
    if (CanInteractWithMenu() && HomeButtonPressedEvent.HasSubscribers()) HomeButtonPressedEvent.Invoke();
}

void PauseMenuManager::RestartButtonPressed() {
    if (CanInteractWithMenu() && RestartButtonPressedEvent.HasSubscribers()) RestartButtonPressedEvent.Invoke();
}

void PauseMenuManager::ContinueButtonPressed() {
    if (CanInteractWithMenu() && ContinueButtonPressedEvent.HasSubscribers()) ContinueButtonPressedEvent.Invoke();
}

}  // namespace zorbin
