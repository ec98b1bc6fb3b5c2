#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/data/LeaderboardScope.h"

namespace zorbin {

class Animator;
class Button;
class CanvasGroup;
class GameObject;
class Text;

// One score of a loaded leaderboard list, as the game service formats it.
struct LeaderboardExcerptEntry {
    std::string playerDisplayName;
    std::string formattedScore;
};

// The leaderboard excerpt of a finished level's panel: the best times among friends or among
// everyone (the scope is a device setting every excerpt follows), the two scope buttons and a
// button that opens the full leaderboard.
class LevelPanelLeaderboard final : public Component {
public:
    using Entries = std::vector<LeaderboardExcerptEntry>;
    // (error, loaded identifier, friends list, everyone list); a missing list is null.
    using Answer = std::function<void(bool, const std::string&, const Entries*, const Entries*)>;
    using ScoresSource = std::function<void(const std::string&, bool, Answer)>;

    static constexpr const char* kLoadingBool = "LeaderboardLoading";
    static constexpr const char* kShowBool = "ShowLeaderboard";
    static constexpr std::size_t kMaxNameLength = 25;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void LoadLeaderboardData(const std::string& leaderboardID, bool onlyFromCache);
    // The answer to a load; ignored unless it is for the identifier of the last request.
    void HandleLeaderboardAnswer(bool error, const std::string& loadedID, const Entries* friends,
                                 const Entries* everyone);
    void FriendsButtonPressed();
    void EveryoneButtonPressed();
    void LeaderboardButtonPressed();
    // Called by the show animation at its end.
    void ShowAnimationDidFinish();
    void RefreshLeaderboardTexts();
    // Numbered names ("1 - Ann", one per line, cut to 25 characters) and their scores.
    static void CreateNamesAndScores(const Entries* entries, std::string& names, std::string& scores);

    void SetAlpha(float alpha);
    const std::string& LeaderdoardID() const { return _leaderboardID; }
    const std::string& ShownNames() const;

    Event<> LeaderboardButtonPressedEvent;

    // Authored references.
    std::vector<Subscription> _buttonSubscriptions;  // clicks of its own buttons
    Handle<CanvasGroup> _canvasGroup;
    Handle<Text> _leaderboardNamesText;
    Handle<Text> _leaderboardTimesText;
    Handle<Button> _friendsButton;
    Handle<Button> _everyoneButton;
    Handle<Animator> _animator;
    // Shown while the current scope's list is empty.
    Handle<GameObject> _emptyStateGO;

    // Where scores come from; the one place that asks the leaderboard service.
    ScoresSource _scoresSource;

private:
    static void RequestScores(const std::string& leaderboardID, bool onlyFromCache, Answer answer);

    std::string _leaderboardID;
    std::string _friendsLeaderboardNames;
    std::string _friendsLeaderboardScores;
    std::string _everyoneLeaderboardNames;
    std::string _everyoneLeaderboardScores;
    Subscription _scopeSubscription;
};

}  // namespace zorbin
