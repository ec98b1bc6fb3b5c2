#pragma once

#include <string>

#include "game/core/Singleton.h"

namespace zorbin {

// The scene the review request continues to, set just before it is loaded.
class RateOnTheAppStoreMenuSetup final : public Singleton<RateOnTheAppStoreMenuSetup> {
public:
    static constexpr const char* kDefaultNextSceneName = "LevelSelection";

    static void Setup(const std::string& nextSceneName) { _nextSceneName = nextSceneName; }
    static const std::string& NextSceneName() { return _nextSceneName; }

private:
    static inline std::string _nextSceneName = kDefaultNextSceneName;
};

}  // namespace zorbin
