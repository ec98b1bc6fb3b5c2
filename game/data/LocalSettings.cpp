/*
 * Reads and writes device settings through the shared preference store, mostly passing a default
 * for a key not yet stored. The setters for the leaderboard scope and the two volumes store first
 * and raise their event after, so a listener that reads the setting back finds the new value. The
 * events live in one object held by the current runtime: asking for an event creates it, while a
 * setter only looks for it.
 */
#include "game/data/LocalSettings.h"

#include "engine/core/Runtime.h"
#include "engine/platform/PreferenceStore.h"

namespace zorbin {

namespace {

}  // namespace

// The change events are kept by the runtime (their subscribers live in its scenes), made on
// first use.
struct LocalSettingsEvents {
    Event<LeaderboardScope> scope;
    Event<float> music;
    Event<float> sound;
};

namespace {

// Uses the current runtime without asking whether there is one, so subscribe only while a runtime
// is alive.
LocalSettingsEvents& TheEvents() { return Runtime::Current().GetOrEmplace<LocalSettingsEvents>(); }

// A setting changed with no runtime alive has nobody to tell.
LocalSettingsEvents* Listeners() { return Runtime::HasCurrent() ? Runtime::Current().Find<LocalSettingsEvents>() : nullptr; }

PreferenceStore& Store() { return PreferenceStore::Shared(); }

}  // namespace

LeaderboardScope LocalSettings::LevelSelelectionLeaderboardScope() {
    return static_cast<LeaderboardScope>(Store().GetInt(kLevelSelelectionLeaderboardScopeKey, 0));
}

void LocalSettings::SetLevelSelelectionLeaderboardScope(LeaderboardScope scope) {
    // The enum's integer is what gets stored, so renumbering its values would change the meaning
    // of settings already saved.
    Store().SetInt(kLevelSelelectionLeaderboardScopeKey, static_cast<std::int32_t>(scope));
    if (LocalSettingsEvents* e = Listeners()) e->scope.Invoke(scope);
}

float LocalSettings::MusicVolume() { return Store().GetFloat(kMusicVolumeKey, kDefaultMusicVolume); }

void LocalSettings::SetMusicVolume(float volume) {
    Store().SetFloat(kMusicVolumeKey, volume);
    // Raised even when the volume equals the old one, as nothing compares them.
    if (LocalSettingsEvents* e = Listeners()) e->music.Invoke(volume);
}

float LocalSettings::SoundVolume() { return Store().GetFloat(kSoundVolumeKey, kDefaultSoundVolume); }

void LocalSettings::SetSoundVolume(float volume) {
    Store().SetFloat(kSoundVolumeKey, volume);
    if (LocalSettingsEvents* e = Listeners()) e->sound.Invoke(volume);
}

// Full quality applies until another value is stored.
std::int32_t LocalSettings::GraphicsQuality() { return Store().GetInt(kGraphicsQualityKey, 2); }
void LocalSettings::SetGraphicsQuality(std::int32_t quality) { Store().SetInt(kGraphicsQualityKey, quality); }

bool LocalSettings::ScreenRecording() { return Store().GetInt(kScreenRecordingKey, 0) == 1; }
void LocalSettings::SetScreenRecording(bool on) { Store().SetInt(kScreenRecordingKey, on ? 1 : 0); }

std::string LocalSettings::Language() { return Store().GetString(kLanguageKey); }
void LocalSettings::SetLanguage(const std::string& code) { Store().SetString(kLanguageKey, code); }

// The range is checked on reading, not on writing: a stored -1 reads as 0, and the store keeps the
// -1.
std::int32_t LocalSettings::ColorPalette() {
    const std::int32_t palette = Store().GetInt(kColorPaletteKey, 0);
    return palette >= 0 && palette < kColorPaletteCount ? palette : 0;
}
void LocalSettings::SetColorPalette(std::int32_t palette) { Store().SetInt(kColorPaletteKey, palette); }

bool LocalSettings::FlipControls() { return Store().GetInt(kFlipControlsKey, 0) == 1; }
void LocalSettings::SetFlipControls(bool on) { Store().SetInt(kFlipControlsKey, on ? 1 : 0); }
// On by default and for any nonzero integer, unlike FlipControls, which is on only for 1.
bool LocalSettings::Ghost() { return Store().GetInt(kGhostKey, 1) != 0; }
void LocalSettings::SetGhost(bool on) { Store().SetInt(kGhostKey, on ? 1 : 0); }


// The reference leads into the runtime's own object, so fetch it again after a new runtime starts
// instead of keeping it.
Event<LeaderboardScope>& LocalSettings::LevelSelelectionLeaderboardScopeHasChangedEvent() { return TheEvents().scope; }
Event<float>& LocalSettings::MusicVolumeHasChangedEvent() { return TheEvents().music; }
Event<float>& LocalSettings::SoundVolumeHasChangedEvent() { return TheEvents().sound; }

}  // namespace zorbin
