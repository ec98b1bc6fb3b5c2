#pragma once

#include "engine/core/Component.h"

namespace zorbin {

class Text;

// Gives the text on the same object the current language's font when created, if there is one.
class LocalizedUITextFont final : public Component {
public:
    void Awake() override;

    static void ApplyFont(Text& text);
};

}  // namespace zorbin
