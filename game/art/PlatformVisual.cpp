#include "game/art/PlatformVisual.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/gameplay/PlatformLock.h"

namespace zorbin {

void PlatformVisual::Awake() { ShowTag(GetGameObject().Tag()); }

void PlatformVisual::LateUpdate() {
    // Every platform runs this each frame: the texts are compared only after the tag was set
    // again or a look other than the tag's was shown.
    const GameObject& go = GetGameObject();
    if (_shown && !_recheckTag && go.TagVersion() == _checkedTagVersion) return;
    _recheckTag = false;
    _checkedTagVersion = go.TagVersion();
    if (!_shown || go.Tag() != _shownTag) ShowTag(go.Tag());
}

void PlatformVisual::SetShape(const PlatformShape& shape) {
    _shape = shape;
    _shown = false;
    ShowTag(GetGameObject().Tag());
}

void PlatformVisual::ShowTag(const std::string& tag) {
    PlatformLook look = PlatformArt::LookForTag(tag);
    // A lock may use any deadly tag; while it holds, the platform shows the locked look.
    if (PlatformLock* lock = GetComponent<PlatformLock>(); lock && !lock->Unlocked() && tag == lock->_lockedTag)
        look = PlatformLook::Locked;
    _shownTag = tag;
    _recheckTag = tag != GetGameObject().Tag();
    if (_shown && look == _look) return;
    _look = look;
    _shown = true;
    GameObject& go = GetGameObject();
    MeshFilter* filter = go.GetComponent<MeshFilter>();
    if (!filter) filter = &go.AddComponent<MeshFilter>();
    MeshRenderer* renderer = go.GetComponent<MeshRenderer>();
    if (!renderer) renderer = &go.AddComponent<MeshRenderer>();
    filter->SetSharedMesh(PlatformArt::BuildMesh(_shape, look));
    renderer->SetSharedMaterial(ArtMaterials::Platform(look));
}

}  // namespace zorbin
