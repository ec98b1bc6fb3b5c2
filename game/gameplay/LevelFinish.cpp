#include "game/gameplay/LevelFinish.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/core/ExtensionMethods.h"

namespace zorbin {

void LevelFinish::OnTriggerEnter2D(Collider2D& other) {
    if (ExtensionMethods::ContainsLayer(_playerLayerMask, other.GetGameObject().Layer())) PlayerDidEnterFinishEvent.Invoke();
}

}  // namespace zorbin
