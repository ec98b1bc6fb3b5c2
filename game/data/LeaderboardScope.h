#pragma once

namespace zorbin {

// Which of the two leaderboard lists a screen shows; stored as an integer by LocalSettings.
enum class LeaderboardScope { Friends = 0, Everyone = 1 };

}  // namespace zorbin
