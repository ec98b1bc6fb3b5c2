/*
 * Chooses a platform's mesh from its tag and puts it on the object, adding a filter and renderer
 * when they are absent. Awake, a new shape and a tag change all end in ShowTag, which skips the
 * work when the look is already shown.
 */
#include "game/art/PlatformVisual.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/gameplay/PlatformLock.h"

namespace zorbin {

void PlatformVisual::Awake() { ShowTag(GetGameObject().Tag()); }

void PlatformVisual::OnTagChanged(GameObject& platform) {
    if (PlatformVisual* v = platform.GetComponent<PlatformVisual>(); v && !platform.IsDestroying()) v->ShowTag(platform.Tag());
}

void PlatformVisual::SetShape(const PlatformShape& shape) {
    _shape = shape;
    // Clearing the flag forces a rebuild, since the look itself may be unchanged.
    _shown = false;
    ShowTag(GetGameObject().Tag());
}

void PlatformVisual::ShowTag(const std::string& tag) {
    PlatformLook look = PlatformArt::LookForTag(tag);
    // A lock may use any deadly tag; while it holds, the platform shows the locked look.
    if (PlatformLock* lock = GetComponent<PlatformLock>(); lock && !lock->Unlocked() && tag == lock->_lockedTag)
        look = PlatformLook::Locked;
    // Done before the early return, so the object is watched even when its look stays the same.
    GameObject::SetTagWatcher(&PlatformVisual::OnTagChanged);
    GetGameObject().SetTagWatched(true);
    // `_look` starts as Neutral, so without `_shown` a neutral platform would never get its first
    // mesh.
    if (_shown && look == _look) return;
    _look = look;
    _shown = true;
    GameObject& go = GetGameObject();
    MeshFilter* filter = go.GetComponent<MeshFilter>();
    if (!filter) filter = &go.AddComponent<MeshFilter>();
    MeshRenderer* renderer = go.GetComponent<MeshRenderer>();
    if (!renderer) renderer = &go.AddComponent<MeshRenderer>();
    filter->SetSharedMesh(PlatformArt::BuildMesh(_shape, look));
    renderer->SetSharedMaterial(ArtMaterials::Platform());
}

}  // namespace zorbin
