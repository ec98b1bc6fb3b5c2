#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/render/Bounds.h"

namespace zorbin {

class Camera;
class DrawList;
class Material;
class RenderSystem;
class Transform;

// Base of everything a camera draws. Each rendered frame the renderer is culled against
// every camera (through the render system's tree of bounds); the components of its object then get OnBecameVisible when some camera
// began to see it and OnBecameInvisible when none sees it any more. Those two callbacks
// reach disabled components too, so a component can switch itself on when seen.
class Renderer : public Component {
public:
    ~Renderer() override;

    const std::shared_ptr<Material>& SharedMaterial() const { return _material; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own copy of its material (made on first call); changing it leaves
    // the other users of the shared material alone, at the price of its own draw call.
    const std::shared_ptr<Material>& GetMaterial();

    int SortingLayerID() const { return _sortingLayerId; }
    void SetSortingLayerID(int id) { _sortingLayerId = id; }
    const std::string& SortingLayerName() const;
    void SetSortingLayerName(std::string_view name);
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    // Stored for completeness: the renderer casts no real-time shadows.
    bool CastShadows() const { return _castShadows; }
    void SetCastShadows(bool v) { _castShadows = v; }
    bool ReceiveShadows() const { return _receiveShadows; }
    void SetReceiveShadows(bool v) { _receiveShadows = v; }

    // Seen by some camera in the last rendered frame.
    bool IsVisible() const { return _visible; }
    // World-space box used for culling.
    Bounds WorldBounds() { return ComputeWorldBounds(); }

    // For bounds that changed for a reason other than the transform (a MeshFilter's new mesh
    // calls it): culling keeps the bounds and would not know.
    void BoundsChanged();
    // BoundsChanged for every renderer on `t` that culling keeps in its tree (the others get
    // their bounds looked at anyway).
    static void BoundsChangedOn(Transform& t);

    // Raised for every camera that is about to draw this renderer, before that camera
    // draws anything (a mirror renders its reflection from here).
    Event<Camera&> WillRenderObjectEvent;

    void OnEnable() override;
    void OnDisable() override;

protected:
    Renderer() = default;
    // Adds this renderer's draws for the camera being rendered.
    virtual void CollectDraws(DrawList& list, const Camera& camera) = 0;
    virtual Bounds ComputeWorldBounds() = 0;
    // Builds the caches a first draw would, so that objects coming into view later in a
    // level allocate nothing; called for every enabled renderer once a scene has loaded.
    virtual void Prepare() {}
    // True when the world bounds change only with the transform, with a mesh edit or with a
    // BoundsChanged call; other renderers are culled one by one in every frame.
    virtual bool BoundsAnnounced() { return true; }

private:
    friend class RenderSystem;
    void SetVisible(bool visible, bool notify);

    std::shared_ptr<Material> _material;
    bool _ownsMaterial = false;
    int _sortingLayerId = 0;
    int _sortingOrder = 0;
    bool _castShadows = false;
    bool _receiveShadows = false;
    bool _visible = false;
    bool _registered = false;
    uint32_t _visibleFrame = 0;
    int _systemIndex = -1;
    // Where the culling keeps it: a leaf of the tree, or a place in the list of renderers
    // tested one by one; queued when its bounds are to be looked at again.
    RenderSystem* _culledBy = nullptr;
    int _cullLeaf = -1;
    int _looseIndex = -1;
    int _boundsQueue = -1;
    Renderer* _nextOnTransform = nullptr;
};

}  // namespace zorbin
