#pragma once

#include <cstdint>
#include <string>

namespace zorbin {

// One score as the game service delivers it for display: best first, formatted by the service.
struct GameServiceScore {
    std::string playerDisplayName;
    std::int64_t score = 0;
    std::string formattedScore;
    int rank = 0;  // 1 for the best score of the list
    bool isLocalPlayer = false;
};

}  // namespace zorbin
