/*
 * Ties a renderer to the render system: enabling registers it, disabling or destroying removes it,
 * and a bounds change queues it for culling to look at again. It also holds the material, shared
 * or cloned on demand, and passes visibility changes on to the components of its object.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SortingLayer.h"

namespace zorbin {

Renderer::~Renderer() {
    if (_registered && RenderSystem::HasCurrent()) RenderSystem::Get().RemoveRenderer(*this);
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    _material = std::move(material);
    // Even a clone that came from GetMaterial counts as shared once it is set here, so the next
    // GetMaterial clones again.
    _ownsMaterial = false;
}

const std::shared_ptr<Material>& Renderer::GetMaterial() {
    if (_material && !_ownsMaterial) {
        _material = _material->Clone();
        _ownsMaterial = true;
    }
    return _material;
}

const std::string& Renderer::SortingLayerName() const { return SortingLayer::IDToName(_sortingLayerId); }

void Renderer::SetSortingLayerName(std::string_view name) { _sortingLayerId = SortingLayer::NameToID(name); }

void Renderer::BoundsChanged() {
    if (_culledBy) _culledBy->QueueBounds(*this);
}

void Renderer::BoundsChangedOn(Transform& t) {
    for (auto* r = static_cast<Renderer*>(t.WatchTag(Transform::kWatchRendering)); r; r = r->_nextOnTransform)
        r->BoundsChanged();
}

void Renderer::OnEnable() {
    if (!_registered) RenderSystem::Get().AddRenderer(*this);
}

void Renderer::OnDisable() {
    if (_registered) RenderSystem::Get().RemoveRenderer(*this);
    // A renderer switched off is seen by no one; its (still active) object hears of it.
    // A deactivated object hears nothing and simply starts unseen when it comes back.
    SetVisible(false, GetGameObject().ActiveInHierarchy());
}

void Renderer::SetVisible(bool visible, bool notify) {
    if (_visible == visible) return;
    // Stored before the callbacks run, so they read the new state from IsVisible and a nested
    // change can be noticed below.
    _visible = visible;
    if (!notify) return;
    GameObject& go = GetGameObject();
    const auto& components = go.Components();
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (!(c->Phases() & kPhaseVisibility) || go.IsDestroying()) continue;
        if (visible)
            c->OnBecameVisible();
        else
            c->OnBecameInvisible();
        // If OnBecameVisible disables this renderer, the nested call has already announced the
        // change to invisible; going on would send the remaining components an outdated
        // OnBecameVisible after it.
        if (_visible != visible) return;  // a callback changed it again
    }
}

}  // namespace zorbin
