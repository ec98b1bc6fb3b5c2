#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace zorbin {

// As LocalizedUIText, for strings whose colour markup names the game's colours by placeholder:
// "#COLOR1", "#COLOR2" and "#COLOR3" become the gold, pink and blue of the interface.
class LocalizedColorUIText final : public Component {
public:
    LocalizedColorUIText() = default;
    explicit LocalizedColorUIText(std::string key) : _key(std::move(key)) {}

    void Awake() override;

    // The placeholders replaced, in order.
    static std::string ReplaceColorPlaceholders(std::string_view text);

    std::string _key;
};

}  // namespace zorbin
