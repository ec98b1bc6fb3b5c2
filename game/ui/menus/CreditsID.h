#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace zorbin {

// The support identifier line of the credits: asks for the identifier every physics step until
// one is known, then shows it once. Without a source (no publisher news client in this build)
// the line stays empty.
class CreditsID final : public Component {
public:
    void FixedUpdate() override;

    static std::function<std::string()>& SupportIdentifierSource();

    std::string identifier;
};

}  // namespace zorbin
