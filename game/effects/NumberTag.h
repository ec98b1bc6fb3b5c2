#pragma once

#include "engine/core/Component.h"

namespace zorbin {

// Numbers an object for the level's authors (the order of a row of props); no behaviour.
class NumberTag final : public Component {
public:
    int number = 0;
};

}  // namespace zorbin
