#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zorbin {

class Utf8 final {
public:
    // The code point at text[i] and advances i; malformed bytes give U+FFFD, one byte each.
    static uint32_t Next(std::string_view text, size_t& i);
    static void Append(std::string& out, uint32_t codepoint);
};

}  // namespace zorbin
