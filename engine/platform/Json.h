#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace zorbin {

// JSON text in and out for saved records and authored data. Records have their own
// to_json/from_json; these helpers give them bounded parsing and exact numbers.
class Json final {
public:
    // Nesting deeper than this is refused before parsing: no saved record nests that deep,
    // and the limit keeps hostile text from exhausting memory or stack.
    static constexpr int kDefaultMaxDepth = 64;

    // The parsed value, or empty with the reason in *error. Never throws.
    static std::optional<nlohmann::json> Parse(std::string_view text, std::string* error = nullptr,
                                               int maxDepth = kDefaultMaxDepth);

    // Indented text (indent < 0: compact). Strings that are not UTF-8 are replaced, never thrown on.
    static std::string Dump(const nlohmann::json& value, int indent = 2);

    // A number that reads back through ToFloat bit for bit, written in the shortest decimal form
    // ("0.4", not "0.4000000059604645"). Non-finite values, which JSON lacks, become the strings
    // "NaN", "Infinity" and "-Infinity".
    static nlohmann::json FromFloat(float value);

    // Any JSON number (or one of the three strings above) as the nearest 32-bit float.
    static bool ToFloat(const nlohmann::json& value, float& out);

    // An integer JSON number within the 32-bit range.
    static bool ToInt32(const nlohmann::json& value, std::int32_t& out);

    // True when the text is well-formed UTF-8 (JSON strings must be).
    static bool IsValidUtf8(std::string_view text);

    // Depth of the deepest array or object in the text, counting only brackets outside strings.
    static int MaxNesting(std::string_view text);
};

}  // namespace zorbin
