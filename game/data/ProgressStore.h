#pragma once

#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "game/data/GameDynamicData.h"

namespace zorbin {

// Keeps the progress tree as JSON text in the preference store under "GameDynamicData".
class ProgressStore final {
public:
    static constexpr const char* kGameDynamicDataKey = "GameDynamicData";
    // Unreadable progress text is kept under this prefix plus a UTC time stamp.
    static constexpr const char* kUnreadableKeyPrefix = "GameDynamicData.unreadable.";

    // Writes the tree as indented text under the key and saves the store to disk.
    static void SaveGameDynamicData(const GameDynamicData& root);

    // Raised after each save that reached the disk, so the screen can say so.
    static Event<>& SavedEvent();

    // The saved tree; a new empty root when nothing is saved. Saved text that cannot be read also
    // gives a new root, after the text is copied to a time-stamped key (with a warning), so that
    // the next save, which overwrites the key, does not throw the player's progress away.
    static GameDynamicData LoadGameDynamicData();
};

}  // namespace zorbin
