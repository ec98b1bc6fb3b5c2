#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/data/LeaderboardScope.h"
#include "game/services/GameServiceScore.h"

namespace zorbin {

class Button;
class Text;

// The level-complete screen's leaderboard excerpt: the friends and the everyone list of a level
// as numbered names and scores, of the scope the player chose with its two buttons. The scope is
// a device setting shared with the level selection's excerpts.
class LevelCompleteLeaderboard final : public Component {
public:
    static constexpr std::size_t kMaxNameLength = 25;  // characters, not bytes
    static constexpr float kDimmedAlpha = 0.3f;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Calls completion(true) once the texts are in place, completion(false) when the service
    // reports an error; answers for another leaderboard or after the screen is gone are ignored.
    void LoadLeaderboardData(const std::string& leaderboardID, bool onlyFromCache, std::function<void(bool)> completion);

    void FriendsButtonPressed();
    void EveryoneButtonPressed();
    void RefreshLeaderboardTexts();

    static void CreateNamesAndScores(const std::vector<GameServiceScore>* entries, std::string& names, std::string& scores);

    // Authored references.
    std::vector<Subscription> _buttonSubscriptions;  // clicks of its own buttons
    Handle<Text> _leaderboardNamesText;
    Handle<Text> _leaderboardTimesText;
    Handle<Button> _friendsButton;
    Handle<Button> _everyoneButton;

    std::string _friendsLeaderboardNames, _friendsLeaderboardScores;
    std::string _everyoneLeaderboardNames, _everyoneLeaderboardScores;

private:
    std::string _requestedLeaderboardID;
    Subscription _scopeToken;
    bool _subscribed = false;
};

}  // namespace zorbin
