#pragma once

#include <vector>

#include "engine/core/Time.h"
#include "game/services/GameServiceScore.h"

namespace zorbin {

// The two lists of one leaderboard as loaded together, with the real time they were made.
class CombinedLeaderboard final {
public:
    CombinedLeaderboard() = default;
    CombinedLeaderboard(std::vector<GameServiceScore> friends, std::vector<GameServiceScore> everyone)
        : _creationTime(Time::RealtimeSinceStartup()),
          FriendsLeaderboard(std::move(friends)),
          EveryoneLeaderboard(std::move(everyone)) {}

    float TimeSinceCreated() const { return Time::RealtimeSinceStartup() - _creationTime; }

private:
    float _creationTime = 0.0f;

public:
    std::vector<GameServiceScore> FriendsLeaderboard;
    std::vector<GameServiceScore> EveryoneLeaderboard;
};

}  // namespace zorbin
