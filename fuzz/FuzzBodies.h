#pragma once

// The bodies of the fuzz targets, shared with the test that runs their seed corpora, so the
// corpora are exercised by every ordinary test run too. Each body checks properties that must
// hold for any input and aborts when one does not.

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <span>
#include <string_view>

#include "engine/platform/Base64.h"
#include "game/data/ProgressJson.h"
#include "game/data/SerializationHelpers.h"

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

}  // namespace zorbin::fuzz
