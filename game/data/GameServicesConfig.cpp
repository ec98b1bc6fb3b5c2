/*
 * Parses the service settings from JSON and keeps one shared configuration in a function-local
 * slot. The first Shared() call fills the slot from the resource, unless SetShared has put a
 * configuration there before. ResetShared empties it, so the next Shared() loads again.
 */
#include "game/data/GameServicesConfig.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/platform/Json.h"
#include "engine/platform/Resources.h"
#include "game/data/ContentRoot.h"

namespace zorbin {

namespace {

std::unique_ptr<GameServicesConfig>& SharedSlot() {
    static std::unique_ptr<GameServicesConfig> config;
    return config;
}

}  // namespace

const GameServicesConfig& GameServicesConfig::Shared() {
    auto& slot = SharedSlot();
    if (!slot) {
        // The slot gets empty values before loading starts, so a missing or unreadable resource is
        // tried once and not again at every call.
        slot = std::make_unique<GameServicesConfig>();
        ContentRoot::EnsureDefault();
        if (auto text = Resources::LoadText(kResourceName)) {
            std::string error;
            if (auto config = FromText(*text, error)) *slot = std::move(*config);
            else Log::Warning("GameServicesConfig: cannot read \"" + std::string(kResourceName) + "\": " + error);
        }
    }
    return *slot;
}

void GameServicesConfig::SetShared(GameServicesConfig config) {
    // Replaces the object itself, so a reference taken from Shared() earlier must not be used
    // afterwards.
    SharedSlot() = std::make_unique<GameServicesConfig>(std::move(config));
}

void GameServicesConfig::ResetShared() { SharedSlot().reset(); }

std::optional<GameServicesConfig> GameServicesConfig::FromText(std::string_view text, std::string& error) {
    auto j = Json::Parse(text, error, 8);
    if (!j) return std::nullopt;
    auto fail = [&](const char* why) -> std::optional<GameServicesConfig> {
        error = why;
        return std::nullopt;
    };
    if (!j->is_object()) return fail("not an object");
    // Filled locally and returned only at the end, so one wrong member yields no configuration
    // rather than half of one.
    GameServicesConfig config;
    if (auto it = j->find("achievements"); it != j->end()) {
        if (!it->is_object()) return fail("\"achievements\" is not an object");
        for (auto a = it->begin(); a != it->end(); ++a) {
            if (!a->is_string()) return fail("an achievement identifier is not a string");
            config._achievements[a.key()] = a->get<std::string>();
        }
    }
    // An absent key leaves its string empty, but a JSON null counts as a wrong type and fails.
    for (auto [key, out] : {std::pair{"analyticsKey", &config._analyticsKey}, {"storeReviewUrl", &config._storeReviewUrl}}) {
        auto it = j->find(key);
        if (it == j->end()) continue;
        if (!it->is_string()) return fail("a setting is not a string");
        *out = it->get<std::string>();
    }
    return config;
}

const std::string& GameServicesConfig::AchievementID(std::string_view constantName) const {
    // Static, so the returned reference stays valid for a name that is not in the map.
    static const std::string none;
    auto it = _achievements.find(constantName);
    return it == _achievements.end() ? none : it->second;
}

}  // namespace zorbin
