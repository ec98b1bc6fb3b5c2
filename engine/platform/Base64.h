#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zorbin {

// Base64 with the standard alphabet and '=' padding (RFC 4648 section 4).
// Decoding is strict: the length must be a multiple of four, only alphabet characters may appear
// (no whitespace or line breaks), padding only at the end, and the unused low bits of the last
// character must be zero, so every byte string has exactly one accepted text.
class Base64 final {
public:
    static std::string Encode(std::span<const std::uint8_t> bytes);
    static std::string Encode(std::string_view bytes);

    // The bytes, or empty when the text is not strict Base64.
    static std::optional<std::vector<std::uint8_t>> Decode(std::string_view text);
    static std::optional<std::string> DecodeToString(std::string_view text);
};

}  // namespace zorbin
