#pragma once

#include <map>
#include <string>
#include <string_view>

namespace zorbin {

// Progress reported per achievement identifier, in percent.
class AchievementsDynamicData final {
public:
    // The stored percent, 0 when the identifier is absent.
    float operator[](std::string_view achievementID) const {
        auto it = _reportedAchievements.find(achievementID);
        return it == _reportedAchievements.end() ? 0.0f : it->second;
    }
    void SetAchievementProgress(const std::string& achievementID, float percent) {
        _reportedAchievements[achievementID] = percent;
    }
    void Clear() { _reportedAchievements.clear(); }

    const std::map<std::string, float, std::less<>>& ReportedAchievements() const { return _reportedAchievements; }

private:
    std::map<std::string, float, std::less<>> _reportedAchievements;
};

}  // namespace zorbin
