#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace zorbin {

// Per-build identifiers of the game-service account, read from the resource "GameServices"
// (content/GameServices.json) rather than compiled in: the achievement identifiers by the name of
// their constant, the analytics key and the store page of the review request.
class GameServicesConfig final {
public:
    static constexpr const char* kResourceName = "GameServices";

    // The build's configuration, loaded at first use; empty values (with a warning) when the
    // resource is missing or unreadable, so services stay inert instead of failing.
    static const GameServicesConfig& Shared();
    static void SetShared(GameServicesConfig config);
    static void ResetShared();

    static std::optional<GameServicesConfig> FromText(std::string_view text, std::string& error);

    // The identifier configured for an achievement constant, e.g. "kFinishTheWorld0AchievementID";
    // empty when none is configured.
    const std::string& AchievementID(std::string_view constantName) const;
    const std::string& AnalyticsKey() const { return _analyticsKey; }
    const std::string& StoreReviewUrl() const { return _storeReviewUrl; }

    void SetAchievementID(const std::string& constantName, std::string id) { _achievements[constantName] = std::move(id); }

private:
    std::map<std::string, std::string, std::less<>> _achievements;
    std::string _analyticsKey;
    std::string _storeReviewUrl;
};

}  // namespace zorbin
