/*
 * Appends whole numbers to a text buffer in place. The digits come out lowest first, so they are
 * written backwards behind the existing text, and Swap then reverses just that new part.
 */
#include "game/core/StringBuilderExtension.h"

namespace zorbin {

namespace {
// For -120 this appends "021-" and reverses it to "-120". The loop body runs before its test, so 0
// still gives one digit.
void AppendMagnitude(std::string& buffer, uint32_t magnitude, bool negative) {
    const int start = static_cast<int>(buffer.size());
    do {
        buffer.push_back(StringBuilderExtension::charToInt[magnitude % 10]);
        magnitude /= 10;
    } while (magnitude != 0);
    if (negative) buffer.push_back('-');
    StringBuilderExtension::Swap(buffer, start, static_cast<int>(buffer.size()) - 1);
}
}  // namespace

void StringBuilderExtension::AppendNumber(std::string& buffer, int32_t number) {
    // Unsigned negation keeps the smallest number exact.
    const bool negative = number < 0;
    const uint32_t magnitude = negative ? 0u - static_cast<uint32_t>(number) : static_cast<uint32_t>(number);
    AppendMagnitude(buffer, magnitude, negative);
}

void StringBuilderExtension::AppendNumber(std::string& buffer, uint32_t number) {
    AppendMagnitude(buffer, number, false);
}

// The ends are clamped to the buffer; in an empty buffer endIndex becomes -1 and nothing is
// touched.
void StringBuilderExtension::Swap(std::string& buffer, int startIndex, int endIndex) {
    if (startIndex < 0) startIndex = 0;
    if (endIndex >= static_cast<int>(buffer.size())) endIndex = static_cast<int>(buffer.size()) - 1;
    while (startIndex < endIndex) {
        std::swap(buffer[static_cast<size_t>(startIndex)], buffer[static_cast<size_t>(endIndex)]);
        ++startIndex;
        --endIndex;
    }
}

}  // namespace zorbin
