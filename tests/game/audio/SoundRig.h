/*
 * Builds a wired set of game sound components for tests and hands out pointers to them. Build()
 * creates four game objects, gives the three controllers their own sources, connects them and the
 * main source to GameSoundManager, and only then activates the manager's object. Call it before
 * reading any pointer. Tests then play sounds through the manager and read the volume straight
 * from a source's output.
 */
#pragma once

#include "AudioFixture.h"
#include "engine/core/GameObject.h"
#include "game/audio/FlyingSoundController.h"
#include "game/audio/GameSoundManager.h"
#include "game/audio/PitchIncreasingSoundController.h"
#include "game/audio/SkatingSoundController.h"

namespace zorbin::test {

// The level's sound rig as a scene has it, every clip a constant level, so what comes out of
// a source is the volume it is played at. The jump from nowhere has a level of its own, so
// the three jumps are heard at 0.4, 0.3 and 0.2.
struct SoundRig {
    static constexpr float kJumpStartLevel = 1.0f;
    static constexpr float kDoubleJumpLevel = 1.0f;
    // 0.75 × 0.4 = 0.3. At a level of 1 this jump would sound at 0.4 and could not be told from
    // the jump start.
    static constexpr float kJumpFromNowhereLevel = 0.75f;

    void Build() {
        GameObject& root = GameObject::Create("GameSoundManager");
        // Kept inactive while the fields are filled, so that the manager does not wake up with its
        // source, controllers and clips still null.
        root.SetActive(false);
        manager = &root.AddComponent<GameSoundManager>();
        main = &root.AddComponent<AudioSource>();
        GameObject& f = GameObject::Create("Flying");
        flying = &f.AddComponent<FlyingSoundController>();
        flyingSource = &f.AddComponent<AudioSource>();
        flying->_audioSource = flyingSource;
        flying->_flyingAudioClip = AudioFixture::Level(1.0f);
        GameObject& c = GameObject::Create("Coin");
        coin = &c.AddComponent<PitchIncreasingSoundController>();
        coinSource = &c.AddComponent<AudioSource>();
        coin->_audioSource = coinSource;
        coin->_audioClips = {AudioFixture::Level(0.05f)};
        GameObject& s = GameObject::Create("Skating");
        skating = &s.AddComponent<SkatingSoundController>();
        skatingSource = &s.AddComponent<AudioSource>();
        // The looping clip is set on the source itself, unlike the flying and coin clips, which
        // are given to their controllers.
        skatingSource->SetClip(AudioFixture::Level(2.0f));
        skatingSource->SetLoop(true);
        skating->_audioSource = skatingSource;

        manager->_audioSource = main;
        manager->_flyingSoundController = flying;
        manager->_coinSoundController = coin;
        manager->_skatingSoundController = skating;
        const AudioClipPtr shortClip = AudioFixture::Level(0.03f);  // ends within two frames
        manager->_jumpStartAudioClip = AudioFixture::Level(0.03f, kJumpStartLevel);
        manager->_doubleJumpAudioClip = AudioFixture::Level(0.03f, kDoubleJumpLevel);
        manager->_jumpFromNowhereAudioClip = AudioFixture::Level(0.03f, kJumpFromNowhereLevel);
        // These five share one clip at the same level, so a test cannot tell them apart by the
        // clip, only by the volume they are played at.
        for (AudioClipPtr* clip : {&manager->_deathAudioClip, &manager->_finishAudioClip,
                                   &manager->_skatePickupAudioClip, &manager->_boltPickupAudioClip,
                                   &manager->_bodyHitAudioClip})
            *clip = shortClip;
        manager->_stepAudioClips = {AudioFixture::Level(0.2f), AudioFixture::Level(0.2f)};  // long enough to overlap
        manager->_landingAudioClips = {shortClip};
        manager->_colorSwitchAudioClips = {shortClip, shortClip};
        manager->_crystalPickupAudioClips = {shortClip};
        manager->_lateColorSwitchAudioClips = {shortClip};
        // Must stay the last step, after the last field has been assigned.
        root.SetActive(true);
    }

    // Null until Build() has run. The components belong to their game objects, so these pointers
    // must not be used once those objects are destroyed.
    GameSoundManager* manager = nullptr;
    AudioSource* main = nullptr;
    FlyingSoundController* flying = nullptr;
    AudioSource* flyingSource = nullptr;
    PitchIncreasingSoundController* coin = nullptr;
    AudioSource* coinSource = nullptr;
    SkatingSoundController* skating = nullptr;
    AudioSource* skatingSource = nullptr;
};

}  // namespace zorbin::test
