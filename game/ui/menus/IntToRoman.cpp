/*
 * Builds a Roman numeral by taking the largest symbol value that still fits until nothing is left.
 */
#include "game/ui/menus/IntToRoman.h"

#include <stdexcept>

namespace zorbin {

std::string IntToRoman::Roman(int number) {
    if (number < 0 || number >= 4000)
        throw std::out_of_range("Number cannot be converted to Roman representation. Use number between 1 and 3999.");
    // The values have to stay in descending order with the subtractive pairs among them: 1994
    // becomes M, CM, XC, IV.
    static constexpr struct {
        int value;
        const char* symbol;
    } kSymbols[] = {{1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
                    {40, "XL"},  {10, "X"},   {9, "IX"},  {5, "V"},    {4, "IV"},  {1, "I"}};
    std::string out;
    for (const auto& s : kSymbols)
        while (number >= s.value) {
            out += s.symbol;
            number -= s.value;
        }
    return out;
}

}  // namespace zorbin
