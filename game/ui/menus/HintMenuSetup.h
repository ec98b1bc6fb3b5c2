#pragma once

#include <string>

#include "game/core/Singleton.h"
#include "game/data/HintsManager.h"

namespace zorbin {

// Which hint the hint screen shows and the scene it continues to, set just before it loads.
class HintMenuSetup final : public Singleton<HintMenuSetup> {
public:
    static void Setup(HintsManager::HintsEnum hint, std::string nextSceneName) {
        _hint = hint;
        _nextSceneName = std::move(nextSceneName);
    }
    static HintsManager::HintsEnum Hint() { return _hint; }
    static const std::string& NextSceneName() { return _nextSceneName; }

private:
    static inline HintsManager::HintsEnum _hint = HintsManager::HintsEnum::None;
    static inline std::string _nextSceneName;
};

}  // namespace zorbin
