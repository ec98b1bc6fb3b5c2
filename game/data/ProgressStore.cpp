/*
 * Saves the progress tree as JSON text in the shared preference store and loads it again. Text
 * that cannot be read is copied to a separate key before fresh progress is returned, so the next
 * save does not overwrite the only copy.
 */
#include "game/data/ProgressStore.h"

#include <chrono>
#include <ctime>

#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "game/data/ProgressJson.h"

namespace zorbin {

namespace {

std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

}  // namespace

void ProgressStore::SaveGameDynamicData(const GameDynamicData& root) {
    PreferenceStore& store = PreferenceStore::Shared();
    store.SetString(kGameDynamicDataKey, ProgressJson::ToText(root));
    // Listeners hear of a save only when the store reports success.
    if (store.Save()) SavedEvent().Invoke();
}

Event<>& ProgressStore::SavedEvent() {
    static Event<> saved;
    return saved;
}

GameDynamicData ProgressStore::LoadGameDynamicData() {
    PreferenceStore& store = PreferenceStore::Shared();
    const std::string text = store.GetString(kGameDynamicDataKey);
    if (text.empty()) return {};
    std::string error;
    if (auto root = ProgressJson::FromText(text, error)) return std::move(*root);
    std::string key = kUnreadableKeyPrefix + UtcStamp();
    // Failures within one second share a stamp, so the second gets the suffix -2 and the third -3.
    for (int n = 2; store.HasKey(key); ++n) key = kUnreadableKeyPrefix + UtcStamp() + "-" + std::to_string(n);
    store.SetString(key, text);
    Log::Warning("GameDataManager: the saved progress cannot be read (" + error +
                 "); starting with fresh progress. The unreadable text is kept under \"" + key + "\".");
    return {};
}

}  // namespace zorbin
