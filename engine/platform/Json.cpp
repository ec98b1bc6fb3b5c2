/*
 * Supplies the checks and float conversions behind the Json templates. Parse runs MaxNesting
 * before the parser sees the text, while FromFloat and ToFloat carry floats through decimal text
 * with ShortestAsDouble and NarrowExactly. No state is kept between calls.
 */
#include "engine/platform/Json.h"

#include <charconv>
#include <cstdlib>

namespace zorbin {

int Json::MaxNesting(std::string_view text) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    bool escaped = false;
    // Brackets inside strings are skipped, and the escaped flag keeps an escaped quote from ending
    // a string: [{"a":"]"}] gives 2.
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
                // A stray closer cannot take the depth below zero, so ]][ still counts 1.
                if (depth > 0) --depth;
                break;
            default: break;
        }
    }
    return deepest;
}

double Json::ShortestAsDouble(float value) {
    char buf[64];
    // One byte is held back for the terminator, which strtod needs and to_chars does not write.
    auto result = std::to_chars(buf, buf + sizeof buf - 1, value);
    *result.ptr = '\0';
    return std::strtod(buf, nullptr);
}

float Json::NarrowExactly(double d) {
    float out = static_cast<float>(d);
    // 7.038531e-26 is one text whose double narrows to the neighbour of the float it came from;
    // the float whose own shortest text is this number is the one that was written.
    if (std::isfinite(out) && out != 0.0f && ShortestAsDouble(out) != d) {
        // Only the two adjacent floats are tried; if neither matches, the plain narrowing stands.
        for (float candidate : {std::nextafter(out, -INFINITY), std::nextafter(out, INFINITY)})
            if (ShortestAsDouble(candidate) == d) return candidate;
    }
    return out;
}

bool Json::NonFiniteFromText(const std::string& s, float& out) {
    if (s == "NaN") out = std::numeric_limits<float>::quiet_NaN();
    else if (s == "Infinity") out = std::numeric_limits<float>::infinity();
    else if (s == "-Infinity") out = -std::numeric_limits<float>::infinity();
    else return false;
    return true;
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
        // i + extra is the index of the last byte of the sequence, so a cut-off sequence fails
        // before the loop reads it.
        if (i + static_cast<std::size_t>(extra) >= n) return false;
        for (int k = 1; k <= extra; ++k) {
            auto cc = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((cc & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits: C3 A9 starts with 3 and ends as (3 << 6) |
            // 0x29 = 0xE9.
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
