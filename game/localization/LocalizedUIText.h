#pragma once

#include <string>

#include "engine/core/Component.h"

namespace zorbin {

// Puts the localized text of `_key` (and the language's font, when there is one) into the text
// component on the same object when created; later language choices show on the next screen.
class LocalizedUIText final : public Component {
public:
    LocalizedUIText() = default;
    explicit LocalizedUIText(std::string key) : _key(std::move(key)) {}

    void Awake() override;

    std::string _key;
};

}  // namespace zorbin
