#pragma once

namespace zorbin {

// The "LevelComplete" scene: the screen, its set-up, an event system and the menu music.
class LevelCompleteScene final {
public:
    static void Register();
};

}  // namespace zorbin
