#pragma once

namespace zorbin {

// The ears of the game: one master volume over everything the shared mixer plays.
class AudioListener final {
public:
    static float Volume();
    static void SetVolume(float volume);
};

}  // namespace zorbin
