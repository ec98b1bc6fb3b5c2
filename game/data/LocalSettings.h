#pragma once

#include <cstdint>

#include "engine/core/Event.h"
#include "game/data/LeaderboardScope.h"

namespace zorbin {

// Device settings kept in the preference store; every read and write goes to the store, so
// nothing is cached here. Three settings raise an event after a write, with the value written.
class LocalSettings final {
public:
    static constexpr float kDefaultMusicVolume = 0.4f;
    static constexpr float kDefaultSoundVolume = 1.0f;
    static constexpr const char* kLevelSelelectionLeaderboardScopeKey = "LevelSelelectionLeaderboardScope";
    static constexpr const char* kMusicVolumeKey = "MusicVolume";
    static constexpr const char* kSoundVolumeKey = "SoundVolume";
    static constexpr const char* kGraphicsQualityKey = "GraphicsQuality";
    static constexpr const char* kScreenRecordingKey = "ScreenRecor";
    static constexpr const char* kFlipControlsKey = "FlipControls";
    static constexpr const char* kColorPaletteKey = "ColorPalette";

    static LeaderboardScope LevelSelelectionLeaderboardScope();
    static void SetLevelSelelectionLeaderboardScope(LeaderboardScope scope);
    static float MusicVolume();
    static void SetMusicVolume(float volume);
    static float SoundVolume();
    static void SetSoundVolume(float volume);
    // 1 = battery saver, 2 = full quality.
    static std::int32_t GraphicsQuality();
    static void SetGraphicsQuality(std::int32_t quality);
    // True only when the stored integer is 1.
    static bool ScreenRecording();
    static void SetScreenRecording(bool on);
    static bool FlipControls();
    static void SetFlipControls(bool on);
    // 0 = standard, 1 = red-green safe, 2 = blue-yellow safe; read when a scene is built.
    static std::int32_t ColorPalette();
    static void SetColorPalette(std::int32_t palette);

    // Listeners are dropped when a new runtime starts, so no callback outlives the objects of the
    // runtime that added it.
    static Event<LeaderboardScope>& LevelSelelectionLeaderboardScopeHasChangedEvent();
    static Event<float>& MusicVolumeHasChangedEvent();
    static Event<float>& SoundVolumeHasChangedEvent();
};

}  // namespace zorbin
