/*
 * Draws a frame each time the runtime raises its render event: active cameras cull the registered
 * renderers, gather their draws in a list and submit them, then the overlay is drawn and
 * visibility changes are sent out. A placed renderer sits either in a bounds tree or in a loose
 * list that every camera tests one by one. Transform changes only queue a renderer, and the queue
 * is worked off before each cull. Callbacks may remove objects in mid-frame, so the working lists
 * are walked by index and removed entries become null. Cameras may render inside cameras, each
 * nesting level with its own lists.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/core/FindObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/Graphics.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Projector.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

namespace zorbin {

namespace {

// Does not keep the order: the last item fills the gap. An item that is not in the list is
// ignored.
template <typename T>
void SwapRemove(std::vector<T*>& v, T* item) {
    auto it = std::find(v.begin(), v.end(), item);
    if (it == v.end()) return;
    *it = v.back();
    v.pop_back();
}

enum Hook { kPreRender, kPostRender };

// The test of the renderers' own bounds (Frustum::Intersects) on a tree node's box: it
// accepts every box that holds a box the renderer test accepts (the tree's boxes are widened
// by more than the rounding of either test).
bool NodeInView(const Frustum& f, const glm::vec3& mn, const glm::vec3& mx) {
    for (const auto& p : f.planes) {
        // The box corner farthest along the plane's normal; if even that is behind the plane, the
        // whole box is. For the plane (1, 0, 0, -5) a box with x from 1 to 4 gives 4 - 5 = -1 and
        // is rejected, one reaching x = 6 gives 1 and stays. A box outside near a frustum edge may
        // still pass, which costs only the finer test of what it holds.
        const glm::vec3 far(p.x >= 0.0f ? mx.x : mn.x, p.y >= 0.0f ? mx.y : mn.y, p.z >= 0.0f ? mx.z : mn.z);
        if (p.x * far.x + p.y * far.y + p.z * far.z + p.w < 0.0f) return false;
    }
    return true;
}

// One NaN or infinite component is enough to keep a renderer out of the tree, whose box
// comparisons need real numbers; Place puts it in the loose list instead.
bool Finite(const Bounds& b) {
    return std::isfinite(b.center.x) && std::isfinite(b.center.y) && std::isfinite(b.center.z) &&
           std::isfinite(b.extents.x) && std::isfinite(b.extents.y) && std::isfinite(b.extents.z);
}

}  // namespace

void RenderSystem::InstallService(Runtime& runtime) { runtime.Emplace<RenderSystem>(runtime); }

RenderSystem::RenderSystem(Runtime& runtime) {
    _renderSubscription = runtime.RenderEvent.Add([this] { RenderFrame(); });
    // Loading only sets the flag; the work waits for the next RenderFrame.
    _sceneLoadedSubscription = runtime.SceneLoadedEvent.Add([this](Scene&, LoadSceneMode) { _preparePending = true; });
    // The watcher is a static function without a system to call, so it finds the system through
    // each renderer's _culledBy.
    Transform::SetWatcher(Transform::kWatchRendering, &RenderSystem::OnWatchedTransformChanged);
    // Starting from the current count keeps the first PlaceQueued from taking earlier mesh edits
    // for new ones and placing every renderer again.
    _meshEdits = Mesh::StaticEdits();
    _loose.reserve(256);
    _boundsQueue.reserve(1024);
    _renderers.reserve(1024);
    _cameras.reserve(16);
    _sorted.reserve(16);
    _projectors.reserve(8);
    _particles.reserve(256);
    _effects.reserve(8);
    _seenChanges.reserve(1024);
    _seenThisFrame.reserve(1024);
    _shown.reserve(1024);
    for (auto& l : _lists) l = std::make_unique<DrawList>();
    for (auto& v : _visible) v.reserve(512);
    _overlay.vertices.reserve(16 * 1024);
    _overlay.indices.reserve(24 * 1024);
    _overlay.commands.reserve(256);
}

// Renderers can outlive the system. With the back pointer cleared, a later transform change passes
// them over instead of reaching a destroyed object.
RenderSystem::~RenderSystem() {
    for (Renderer* r : _renderers) r->_culledBy = nullptr;
}

// A second call for the same renderer does nothing. The bounds are not read here, only queued, so
// the renderer gets its place in the tree or the loose list when the next camera culls.
// _systemIndex must match its position in _renderers: removal and all ordering rely on it.
void RenderSystem::AddRenderer(Renderer& r) {
    if (r._registered) return;
    r._registered = true;
    r._systemIndex = static_cast<int>(_renderers.size());
    _renderers.push_back(&r);
    r._culledBy = this;
    QueueBounds(r);
}

void RenderSystem::RemoveRenderer(Renderer& r) {
    if (!r._registered) return;
    Unplace(r);
    r._culledBy = nullptr;
    r._registered = false;
    // The same swap with the last as a search would make, without the search: unloading a
    // large level removes every renderer.
    const auto index = static_cast<size_t>(r._systemIndex);
    // Removing B from A B C D leaves A D C, with D's index now 1. If r is itself the last entry,
    // the next line writes its old index back, which is why -1 is set only after the pop.
    _renderers[index] = _renderers.back();
    _renderers[index]->_systemIndex = static_cast<int>(index);
    _renderers.pop_back();
    r._systemIndex = -1;
    // Nulled rather than erased, because a removal can come from a callback inside a loop over one
    // of these lists, whose positions must not shift.
    for (auto& v : _visible) std::replace(v.begin(), v.end(), &r, static_cast<Renderer*>(nullptr));
    std::replace(_seenChanges.begin(), _seenChanges.end(), &r, static_cast<Renderer*>(nullptr));
    std::replace(_seenThisFrame.begin(), _seenThisFrame.end(), &r, static_cast<Renderer*>(nullptr));
    std::replace(_shown.begin(), _shown.end(), &r, static_cast<Renderer*>(nullptr));
}

void RenderSystem::OnWatchedTransformChanged(Transform& t) {
    // The tag heads the chain of the tree's renderers on the transform.
    for (auto* r = static_cast<Renderer*>(t.WatchTag(Transform::kWatchRendering)); r; r = r->_nextOnTransform)
        if (r->_culledBy) r->_culledBy->QueueBounds(*r);
}

// The renderer's _boundsQueue is its slot in the queue, or -1 when it is not queued. A transform
// that moves ten times between two culls thus costs one entry and one update of the box.
void RenderSystem::QueueBounds(Renderer& r) {
    if (r._boundsQueue >= 0 || r._culledBy != this) return;
    r._boundsQueue = static_cast<int>(_boundsQueue.size());
    _boundsQueue.push_back(&r);
}

void RenderSystem::PlaceQueued() {
    if (Mesh::StaticEdits() != _meshEdits) {
        // A mesh some renderers may show changed: rare once a level plays.
        _meshEdits = Mesh::StaticEdits();
        // Nothing here records which renderers show the edited mesh, so all of them are placed
        // again.
        for (size_t i = 0; i < _renderers.size(); ++i) Place(*_renderers[i]);
    }
    for (size_t i = 0; i < _boundsQueue.size(); ++i) {
        // Null where Unplace took a queued renderer out.
        if (Renderer* r = _boundsQueue[i]) {
            // Cleared before placing, so a change reported while Place runs can queue the renderer
            // again; the loop reads the size anew and reaches that entry too.
            r->_boundsQueue = -1;
            Place(*r);
        }
    }
    _boundsQueue.clear();
}

// Chooses between tree and loose list. The tree needs finite bounds whose changes are announced,
// since a leaf is refreshed only when its renderer is queued; other renderers go to the loose
// list, where each camera reads their bounds afresh. Moving to one place drops the other, so a
// renderer is never in both and is considered once per camera.
void RenderSystem::Place(Renderer& r) {
    if (!r._registered) return;
    const Bounds b = r.WorldBounds();
    if (r.BoundsAnnounced() && Finite(b)) {
        DropLoose(r);
        const glm::vec3 mn = b.Min(), mx = b.Max();
        // A renderer with a leaf is already linked to its transform. Linking it again would make
        // the chain point back into itself.
        if (r._cullLeaf >= 0) {
            _tree.Move(r._cullLeaf, mn, mx);
            return;
        }
        r._cullLeaf = _tree.Insert(mn, mx, &r);
        Transform& t = r.GetTransform();
        // Several renderers can share one transform, which has a single tag for rendering: the new
        // one becomes the head and points to the old head.
        r._nextOnTransform = static_cast<Renderer*>(t.WatchTag(Transform::kWatchRendering));
        t.SetWatchTag(Transform::kWatchRendering, &r);
        t.SetWatched(Transform::kWatchRendering, true);
        return;
    }
    DropLeaf(r);
    if (r._looseIndex < 0) {
        r._looseIndex = static_cast<int>(_loose.size());
        _loose.push_back(&r);
    }
}

// The leaf and the link to the transform come and go together, so a renderer has a leaf exactly
// while its transform reports changes for it.
void RenderSystem::DropLeaf(Renderer& r) {
    if (r._cullLeaf < 0) return;
    _tree.Remove(r._cullLeaf);
    r._cullLeaf = -1;
    Unlink(r);
}

void RenderSystem::DropLoose(Renderer& r) {
    if (r._looseIndex < 0) return;
    const auto index = static_cast<size_t>(r._looseIndex);
    _loose[index] = _loose.back();
    // The moved renderer must learn its new slot. When r is the last entry this writes to r
    // itself, so its -1 follows after the pop.
    _loose[index]->_looseIndex = static_cast<int>(index);
    _loose.pop_back();
    r._looseIndex = -1;
}

void RenderSystem::Unplace(Renderer& r) {
    DropLeaf(r);
    DropLoose(r);
    if (r._boundsQueue >= 0) {
        // The slot stays as null because the renderers queued behind it hold their own positions;
        // PlaceQueued skips it.
        _boundsQueue[static_cast<size_t>(r._boundsQueue)] = nullptr;
        r._boundsQueue = -1;
    }
}

// Takes r out of its transform's singly linked chain: a head is replaced in the tag, otherwise the
// predecessor is searched for and made to skip r.
void RenderSystem::Unlink(Renderer& r) {
    Transform& t = r.GetTransform();
    Renderer* head = static_cast<Renderer*>(t.WatchTag(Transform::kWatchRendering));
    if (head == &r) {
        head = r._nextOnTransform;
        t.SetWatchTag(Transform::kWatchRendering, head);
    } else {
        for (Renderer* p = head; p; p = p->_nextOnTransform)
            if (p->_nextOnTransform == &r) {
                p->_nextOnTransform = r._nextOnTransform;
                break;
            }
    }
    // Watching ends only with the last renderer of the chain; the others still need the changes.
    if (!head) t.SetWatched(Transform::kWatchRendering, false);
    r._nextOnTransform = nullptr;
}

void RenderSystem::AddCamera(Camera& c) {
    if (c._registered) return;
    c._registered = true;
    _cameras.push_back(&c);
}

void RenderSystem::RemoveCamera(Camera& c) {
    if (!c._registered) return;
    c._registered = false;
    // Keep creation order: cameras of equal depth render in the order they came.
    _cameras.erase(std::remove(_cameras.begin(), _cameras.end(), &c), _cameras.end());
    // A camera can be removed by a callback while RenderFrame walks _sorted; the null is skipped
    // there.
    std::replace(_sorted.begin(), _sorted.end(), &c, static_cast<Camera*>(nullptr));
}

void RenderSystem::AddProjector(Projector& p) {
    if (std::find(_projectors.begin(), _projectors.end(), &p) == _projectors.end()) _projectors.push_back(&p);
}

void RenderSystem::RemoveProjector(Projector& p) {
    _projectors.erase(std::remove(_projectors.begin(), _projectors.end(), &p), _projectors.end());
}

void RenderSystem::AddParticleSystem(ParticleSystem& p) {
    if (std::find(_particles.begin(), _particles.end(), &p) == _particles.end()) _particles.push_back(&p);
}

void RenderSystem::RemoveParticleSystem(ParticleSystem& p) { SwapRemove(_particles, &p); }

// Lowest depth first, active cameras only. The strict comparison leaves equal depths alone: A, B,
// C with depths 1, 0, 1 come out as B, A, C.
void RenderSystem::SortedCameras(std::vector<Camera*>& out) const {
    out.clear();
    for (Camera* c : _cameras)
        if (c->IsActiveAndEnabled()) out.push_back(c);
    // Insertion sort: stable and allocation-free for the handful of cameras a scene has.
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && out[j - 1]->Depth() > out[j]->Depth(); --j) std::swap(out[j - 1], out[j]);
}

void RenderSystem::PrepareRenderers() {
    // Inactive ones too: pooled pieces and objects shown later in the level. Read from the
    // runtime's lists of the two (final) renderer classes: a walk through every object of a
    // long level, most of them kept by a reload and prepared long ago, cost more than this.
    _preparing.clear();
    for (const std::type_info* type : {&typeid(MeshRenderer), &typeid(ParticleSystem)})
        if (const auto* list = Runtime::Current().ComponentsOfExactType(*type))
            for (Component* c : *list) {
                const GameObject& go = c->GetGameObject();
                if (go.GetScene() && go.GetScene()->IsActivated() && !go.IsDestroying())
                    _preparing.push_back(static_cast<Renderer*>(c));
            }
    // Runs only after the collecting is done, so whatever Prepare does cannot disturb the
    // runtime's lists during the walk.
    for (Renderer* r : _preparing) r->Prepare();
    _preparing.clear();
    _preparePending = false;
}

void RenderSystem::RenderFrame() {
    // At the first frame after a load, so that what the scene made in its Start runs is included.
    if (_preparePending) PrepareRenderers();
    // Advancing the counter makes every renderer's _visibleFrame out of date at once, with no
    // flags to reset.
    ++_frame;
    _visibleCount = 0;
    RenderDevice& dev = Graphics::Device();
    const int sw = Screen::Width(), sh = Screen::Height();
    dev.BeginFrame(sw, sh);
    if (_drawLog) _drawLog->clear();
    dev.SetTarget(nullptr, {0, 0, sw, sh});
    // Parts of the window that no camera covers stay black.
    dev.Clear(true, true, Color::Black());

    // Before the cameras and once a frame, however many cameras then draw the particles.
    for (size_t i = 0; i < _particles.size(); ++i) _particles[i]->Simulate();

    SortedCameras(_sorted);
    // Checked again although SortedCameras took only active ones: a callback of an earlier camera
    // may have disabled or removed this one.
    for (size_t i = 0; i < _sorted.size(); ++i)
        if (Camera* c = _sorted[i]; c && c->IsActiveAndEnabled()) RenderCamera(*c);

    _overlay.Clear();
    _overlay.screenWidth = sw;
    _overlay.screenHeight = sh;
    OverlayBuildEvent.Invoke(_overlay);
    // The last camera may have left its own target or a smaller viewport set; the overlay covers
    // the whole window.
    dev.SetTarget(nullptr, {0, 0, sw, sh});
    const int beforeInterface = dev.DrawCalls();
    dev.DrawUI(_overlay);
    RecordCalls(nullptr, beforeInterface);

    // After all cameras, because a renderer missed by one may be seen by another. Only one that no
    // camera saw this frame counts as hidden.
    DispatchVisibility();
    _lastVisible = _visibleCount;
    _lastDrawCalls = dev.DrawCalls();
    dev.EndFrame();
}

void RenderSystem::DispatchVisibility() {
    // Only renderers seen now or shown until now can change, so the work follows what is in
    // view, not the level's size. Visible is only ever set here, so every registered renderer
    // that is visible is in _shown. The changes go out in registration-list order, as a walk
    // over every renderer would send them.
    _seenChanges.clear();
    // Visible until now but not stamped this frame: in frame 8, a renderer last stamped in frame 7
    // is about to be hidden.
    for (Renderer* r : _shown)
        if (r && r->_visible && r->_visibleFrame != _frame) _seenChanges.push_back(r);
    for (Renderer* r : _seenThisFrame)
        if (r && !r->_visible) _seenChanges.push_back(r);
    std::sort(_seenChanges.begin(), _seenChanges.end(),
              [](const Renderer* a, const Renderer* b) { return a->_systemIndex < b->_systemIndex; });
    for (size_t i = 0; i < _seenChanges.size(); ++i) {
        Renderer* r = _seenChanges[i];
        // The SetVisible calls before this one may have removed the renderer.
        if (!r || !r->_registered) continue;
        r->SetVisible(r->_visibleFrame == _frame, true);
    }
    _seenChanges.clear();
    _shown.clear();
    // Rebuilt from the renderers' state after the calls above, so that next frame's comparison
    // starts from what was really set.
    for (Renderer* r : _seenThisFrame)
        if (r && r->_registered && r->_visible) _shown.push_back(r);
    _seenThisFrame.clear();
}

// Calls the pre- or post-render hook on the camera object's active components that declare the
// camera phase. The index and the repeated size check allow a hook to add components while the
// loop runs.
void RenderSystem::CallCameraHooks(Camera& camera, int which) {
    GameObject& go = camera.GetGameObject();
    const auto& comps = go.Components();
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (!(c->Phases() & kPhaseCamera) || !c->IsActiveAndEnabled()) continue;
        if (which == kPreRender)
            c->OnPreRender();
        else
            c->OnPostRender();
    }
}

void RenderSystem::RenderCamera(Camera& camera) {
    // Returns before the counter is raised, so it stays balanced; the warning is given once for
    // the system's life.
    if (_depth >= kMaxDepth) {
        if (!_warnedDepth) Log::Warning("Cameras rendering inside cameras nest too deep; skipped");
        _warnedDepth = true;
        return;
    }
    // The level selects the draw list and the visible list. A camera rendered from a callback
    // below uses the next pair and leaves this one intact.
    const int depth = _depth++;
    DrawList& list = *_lists[static_cast<size_t>(depth)];
    std::vector<Renderer*>& visible = _visible[static_cast<size_t>(depth)];

    // Culling comes first, so that WillRenderObject (mirrors) runs before this camera's
    // hooks and draws, as the scenes expect.
    const glm::mat4 view = camera.WorldToCameraMatrix();
    const glm::mat4 proj = camera.ProjectionMatrix();
    const Frustum frustum = Frustum::FromMatrix(proj * view);
    const glm::mat4 camToWorld = glm::inverse(view);
    // The inverse view matrix holds the camera's position in its last column; its forward is -Z of
    // camera space, turned into world space on the next line.
    const glm::vec3 position(camToWorld[3]);
    const glm::vec3 forward = glm::normalize(glm::vec3(camToWorld * glm::vec4(0, 0, -1, 0)));
    const uint32_t mask = camera.CullingMask();
    // Must precede the query. Transforms may have moved since the last cull, also through the
    // callbacks of a camera drawn earlier in this frame.
    PlaceQueued();
    visible.clear();
    const auto consider = [&](Renderer* r) {
        // Layer 5 tests bit 5 of the mask; the & 31 keeps the shift within the 32 bits.
        if (!(mask & (1u << (r->GetGameObject().Layer() & 31)))) return;
        if (!frustum.Intersects(r->WorldBounds())) return;
        visible.push_back(r);
    };
    // The tree discards whole groups by their boxes, then consider tests the layer and the exact
    // bounds of each renderer left. The loose ones get the same test without the tree.
    _tree.Query([&frustum](const glm::vec3& mn, const glm::vec3& mx) { return NodeInView(frustum, mn, mx); },
                [&consider](void* r) { consider(static_cast<Renderer*>(r)); });
    for (size_t i = 0; i < _loose.size(); ++i) consider(_loose[i]);
    // In the order of the renderer list, as a test of every renderer would find them.
    std::sort(visible.begin(), visible.end(),
              [](const Renderer* a, const Renderer* b) { return a->_systemIndex < b->_systemIndex; });
    for (size_t i = 0; i < visible.size(); ++i) {
        Renderer* r = visible[i];
        if (!r) continue;
        // A renderer seen by three cameras is counted and listed once a frame, while the event
        // below goes out for each camera.
        if (r->_visibleFrame != _frame) {
            r->_visibleFrame = _frame;
            ++_visibleCount;
            _seenThisFrame.push_back(r);
        }
        if (r->WillRenderObjectEvent.HasSubscribers()) r->WillRenderObjectEvent.Invoke(camera);
    }

    // The matrices and the culling result are already fixed, so a hook that moves the camera does
    // not change this view. Target, viewport, clear flags and background are read afterwards and
    // do follow the hook.
    CallCameraHooks(camera, kPreRender);

    RenderTexture* target = camera.TargetTexture().get();
    glm::ivec4 viewport = camera.PixelRect();
    // Components of the camera object that may post-process: their OnRenderImage gets the
    // image drawn into a temporary.
    _effects.clear();
    const auto& comps = camera.GetGameObject().Components();
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if ((c->Phases() & kPhaseCamera) && c->IsActiveAndEnabled()) _effects.push_back(c);
    }
    size_t effectCount = _effects.size();
    std::shared_ptr<RenderTexture> temp;
    RenderTexture* drawTarget = target;
    if (effectCount > 0) {
        // The temporary is only as large as the viewport, so drawing starts at its corner: {100,
        // 50, 640, 360} becomes {0, 0, 640, 360}.
        temp = RenderTexture::GetTemporary(viewport.z, viewport.w, 24);
        drawTarget = temp.get();
        viewport = {0, 0, viewport.z, viewport.w};
    }

    list.Begin(position, forward);
    // The hooks may have removed a renderer, leaving null, or disabled it since it was culled.
    for (size_t i = 0; i < visible.size(); ++i)
        if (Renderer* r = visible[i]; r && r->IsActiveAndEnabled()) r->CollectDraws(list, camera);
    list.Assemble();

    RenderDevice& dev = Graphics::Device();
    // Device state is set only now, after the callbacks and pre-render hooks: a camera rendered
    // inside them sets its own target, matrices and stream on the same device.
    dev.SetTarget(drawTarget, viewport);
    switch (camera.ClearFlags()) {
        case CameraClearFlags::Skybox:
        case CameraClearFlags::SolidColor: dev.Clear(true, true, camera.BackgroundColor()); break;
        case CameraClearFlags::Depth: dev.Clear(false, true, camera.BackgroundColor()); break;
        case CameraClearFlags::Nothing: break;
    }
    dev.SetCamera(view, proj, position);
    dev.SetInvertCulling(Graphics::InvertCulling());
    dev.SetStream(list.StreamVertices(), list.StreamIndices());
    const auto& draws = list.Draws();
    for (size_t i = 0; i < list.OpaqueDrawCount(); ++i) {
        dev.Draw(draws[i]);
        Record(&camera, draws[i], false);
    }
    // Between opaque and transparent draws, so projections land on the opaque surfaces and
    // transparent ones blend over them.
    DrawProjectors(list, camera);
    for (size_t i = list.OpaqueDrawCount(); i < draws.size(); ++i) {
        dev.Draw(draws[i]);
        Record(&camera, draws[i], false);
    }
    // The draws so far were logged one by one; device calls from here on come from image effects
    // and post-render hooks and are logged as a single sum.
    const int beforePasses = dev.DrawCalls();

    if (temp) {
        // The passes may read how far each pixel is.
        static const int depthTexId = Shader::PropertyToID("_CameraDepthTexture");
        static const int zParamsId = Shader::PropertyToID("_ZBufferParams");
        Shader::SetGlobalTexture(depthTexId, temp);
        Shader::SetGlobalVector(zParamsId, {camera.NearClipPlane(), camera.FarClipPlane(),
                                            camera.Orthographic() ? 1.0f : 0.0f, 0.0f});
        RunImageEffects(camera, *temp, target ? *target : RenderTexture::Backbuffer());
        RenderTexture::ReleaseTemporary(temp);
    }
    CallCameraHooks(camera, kPostRender);
    RecordCalls(&camera, beforePasses);
    --_depth;
}

// Does nothing unless a draw log is set. Mesh draws take the index count from the mesh, as those
// made by DrawProjectors carry 0 in their parameters.
void RenderSystem::Record(const Camera* camera, const DrawParams& d, bool projector) {
    if (!_drawLog) return;
    DrawRecord r;
    r.camera = camera;
    r.material = d.material;
    r.pass = d.pass;
    r.projector = projector;
    r.mesh = d.mesh;
    r.indexCount = d.mesh ? static_cast<uint32_t>(d.mesh->IndexCount()) : d.indexCount;
    _drawLog->push_back(r);
}

// Logs calls made elsewhere as one record holding the difference: with 9 calls before and 12 now
// it says 3. No new calls, no record.
void RenderSystem::RecordCalls(const Camera* camera, int since) {
    if (!_drawLog) return;
    const int calls = Graphics::Device().DrawCalls() - since;
    if (calls <= 0) return;
    DrawRecord r;
    r.camera = camera;
    r.calls = calls;
    _drawLog->push_back(r);
}

// Runs the effects as a chain that alternates between two temporaries. With three effects the
// image goes source, hold[0], hold[1], destination; a single effect writes straight to the
// destination and needs no temporary.
void RenderSystem::RunImageEffects(Camera& camera, RenderTexture& source, RenderTexture& destination) {
    // Each pass reads the previous image; the last writes the destination. A pass that
    // writes nothing lets its image through unchanged.
    RenderTexture* src = &source;
    std::shared_ptr<RenderTexture> hold[2];
    const size_t n = _effects.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = _effects[i];
        const bool last = i + 1 == n;
        RenderTexture* dst = &destination;
        if (!last) {
            hold[i % 2] = RenderTexture::GetTemporary(source.Width(), source.Height(), 0);
            dst = hold[i % 2].get();
        }
        // The count of blits into dst tells whether the effect wrote its output. If it is
        // unchanged, also because the effect is disabled, the plain copy below keeps the chain
        // from passing on an unwritten image.
        const uint32_t before = Graphics::BlitCount(dst);
        if (c->IsActiveAndEnabled()) c->OnRenderImage(*src, *dst);
        if (Graphics::BlitCount(dst) == before) Graphics::Blit(src, dst);
        // The input of this step has been read and can go back. That also frees its slot for the
        // next step, so at most two temporaries are held at once.
        if (i > 0 && hold[(i - 1) % 2]) {
            RenderTexture::ReleaseTemporary(hold[(i - 1) % 2]);
            hold[(i - 1) % 2].reset();
        }
        src = dst;
    }
    for (auto& h : hold)
        if (h) RenderTexture::ReleaseTemporary(h);
    (void)camera;
}

// Draws the opaque items inside each projector's frustum once more with the projector's material.
// Projectors that are inactive, have no material or lie on a layer the camera does not show are
// skipped.
void RenderSystem::DrawProjectors(DrawList& list, const Camera& camera) {
    if (_projectors.empty()) return;
    RenderDevice& dev = Graphics::Device();
    for (Projector* p : _projectors) {
        if (!p->IsActiveAndEnabled() || !p->GetMaterial()) continue;
        if (!(camera.CullingMask() & (1u << (p->GetGameObject().Layer() & 31)))) continue;
        const glm::mat4 vp = p->ProjectionMatrix() * p->WorldToProjectorMatrix();
        const Frustum f = Frustum::FromMatrix(vp);
        // The draws point at this matrix inside the projector, so TextureMatrix must not be called
        // on it again before they are issued.
        const glm::mat4& texMatrix = p->TextureMatrix();
        const uint32_t ignore = p->IgnoreLayers();
        // Items caught next to each other in the stream go out as one draw, in the same order.
        DrawParams run;
        run.material = p->GetMaterial().get();
        run.projector = &texMatrix;
        for (size_t i = 0; i < list.ItemCount(); ++i) {
            const DrawList::Item& it = list.SortedItem(i);
            // Only queues below 2500 receive projections, and only by pass 0, so further passes do
            // not project onto the same surface again.
            if (it.queue >= 2500 || it.pass != 0) continue;
            if (ignore & (1u << (it.layer & 31))) continue;
            if (!f.Intersects(it.bounds)) continue;
            // A run starting at index 30 with 12 indices ends at 42; an item starting at 42 with 6
            // more makes it 18. An item that was skipped leaves a gap in the indices and so ends
            // the run.
            if (!it.mesh && run.indexCount > 0 && run.firstIndex + run.indexCount == it.streamFirstIndex) {
                run.indexCount += it.indexCount;
                continue;
            }
            // A gap or a mesh ends the run. It goes out before the new item to keep the sorted
            // order.
            if (run.indexCount > 0) {
                dev.Draw(run);
                Record(&camera, run, true);
            }
            run.indexCount = 0;
            if (it.mesh) {
                // The copy takes over material and projector matrix. The run itself stays empty,
                // so the next stream item starts a new one.
                DrawParams d = run;
                d.mesh = it.mesh;
                d.objectToWorld = it.objectToWorld;
                dev.Draw(d);
                Record(&camera, d, true);
            } else {
                run.firstIndex = it.streamFirstIndex;
                run.indexCount = it.indexCount;
            }
        }
        // The last run has no following item to send it out.
        if (run.indexCount > 0) {
            dev.Draw(run);
            Record(&camera, run, true);
        }
    }
}

}  // namespace zorbin
