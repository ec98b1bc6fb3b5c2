#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace zorbin {

class GameObject;
class GameSoundManager;
class MusicStarter;
class SingleLongSoundPlayer;

// The synthesised clips (pipeline/synth writes them as Sounds/<Name>.wav) and the sound
// objects the scene builders place: which clip stands in which field is decided here.
class GameAudioAssets final {
public:
    static constexpr const char* kMenuMusic = "Sounds/MusicMenu";
    static constexpr int kNumberOfWorldTracks = 2;
    // Track volumes for the music starters: a level's music leaves room for the effects.
    static constexpr float kMenuMusicVolume = 1.0f;
    static constexpr float kLevelMusicVolume = 0.7f;

    // "Sounds/<name>" from the clip library (null with a warning when missing).
    static AudioClipPtr Clip(std::string_view name);
    // The world's own track; worlds beyond the tracks there are take them in turn.
    static std::string WorldMusic(int worldNumber);

    // A level's sound rig under `parent` (or at the root): the manager and its one-shot
    // source, and children for the whoosh, the coin chime and the skating loop, all clips set.
    static GameSoundManager& CreateGameSoundManager(GameObject* parent = nullptr);
    // Asks for `tracks` (clip names) when the scene starts.
    static MusicStarter& AddMusicStarter(GameObject& object, const std::vector<std::string>& tracks, float volume = 1.0f,
                                         bool startOnlyIfNotAlreadyPlaying = true);
    // A child of `parent` playing one long clip with fades (the level-complete jingle and fireworks).
    static SingleLongSoundPlayer& CreateLongSoundPlayer(GameObject& parent, std::string_view clipName, float volume,
                                                        bool loop, bool autoStart);
};

}  // namespace zorbin
