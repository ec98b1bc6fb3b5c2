#pragma once

#include <string>

#include "game/core/Singleton.h"

namespace zorbin {

// The scene the review request continues to, set just before it loads.
class RateOnTheAppStoreMenuSetup final : public Singleton<RateOnTheAppStoreMenuSetup> {
public:
    static void Setup(std::string nextSceneName) { _nextSceneName = std::move(nextSceneName); }
    static const std::string& NextSceneName() { return _nextSceneName; }

private:
    static inline std::string _nextSceneName;
};

}  // namespace zorbin
