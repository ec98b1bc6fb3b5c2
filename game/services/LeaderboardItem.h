#pragma once

#include <cstdint>
#include <string>

namespace zorbin {

// One score of the iOS game service's answers. Display names arrive with direction marks
// around them, which would show as boxes: the constructor removes them.
class LeaderboardItem final {
public:
    LeaderboardItem(const std::string& playerDisplayName, int32_t score, std::string formattedScore, bool isLocalPlayer,
                    int32_t rank);

    int32_t Score() const { return _score; }
    const std::string& FormattedScore() const { return _formattedScore; }
    const std::string& PlayerDisplayName() const { return _playerDisplayName; }
    bool IsLocalPlayer() const { return _isLocalPlayer; }
    int32_t Rank() const { return _rank; }

    // The name without U+202A, U+200E and U+202C.
    static std::string WithoutDirectionMarks(const std::string& name);

private:
    std::string _playerDisplayName;
    int32_t _score;
    std::string _formattedScore;
    bool _isLocalPlayer;
    int32_t _rank;
};

}  // namespace zorbin
