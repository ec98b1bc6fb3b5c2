#include "engine/platform/Json.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace zorbin {

namespace {
double ShortestAsDouble(float value);
}  // namespace

int Json::MaxNesting(std::string_view text) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        switch (c) {
            case '"': inString = true; break;
            case '[':
            case '{':
                if (++depth > deepest) deepest = depth;
                break;
            case ']':
            case '}':
                if (depth > 0) --depth;
                break;
            default: break;
        }
    }
    return deepest;
}

std::optional<nlohmann::json> Json::Parse(std::string_view text, std::string* error, int maxDepth) {
    if (MaxNesting(text) > maxDepth) {
        if (error) *error = "nesting deeper than " + std::to_string(maxDepth);
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

std::string Json::Dump(const nlohmann::json& value, int indent) {
    return value.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

nlohmann::json Json::FromFloat(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // The shortest decimal text of the float, read as a double: the writer prints that double in
    // its own shortest form, which is the same text, and narrowing it back gives the float again.
    const double asDouble = ShortestAsDouble(value);
    if (asDouble == 0.0 && std::signbit(value)) return -0.0;
    return asDouble;
}

namespace {

double ShortestAsDouble(float value) {
    char buf[64];
    auto result = std::to_chars(buf, buf + sizeof buf, value);
    *result.ptr = '\0';
    return std::strtod(buf, nullptr);
}

}  // namespace

bool Json::ToFloat(const nlohmann::json& value, float& out) {
    if (value.is_number()) {
        const double d = value.get<double>();
        out = static_cast<float>(d);
        // Narrowing the double can round a second time the wrong way (7.038531e-26 is one such
        // text); the float whose own shortest text is this number is the one that was written.
        if (std::isfinite(out) && out != 0.0f && ShortestAsDouble(out) != d) {
            for (float candidate : {std::nextafter(out, -INFINITY), std::nextafter(out, INFINITY)})
                if (ShortestAsDouble(candidate) == d) out = candidate;
        }
        return true;
    }
    if (value.is_string()) {
        const auto& s = value.get_ref<const std::string&>();
        if (s == "NaN") out = std::numeric_limits<float>::quiet_NaN();
        else if (s == "Infinity") out = std::numeric_limits<float>::infinity();
        else if (s == "-Infinity") out = -std::numeric_limits<float>::infinity();
        else return false;
        return true;
    }
    return false;
}

bool Json::ToInt32(const nlohmann::json& value, std::int32_t& out) {
    if (value.is_number_unsigned()) {
        auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return false;
        out = static_cast<std::int32_t>(v);
        return true;
    }
    if (value.is_number_integer()) {
        auto v = value.get<std::int64_t>();
        if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
            return false;
        out = static_cast<std::int32_t>(v);
        return true;
    }
    return false;
}

bool Json::IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        int extra;
        std::uint32_t cp;
        if ((c & 0xE0) == 0xC0) extra = 1, cp = c & 0x1F;
        else if ((c & 0xF0) == 0xE0) extra = 2, cp = c & 0x0F;
        else if ((c & 0xF8) == 0xF0) extra = 3, cp = c & 0x07;
        else return false;
        if (i + static_cast<std::size_t>(extra) >= n) return false;
        for (int k = 1; k <= extra; ++k) {
            auto cc = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        if ((extra == 1 && cp < 0x80) || (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000) ||
            cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

}  // namespace zorbin
