#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/gameplay/ZorbinColor.h"

namespace zorbin {

class MeshRenderer;
class PlayerColor;

// Shows the zorbin's current colour on its body (tint and pattern), whatever changed it.
class ZorbinBodyColor final : public Component {
public:
    void LateUpdate() override;

    Handle<PlayerColor> _playerColor;
    Handle<MeshRenderer> _body;

private:
    ZorbinColor _shown = ZorbinColor::Undefined;
    bool _any = false;
};

}  // namespace zorbin
