#pragma once

// The bodies of the fuzz targets, shared with the test that runs their seed corpora, so the
// corpora are exercised by every ordinary test run too. Each body checks properties that must
// hold for any input and aborts when one does not.

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

#include "engine/platform/Base64.h"
#include "engine/platform/Crc32.h"
#include "engine/platform/PreferenceFile.h"
#include "game/app/ReplayFile.h"
#include "game/data/GameServicesConfig.h"
#include "game/data/GameStaticDataJson.h"
#include "game/data/ProgressJson.h"
#include "game/data/SerializationHelpers.h"
#include "game/scenes/LevelFile.h"

namespace zorbin::fuzz {

inline void Require(bool condition) {
    if (!condition) std::abort();
}

// The progress loader: any text gives a tree or an error; a tree writes back to text that reads
// to the same tree.
inline int ProgressJsonOne(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto root = ProgressJson::FromText(text, error);
    if (!root) return 0;
    const std::string written = ProgressJson::ToText(*root);
    auto again = ProgressJson::FromText(written, error);
    Require(again.has_value());
    Require(ProgressJson::ToText(*again) == written);
    return 0;
}

// The MS-NRBF reader against every record shape; whatever it accepts writes back and reads again.
inline int NrbfReaderOne(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    std::string error;
    if (auto root = SerializationHelpers::DeserializeData<GameDynamicData>(bytes, error)) {
        auto written = SerializationHelpers::SerializeObject(*root, error);
        Require(written.has_value());
        auto again = SerializationHelpers::DeserializeData<GameDynamicData>(*written, error);
        Require(again.has_value());
        Require(ProgressJson::ToText(*again) == ProgressJson::ToText(*root));
    }
    if (auto cache = SerializationHelpers::DeserializeData<GameCenterDynamicData>(bytes, error)) {
        auto written = SerializationHelpers::SerializeObject(*cache, error);
        Require(written && SerializationHelpers::DeserializeData<GameCenterDynamicData>(*written, error).has_value());
    }
    (void)SerializationHelpers::DeserializeData<AchievementsDynamicData>(bytes, error);
    return 0;
}

// Strict Base64: text that decodes is the one canonical encoding of its bytes.
inline int Base64DecodeOne(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto bytes = Base64::Decode(text)) Require(Base64::Encode(*bytes) == text);
    auto back = Base64::Decode(Base64::Encode(std::span<const std::uint8_t>(data, size)));
    Require(back && back->size() == size && std::equal(back->begin(), back->end(), data));
    return 0;
}

// A level file: parsed or refused with a message, never a crash.
inline int LevelFileOne(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto level = LevelFile::Parse(text, "fuzz.json", error);
    Require(level.has_value() || !error.empty());
    return 0;
}

// A replay: parsed or refused; what parses writes back to text that parses to the same text.
inline int ReplayFileOne(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto replay = ReplayFile::Parse(text, "fuzz.replay", error);
    Require(replay.has_value() || !error.empty());
    if (!replay) return 0;
    const std::string written = replay->ToJson();
    auto again = ReplayFile::Parse(written, "again.replay", error);
    Require(again.has_value());
    Require(again->ToJson() == written);
    return 0;
}

// A decoded store encodes to a file that decodes to the same encoding.
inline void RequirePreferencesRoundTrip(const PreferenceMap& values) {
    const std::string written = PreferenceFile::Encode(values);
    std::string error;
    auto again = PreferenceFile::Decode(written, error);
    Require(again.has_value());
    Require(PreferenceFile::Encode(*again) == written);
}

// The preference file as stored, header and checksum included.
inline int PreferenceFileOne(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string error;
    if (auto values = PreferenceFile::Decode(bytes, error)) RequirePreferencesRoundTrip(*values);
    return 0;
}

// The preference file's body under a header rebuilt to match it, so mutations reach the body's
// reader instead of stopping at the checksum.
inline int PreferenceBodyOne(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    char crc[9];
    std::snprintf(crc, sizeof crc, "%08x", static_cast<unsigned>(Crc32(body)));
    std::string file = std::string(PreferenceFile::kMagic) + " " + std::to_string(size) + " " + crc + "\n";
    file.append(body);
    std::string error;
    if (auto values = PreferenceFile::Decode(file, error)) RequirePreferencesRoundTrip(*values);
    return 0;
}

// The static data table (levels, worlds, medals).
inline int StaticDataOne(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto table = GameStaticDataJson::FromText(text, error);
    Require(table.has_value() || !error.empty());
    return 0;
}

// The services table (leaderboards, achievements).
inline int ServicesOne(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto config = GameServicesConfig::FromText(text, error);
    Require(config.has_value() || !error.empty());
    return 0;
}

}  // namespace zorbin::fuzz
