/*
 * Polls the player's colour in each late update and repaints the body only when it has changed.
 */
#include "game/art/ZorbinBodyColor.h"

#include "engine/render/MeshRenderer.h"
#include "game/art/ZorbinArt.h"
#include "game/gameplay/PlayerColor.h"

namespace zorbin {

void ZorbinBodyColor::LateUpdate() {
    PlayerColor* color = _playerColor.Get();
    MeshRenderer* body = _body.Get();
    if (!color || !body) return;
    // _any forces the first paint, because _shown starts at Undefined, which may also be the
    // current colour.
    if (_any && color->CurrentColor() == _shown) return;
    _shown = color->CurrentColor();
    _any = true;
    ZorbinArt::SetBodyColor(*body, _shown);
}

}  // namespace zorbin
