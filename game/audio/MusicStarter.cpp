/*
 * Picks a random clip on Start and hands it to the music manager, doing nothing when there is no
 * manager or no clip.
 */
#include "game/audio/MusicStarter.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "game/audio/MusicManager.h"

namespace zorbin {

namespace {
Random& PickRandom() {
    // One generator serves every starter, so a later one continues the sequence instead of
    // beginning it again.
    static Random random(0x5A27E4u);
    return random;
}
}  // namespace

void MusicStarter::Start() {
    MusicManager* music = MusicManager::Instance();
    if (!music || _musicAudioClips.empty()) return;
    if (_startOnlyIfNotAlreadyPlaying) {
        // A queued track counts before the current one, which is already fading out.
        const AudioClipPtr& playing =
            music->NextMusicAudioClip() ? music->NextMusicAudioClip() : music->CurrentMusicAudioClip();
        if (playing && std::find(_musicAudioClips.begin(), _musicAudioClips.end(), playing) != _musicAudioClips.end())
            return;
    }
    const int i = PickRandom().Range(0, static_cast<int>(_musicAudioClips.size()));
    music->FadeToMusic(_musicAudioClips[static_cast<size_t>(i)], _volume, _loop, _randomStartPosition);
}

}  // namespace zorbin
