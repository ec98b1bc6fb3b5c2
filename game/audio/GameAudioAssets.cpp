/*
 * Loads clips by name and builds the objects that play them. Each builder creates its object, adds
 * the components, then fills their public fields with sources and clips. The sound manager and the
 * long-sound player are built on inactive objects, which are switched on only when the wiring is
 * complete. Clip and Clips put the sound folder before a name, while music tracks are passed with
 * their full path.
 */
#include "game/audio/GameAudioAssets.h"

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/audio/FlyingSoundController.h"
#include "game/audio/GameSoundManager.h"
#include "game/audio/GameplaySounds.h"
#include "game/audio/MusicStarter.h"
#include "game/audio/PitchIncreasingSoundController.h"
#include "game/audio/SingleLongSoundPlayer.h"
#include "game/audio/SkatingSoundController.h"

namespace zorbin {

namespace {

// Loads numbered variants counted from zero: stem "Step" with count 4 asks for Step0 to Step3. A
// clip that fails to load is left out, so the list may be shorter than count and positions need
// not match the numbers.
std::vector<AudioClipPtr> Clips(std::string_view stem, int count) {
    std::vector<AudioClipPtr> clips;
    for (int i = 0; i < count; ++i)
        if (AudioClipPtr c = GameAudioAssets::Clip(std::string(stem) + std::to_string(i))) clips.push_back(c);
    return clips;
}

GameObject& Child(GameObject& parent, std::string name) {
    GameObject& go = GameObject::Create(std::move(name));
    go.GetTransform().SetParent(&parent.GetTransform(), false);
    return go;
}

}  // namespace

AudioClipPtr GameAudioAssets::Clip(std::string_view name) { return AudioClipLibrary::Load("Sounds/" + std::string(name)); }

std::string GameAudioAssets::WorldMusic(int worldNumber) {
    // The second modulo keeps the result in range for negative numbers, as C++ gives a remainder
    // the sign of the dividend: world 3 gives 1, and world -1 gives -1, then 1 after adding 2.
    const int n = ((worldNumber % kNumberOfWorldTracks) + kNumberOfWorldTracks) % kNumberOfWorldTracks;
    return "Sounds/MusicWorld" + std::to_string(n);
}

GameSoundManager& GameAudioAssets::CreateGameSoundManager(GameObject* parent) {
    GameObject& root = GameObject::Create("GameSoundManager");
    // With no parent the rig stays at the root of the scene.
    if (parent) root.GetTransform().SetParent(&parent->GetTransform(), false);
    // Held inactive while the fields are filled: the manager builds its pickers when it wakes.
    root.SetActive(false);
    root.AddComponent<GameplaySounds>();
    auto& manager = root.AddComponent<GameSoundManager>();
    manager._audioSource = &root.AddComponent<AudioSource>();

    GameObject& flying = Child(root, "FlyingSound");
    // Each controller gets a source on its own child object, so its volume, pitch and pausing
    // don't touch the one-shots on the manager's source.
    auto& flyingController = flying.AddComponent<FlyingSoundController>();
    flyingController._audioSource = &flying.AddComponent<AudioSource>();
    flyingController._flyingAudioClip = Clip("FlyingWhoosh");

    GameObject& coin = Child(root, "CoinSound");
    auto& coinController = coin.AddComponent<PitchIncreasingSoundController>();
    coinController._audioSource = &coin.AddComponent<AudioSource>();
    coinController._audioClips = Clips("Coin", 2);

    GameObject& skating = Child(root, "SkatingSound");
    auto& skatingController = skating.AddComponent<SkatingSoundController>();
    auto& skatingSource = skating.AddComponent<AudioSource>();
    skatingSource.SetClip(Clip("SkatingLoop"));
    // The loop flag and the clip sit on the source itself, so the controller is handed a source
    // that is ready to play.
    skatingSource.SetLoop(true);
    skatingController._audioSource = &skatingSource;

    manager._flyingSoundController = &flyingController;
    manager._coinSoundController = &coinController;
    manager._skatingSoundController = &skatingController;
    manager._jumpStartAudioClip = Clip("JumpStart");
    manager._doubleJumpAudioClip = Clip("DoubleJump");
    manager._jumpFromNowhereAudioClip = Clip("JumpFromNowhere");
    manager._stepAudioClips = Clips("Step", 4);
    manager._landingAudioClips = Clips("Landing", 3);
    // Written out rather than loaded through Clips, because the position carries meaning: a
    // missing blue clip stays as a null at [0] and the red one keeps its place at [1].
    manager._colorSwitchAudioClips = {Clip("ColorSwitchBlue"), Clip("ColorSwitchRed")};
    manager._crystalPickupAudioClips = Clips("CrystalPickup", 3);
    manager._lateColorSwitchAudioClips = Clips("LateColorSwitch", 2);
    manager._deathAudioClip = Clip("Death");
    manager._finishAudioClip = Clip("Finish");
    manager._skatePickupAudioClip = Clip("SkatePickup");
    manager._boltPickupAudioClip = Clip("BoltPickup");
    manager._bodyHitAudioClip = Clip("BodyHit");
    root.SetActive(true);
    return manager;
}

MusicStarter& GameAudioAssets::AddMusicStarter(GameObject& object, const std::vector<std::string>& tracks, float volume,
                                               bool startOnlyIfNotAlreadyPlaying) {
    auto& starter = object.AddComponent<MusicStarter>();
    // Tracks that fail to load are skipped, so the starter may end up with fewer clips than names,
    // or none.
    for (const auto& t : tracks)
        if (AudioClipPtr c = AudioClipLibrary::Load(t)) starter._musicAudioClips.push_back(c);
    starter._volume = volume;
    starter._startOnlyIfNotAlreadyPlaying = startOnlyIfNotAlreadyPlaying;
    return starter;
}

SingleLongSoundPlayer& GameAudioAssets::CreateLongSoundPlayer(GameObject& parent, std::string_view clipName, float volume,
                                                              bool loop, bool autoStart) {
    GameObject& go = Child(parent, std::string(clipName) + "Player");
    // Inactive until the fields below are set, so the player doesn't wake with no source or clip
    // and with default settings.
    go.SetActive(false);
    auto& player = go.AddComponent<SingleLongSoundPlayer>();
    player._audioSource = &go.AddComponent<AudioSource>();
    player._audioClip = Clip(clipName);
    player._volume = volume;
    player._loop = loop;
    player._autoStart = autoStart;
    go.SetActive(true);
    return player;
}

}  // namespace zorbin
