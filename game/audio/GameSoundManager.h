/*
 * Declares the manager that a level's effects are requested from, along with the sources,
 * controllers and clips it plays them with. Whoever builds the object fills the public fields
 * while it is inactive; waking it then creates the pickers and links it to the volume setting.
 * After that, callers need only the play, start, stop, pause and resume methods.
 */
#pragma once

#include <optional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Event.h"
#include "engine/core/Random.h"
#include "game/core/RandomObjectPicker.h"
#include "game/core/Singleton.h"

namespace zorbin {

class AudioSource;
class FlyingSoundController;
class PitchIncreasingSoundController;
class SkatingSoundController;

// Every sound effect of a level goes through here: one-shots overlap on the main source;
// the whoosh, the skating loop and the coin chime have controllers of their own.
class GameSoundManager final : public Singleton<GameSoundManager> {
public:
    using ClipPicker = RandomObjectPicker<AudioClipPtr>;

    // Handed to the pickers together with their clip lists in Awake; changing one affects only
    // that group of sounds.
    static constexpr float kStepPickInterval = 0.02f;
    static constexpr float kCrystalPickInterval = 0.05f;
    static constexpr float kLandingPickInterval = 0.05f;
    static constexpr float kLateColorSwitchPickInterval = 0.05f;

    void Awake() override;

    void PlayJumpStart();
    void PlayeDoubleJump();
    void PlayJumpFromNowhere();
    void PlayStepSound();
    // The gain scales the clip's loudness: 0.5 plays at 0.35.
    void PlayLanding(float gain);
    // Unlike the landing gain, the scaled value is limited to the range 0 to 1.
    void PlayBodyHit(float gain);
    void PlayColorSwitchSound0();
    void PlayColorSwitchSound1();
    void PlayCoinPickupSound();
    void PlayCrystalPickupSound();
    void PlayLateColorSwitchSound();
    void PlayDeathSound();
    void PlaySkatePickupSound();
    void PlayBoltPickupSound();
    void PlayFinishSound();
    void StartFlyingSound();
    void StopFlyingSound();
    void StartSkatingSound();
    void StopSkatingSound();
    // The coin chime is left alone: it is short and never paused.
    void PauseAllSounds();
    void ResumeAllSounds();
    // Takes the optional itself, so a picker that hasn't been made yet is simply silent.
    void PlaySoundFromPicker(std::optional<ClipPicker>& picker, float volume);
    void HandleSoundVolumeHasChangedEvent(float volume);

    // Plain pointers that this class neither creates nor deletes. Each is checked for null before
    // use, but they are not cleared here, so the objects behind them must live as long as the
    // manager uses them.
    AudioSource* _audioSource = nullptr;
    FlyingSoundController* _flyingSoundController = nullptr;
    PitchIncreasingSoundController* _coinSoundController = nullptr;
    SkatingSoundController* _skatingSoundController = nullptr;
    AudioClipPtr _jumpStartAudioClip;
    AudioClipPtr _doubleJumpAudioClip;
    AudioClipPtr _jumpFromNowhereAudioClip;
    // Lists of interchangeable variants, read when the pickers are made in Awake.
    std::vector<AudioClipPtr> _stepAudioClips;
    std::vector<AudioClipPtr> _landingAudioClips;
    // [0] switching to blue, [1] to any other colour.
    std::vector<AudioClipPtr> _colorSwitchAudioClips;
    std::vector<AudioClipPtr> _crystalPickupAudioClips;
    std::vector<AudioClipPtr> _lateColorSwitchAudioClips;
    AudioClipPtr _deathAudioClip;
    AudioClipPtr _finishAudioClip;
    AudioClipPtr _skatePickupAudioClip;
    AudioClipPtr _boltPickupAudioClip;
    AudioClipPtr _bodyHitAudioClip;

private:
    void PlayOnce(const AudioClipPtr& clip, float volumeScale);
    void ApplySoundVolume(float volume);

    // Optional because a picker needs its filled clip list, which isn't there yet when the manager
    // is constructed.
    std::optional<ClipPicker> _stepAudioClipPicker;
    std::optional<ClipPicker> _crystalAudioClipPicker;
    std::optional<ClipPicker> _landingAudioClipPicker;
    std::optional<ClipPicker> _lateColorSwitchAudioClipPicker;
    Subscription _soundVolumeSubscription;
    Random _random{0x57E95u};  // footstep loudness
};

}  // namespace zorbin
