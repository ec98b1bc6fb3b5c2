#pragma once

#include <cstdint>
#include <string>

namespace zorbin {

// Builds numbers into a reused text buffer without temporary strings (the HUD rebuilds its
// time text every frame).
class StringBuilderExtension final {
public:
    static constexpr char charToInt[] = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'};

    static void AppendNumber(std::string& buffer, int32_t number);
    static void AppendNumber(std::string& buffer, uint32_t number);
    // Reverses buffer[startIndex..endIndex], both inclusive.
    static void Swap(std::string& buffer, int startIndex, int endIndex);
};

}  // namespace zorbin
