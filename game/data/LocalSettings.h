#pragma once

#include <cstdint>
#include <string>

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
    static constexpr const char* kLanguageKey = "Language";
    static constexpr const char* kColorPaletteKey = "ColorPalette";
    static constexpr std::int32_t kColorPaletteCount = 3;
    static constexpr const char* kGhostKey = "Ghost";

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
    // The language's code name ("ZH", "EN"); empty when the player never chose one.
    static std::string Language();
    static void SetLanguage(const std::string& code);
    // 0 = standard, 1 = red-green safe, 2 = blue-yellow safe; anything else stored reads as 0.
    static std::int32_t ColorPalette();
    static void SetColorPalette(std::int32_t palette);
    // The ghost of the best run while playing; on unless the stored integer is 0.
    static bool Ghost();
    static void SetGhost(bool on);

    // Listeners are dropped when a new runtime starts, so no callback outlives the objects of the
    // runtime that added it.
    static Event<LeaderboardScope>& LevelSelelectionLeaderboardScopeHasChangedEvent();
    static Event<float>& MusicVolumeHasChangedEvent();
    static Event<float>& SoundVolumeHasChangedEvent();
};

}  // namespace zorbin
