#include "game/services/GameCenterManager.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Json.h"
#include "game/data/SerializationHelpers.h"
#include "game/services/LocalGameService.h"

namespace zorbin {

void GameCenterManager::ReportAchievement(std::string_view achievementID, float percent) {
    if (achievementID.empty() || !(percent >= 100.0f)) return;
    if (LocalGameService* service = LocalGameService::Instance()) service->UnlockAchievement(std::string(achievementID));
}

void GameCenterManager::LoadAchievements() {
    LocalGameService* service = LocalGameService::Instance();
    if (!service) return;
    _gameCenterDynamicData.SetLastLoadedAchievements(service->Achievements());
    AchievementsWereLoadedEvent.Invoke(_gameCenterDynamicData.LastLoadedAchievements());
}

void GameCenterManager::ResetAchievements() {
    if (LocalGameService* service = LocalGameService::Instance()) service->ResetAchievements();
    _gameCenterDynamicData.SetLastLoadedAchievements({});
}

void GameCenterManager::LoadAchievementsHandler(std::string_view message) {
    auto j = Json::Parse(message, nullptr, 4);
    if (!j || !j->is_array()) {
        Log::Warning("GameCenterManager: ignored an unreadable achievements message");
        return;
    }
    std::vector<Achievement> achievements;
    for (const auto& e : *j) {
        float percent = 0.0f;
        auto id = e.is_object() ? e.find("identifier") : e.end();
        auto pc = e.is_object() ? e.find("percentComplete") : e.end();
        if (!e.is_object() || id == e.end() || !id->is_string() || pc == e.end() || !Json::ToFloat(*pc, percent)) {
            Log::Warning("GameCenterManager: ignored an unreadable achievements message");
            return;
        }
        char text[32];
        *std::to_chars(text, text + sizeof text - 1, percent).ptr = '\0';
        Log::Info("Loaded achievements " + id->get<std::string>() + " " + text);
        achievements.emplace_back(id->get<std::string>(), percent);
    }
    _gameCenterDynamicData.SetLastLoadedAchievements(std::move(achievements));
    AchievementsWereLoadedEvent.Invoke(_gameCenterDynamicData.LastLoadedAchievements());
}

void GameCenterManager::OnApplicationQuit() {
    auto folder = DataFolder::Ensure();
    if (!folder) return;
    std::string error;
    if (!SerializationHelpers::SerializeObjectToFile(*folder / kGameCenterDynamicDataFileName, _gameCenterDynamicData, &error))
        Log::Warning("GameCenterManager: could not write " + std::string(kGameCenterDynamicDataFileName) + ": " + error);
}

}  // namespace zorbin
