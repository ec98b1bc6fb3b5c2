#pragma once

#include <string>

namespace zorbin {

// World numbers as Roman numerals ("I - 5" on panels and the level-complete screen).
class IntToRoman final {
public:
    // 0 gives ""; a negative number or one of 4000 or more throws std::out_of_range.
    static std::string Roman(int number);
};

}  // namespace zorbin
