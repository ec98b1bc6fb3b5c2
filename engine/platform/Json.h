#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace zorbin {

// JSON text in and out for saved records and authored data. Records have their own
// to_json/from_json; these helpers give them bounded parsing and exact numbers. The templates work
// for nlohmann::json and nlohmann::ordered_json (saved records keep their members in field order).
class Json final {
public:
    // Nesting deeper than this is refused before parsing: no saved record nests that deep,
    // and the limit keeps hostile text from exhausting memory or stack.
    static constexpr int kDefaultMaxDepth = 64;

    // The parsed value, or empty with the reason in error. Never throws.
    template <class J = nlohmann::json>
    static std::optional<J> Parse(std::string_view text, std::string& error, int maxDepth = kDefaultMaxDepth) {
        if (MaxNesting(text) > maxDepth) {
            error = "nesting deeper than " + std::to_string(maxDepth);
            return std::nullopt;
        }
        try {
            return J::parse(text.begin(), text.end());
        } catch (const std::exception& e) {
            error = e.what();
            return std::nullopt;
        }
    }

    // Indented text (indent < 0: compact). Strings that are not UTF-8 are replaced, never thrown on.
    template <class J>
    static std::string Dump(const J& value, int indent = 2) {
        return value.dump(indent, ' ', false, J::error_handler_t::replace);
    }

    // A number that reads back through ToFloat bit for bit, written in the shortest decimal form
    // ("0.4", not "0.4000000059604645"). Non-finite values, which JSON lacks, become the strings
    // "NaN", "Infinity" and "-Infinity".
    template <class J = nlohmann::json>
    static J FromFloat(float value) {
        if (std::isnan(value)) return "NaN";
        if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
        // The shortest decimal text of the float, read as a double: the writer prints that double
        // in its own shortest form, which is the same text.
        const double d = ShortestAsDouble(value);
        return d == 0.0 && std::signbit(value) ? -0.0 : d;
    }

    // Any JSON number (or one of the three strings above) as the nearest 32-bit float.
    template <class J>
    static bool ToFloat(const J& value, float& out) {
        if (value.is_number()) {
            out = NarrowExactly(value.template get<double>());
            return true;
        }
        if (value.is_string()) return NonFiniteFromText(value.template get_ref<const std::string&>(), out);
        return false;
    }

    // An integer JSON number within the 32-bit range.
    template <class J>
    static bool ToInt32(const J& value, std::int32_t& out) {
        if (value.is_number_unsigned()) {
            auto v = value.template get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return false;
            out = static_cast<std::int32_t>(v);
            return true;
        }
        if (value.is_number_integer()) {
            auto v = value.template get<std::int64_t>();
            if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) return false;
            out = static_cast<std::int32_t>(v);
            return true;
        }
        return false;
    }

    // True when the text is well-formed UTF-8 (JSON strings must be).
    static bool IsValidUtf8(std::string_view text);

    // Depth of the deepest array or object in the text, counting only brackets outside strings.
    static int MaxNesting(std::string_view text);

    // The float's shortest round-trip decimal text, read as a double.
    static double ShortestAsDouble(float value);
    // The float a double written by FromFloat came from (plain narrowing can round twice the wrong
    // way); for other doubles the nearest float.
    static float NarrowExactly(double value);

private:
    static bool NonFiniteFromText(const std::string& text, float& out);
};

}  // namespace zorbin
