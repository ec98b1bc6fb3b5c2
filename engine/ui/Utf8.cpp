/*
 * Converts between UTF-8 bytes and code points, one at a time. Next moves i forward on every path,
 * so a loop over malformed text still ends.
 */
#include "engine/ui/Utf8.h"

namespace zorbin {

uint32_t Utf8::Next(std::string_view s, size_t& i) {
    constexpr uint32_t kBad = 0xFFFD;
    const auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
    // The caller must ensure i is below the size, as this byte is read unchecked.
    const uint8_t b0 = byte(i);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int extra = 0;
    uint32_t cp = 0, min = 0;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1, cp = b0 & 0x1Fu, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2, cp = b0 & 0x0Fu, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3, cp = b0 & 0x07u, min = 0x10000;
    } else {
        ++i;
        return kBad;
    }
    // The sum is the index of the last byte needed, so equality with the size is already too
    // short.
    if (i + static_cast<size_t>(extra) >= s.size()) {  // cut short
        ++i;
        return kBad;
    }
    for (int k = 1; k <= extra; ++k) {
        const uint8_t b = byte(i + static_cast<size_t>(k));
        if ((b & 0xC0) != 0x80) {
            ++i;
            return kBad;
        }
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (b & 0x3Fu);
    }
    // Rejects overlong forms (C0 80 decodes to 0, below the two-byte minimum 0x80), surrogates and
    // values past the Unicode range.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return kBad;
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

void Utf8::Append(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace zorbin
