#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace zorbin {

class Text;

// Builds the credits: the localized title, then six localized headings, each followed by its
// fixed names (not localized) and an empty line.
class CreditsText final : public Component {
public:
    void Start() override;

    static std::string BuildCredits();

    Handle<Text> _text;
};

}  // namespace zorbin
