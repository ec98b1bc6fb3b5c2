#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Subscription.h"
#include "engine/render/BoundsTree.h"
#include "engine/render/DrawList.h"
#include "engine/render/UIBatch.h"

namespace zorbin {

class Camera;
class Component;
class Material;
class Mesh;
class ParticleSystem;
class Projector;
class Renderer;
class Transform;
class RenderTexture;
class RenderSystem;
ZORBIN_SERVICE_SLOT(RenderSystem, service_slot::kRenderSystem);

// The renderer of the current runtime, run at the render step of every frame: particles
// advance, enabled cameras render in depth order (culling through a tree of the renderers'
// bounds, visibility, hooks, sorting, batching, full-screen passes), the interface overlay is built and drawn, and visibility
// changes are announced. The same work runs on the null device, so headless runs get the
// culling callbacks and the draw counts a window would.
class RenderSystem final {
public:
    // The current runtime's renderer: a service installed with the engine's services (it
    // hooks itself into the runtime's render step).
    static RenderSystem& Get() { return Runtime::Current().Get<RenderSystem>(); }
    static bool HasCurrent() { return Runtime::HasCurrent() && Runtime::Current().Find<RenderSystem>(); }
    explicit RenderSystem(Runtime& runtime);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;
    // Part of InstallEngineServices.
    static void InstallService(Runtime& runtime);

    // See UIOverlayBuildEvent.
    Event<UIBatch&> OverlayBuildEvent;

    // Seeds for particle emitters: each emitter of a runtime gets the next, so runs repeat.
    uint32_t NextParticleSeed() { return 0x9E3779B9u ^ (++_particleSeeds * 2654435761u); }

    void AddRenderer(Renderer& r);
    void RemoveRenderer(Renderer& r);
    void AddCamera(Camera& c);
    void RemoveCamera(Camera& c);
    void AddProjector(Projector& p);
    void RemoveProjector(Projector& p);
    void AddParticleSystem(ParticleSystem& p);
    void RemoveParticleSystem(ParticleSystem& p);

    const std::vector<Camera*>& Cameras() const { return _cameras; }
    // Enabled cameras by depth (stable for equal depths).
    void SortedCameras(std::vector<Camera*>& out) const;
    size_t RendererCount() const { return _renderers.size(); }
    // Renderers kept in the culling tree; the others (bounds that move on their own) are
    // tested one by one.
    int TreeRendererCount() const { return _tree.LeafCount(); }

    // Renders one camera now (enabled or not), nested inside another camera's render when
    // called from a WillRenderObject callback.
    void RenderCamera(Camera& camera);

    // One entry of the draw log: a draw of a camera (material, pass, what it covers) or, with
    // no material, `calls` draws made by the camera's passes and hooks or by the interface.
    struct DrawRecord {
        const Camera* camera = nullptr;  // null: the interface
        const Material* material = nullptr;
        int pass = 0;
        bool projector = false;
        uint32_t indexCount = 0;  // of the stream range; resident meshes: their own
        const Mesh* mesh = nullptr;
        int calls = 1;
    };
    // Debugging aid: while set, every draw of every frame is appended to `log` (cleared at the
    // start of each frame). Null (the default) records nothing.
    void SetDrawLog(std::vector<DrawRecord>* log) { _drawLog = log; }

    // The rendered frame's serial number.
    uint32_t FrameIndex() const { return _frame; }
    // Statistics of the last rendered frame.
    int LastDrawCalls() const { return _lastDrawCalls; }
    int LastVisibleRenderers() const { return _lastVisible; }
    const UIBatch& OverlayBatch() const { return _overlay; }

private:
    friend class Renderer;

    void RenderFrame();
    // Culling's copy of the bounds: queued renderers (and all of them after a mesh edit) get
    // their place in the tree, or in the loose list, before a camera culls.
    void QueueBounds(Renderer& r);
    void PlaceQueued();
    void Place(Renderer& r);
    void Unplace(Renderer& r);
    // Out of the tree (and its transform's list) / out of the loose list; nothing when not in it.
    void DropLeaf(Renderer& r);
    void DropLoose(Renderer& r);
    void Unlink(Renderer& r);
    static void OnWatchedTransformChanged(Transform& t);
    void PrepareRenderers();
    void DispatchVisibility();
    void CallCameraHooks(Camera& camera, int which);
    void RunImageEffects(Camera& camera, RenderTexture& source, RenderTexture& destination);
    void DrawProjectors(DrawList& list, const Camera& camera);
    void Record(const Camera* camera, const DrawParams& d, bool projector);
    void RecordCalls(const Camera* camera, int since);

    static constexpr int kMaxDepth = 4;

    uint32_t _particleSeeds = 0;

    std::vector<Renderer*> _renderers;
    std::vector<Camera*> _cameras;
    std::vector<Camera*> _sorted;
    std::vector<Projector*> _projectors;
    std::vector<ParticleSystem*> _particles;
    std::vector<Component*> _effects;
    std::vector<Renderer*> _seenChanges;
    std::vector<Renderer*> _seenThisFrame;  // each renderer some camera saw in this frame, once
    std::vector<Renderer*> _shown;          // the renderers visible after the last dispatch
    std::vector<Renderer*> _preparing;
    BoundsTree _tree;
    std::vector<Renderer*> _loose;
    std::vector<Renderer*> _boundsQueue;
    uint32_t _meshEdits = 0;
    bool _preparePending = false;
    Subscription _renderSubscription;
    Subscription _sceneLoadedSubscription;
    std::array<std::unique_ptr<DrawList>, kMaxDepth> _lists;
    std::array<std::vector<Renderer*>, kMaxDepth> _visible;
    UIBatch _overlay;
    int _depth = 0;
    uint32_t _frame = 1;
    int _lastDrawCalls = 0;
    int _lastVisible = 0;
    int _visibleCount = 0;
    bool _warnedDepth = false;
    std::vector<DrawRecord>* _drawLog = nullptr;
};

}  // namespace zorbin
