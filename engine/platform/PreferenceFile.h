#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace zorbin {

using PreferenceValue = std::variant<std::int32_t, float, std::string>;
using PreferenceMap = std::map<std::string, PreferenceValue, std::less<>>;

// The on-disk form of the preference store:
//   line 1: "zorbin-prefs/1 <body length> <CRC-32 of the body, 8 hex digits>\n"
//   body:   {"ints":{key:int,...},"floats":{key:"<IEEE bits, 8 hex digits>",...},
//            "strings":{key:text,...},"bytes":{key:"<Base64>",...}}
// Floats are kept as their bit pattern so that every value, NaN payloads and -0 included, reads back
// exactly; "bytes" holds string values that are not UTF-8, which JSON cannot carry as text.
// The header makes a truncated or damaged file detectable instead of silently half-read.
class PreferenceFile final {
public:
    static constexpr std::string_view kMagic = "zorbin-prefs/1";

    static std::string Encode(const PreferenceMap& values);

    // The values, or empty with the reason in error. Never throws, whatever the bytes.
    static std::optional<PreferenceMap> Decode(std::string_view bytes, std::string& error);
};

}  // namespace zorbin
