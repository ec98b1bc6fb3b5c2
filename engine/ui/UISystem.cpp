/*
 * Flattens the enabled canvases' hierarchies into one list of draw items that both the mesh build
 * and the hit tests read. UpdateLayout orders the root canvases and Visit descends from each,
 * handing inherited state down by value, while segments record which runs of the list have which
 * sorting order. BuildOverlay reads the list forwards, so later items land on top, and the
 * raycasts read it backwards to meet the front item first. The items hold raw pointers, so the
 * list is dropped around frame boundaries and when a canvas is removed, then rebuilt on demand.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/UIBatch.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIMeshWriter.h"
#include "engine/ui/UIRoles.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace zorbin {

void UISystem::InstallService(Runtime& runtime) { runtime.Emplace<UISystem>(runtime); }

UISystem::UISystem(Runtime& runtime) : _render(runtime.Get<RenderSystem>()) {
    _canvases.reserve(16);
    _roots.reserve(16);
    _draw.reserve(512);
    _sorted.reserve(512);
    _segments.reserve(32);
    _eventSystems.reserve(4);
    _selectables.reserve(64);
    // The renderer (or its headless stand-in) asks for the overlay once per rendered frame.
    // (A service made after the render system, so destroyed before it.)
    _overlayBuild = _render.OverlayBuildEvent.Add([this](UIBatch& batch) { BuildOverlay(batch); });
    // Objects may be freed at the end of a frame: nothing from this frame's pass survives it.
    auto drop = [this] {
        _valid = false;
        _draw.clear();
    };
    _frameEndDrop = runtime.FrameEndEvent.Add(drop);
    _frameBeginDrop = runtime.FrameBeginEvent.Add(drop);  // scene loads free objects early in the frame
}

UISystem::~UISystem() = default;

void UISystem::AddCanvas(Canvas* canvas) {
    if (std::find(_canvases.begin(), _canvases.end(), canvas) == _canvases.end()) _canvases.push_back(canvas);
    _valid = false;
}

void UISystem::RemoveCanvas(Canvas* canvas) {
    std::erase(_canvases, canvas);
    _valid = false;
    // The items may point at graphics of the removed canvas, so they go now instead of waiting for
    // the next pass.
    _draw.clear();
}

void UISystem::EnsureLayout() {
    if (!_valid) UpdateLayout();
}

const std::vector<UISystem::DrawItem>& UISystem::DrawList() {
    EnsureLayout();
    return _draw;
}

void UISystem::UpdateLayout() {
    // A call made from inside the pass returns here, because starting over would clear the vectors
    // being filled. Such a caller sees only the items collected so far.
    if (_inPass) return;
    _inPass = true;
    _draw.clear();
    _roots.clear();
    // A canvas under another root is left out here and reached through that root's hierarchy,
    // which keeps its graphics from being listed twice.
    for (Canvas* c : _canvases)
        if (c->IsActiveAndEnabled() && Canvas::RootOf(c->GetGameObject()) == c) _roots.push_back(c);
    // Insertion sort: stable and free of the temporary buffer std::stable_sort takes; there are
    // only a few canvases.
    for (size_t i = 1; i < _roots.size(); ++i)
        for (size_t j = i; j > 0 && _roots[j - 1]->SortingOrder() > _roots[j]->SortingOrder(); --j)
            std::swap(_roots[j - 1], _roots[j]);
    _segments.clear();
    _nestedSorting = false;
    for (Canvas* c : _roots) {
        c->UpdateRoot();
        NodeState state;
        state.scale = c->ScaleFactor();
        _segmentOrder = c->SortingOrder();
        _segmentBegin = _draw.size();
        Visit(c->GetGameObject(), state, true);
        CloseSegment();
    }
    // The roots were visited in sorted order, so the segments need sorting only if a nested canvas
    // set its own order.
    if (_nestedSorting) SortSegments();
    _valid = true;
    _inPass = false;
}

// The state is a copy: what this node changes reaches its descendants but not its siblings.
// Checking ActiveSelf is enough, since an inactive parent has already stopped the descent.
void UISystem::Visit(GameObject& go, NodeState state, bool isRoot) {
    if (!go.ActiveSelf()) return;
    RectTransform* rt = RectTransform::Find(go);
    if (!rt) return;  // not an interface element: nothing below it is drawn by the canvas
    RectMask2D* mask = nullptr;
    ContentSizeFitter* fitter = nullptr;
    VerticalLayoutGroup* layout = nullptr;
    Canvas* sortingCanvas = nullptr;
    const auto& components = rt->UIComponents();
    for (const auto& [c, roles] : components) {
        if (roles & kUIRoleCanvas) {
            auto* canvas = static_cast<Canvas*>(c);
            if (!isRoot && canvas->OverrideSorting() && canvas->IsActiveAndEnabled()) sortingCanvas = canvas;
        } else if (roles & kUIRoleGroup) {
            auto* g = static_cast<CanvasGroup*>(c);
            if (!g->Enabled()) continue;
            if (g->IgnoreParentGroups()) {
                state.alpha = g->Alpha();
                state.interactable = g->Interactable();
                state.blocksRaycasts = g->BlocksRaycasts();
            } else {
                // Groups multiply on the way down: 0.5 inside 0.5 gives 0.25. One that ignores its
                // parents restarts from its own value.
                state.alpha *= g->Alpha();
                state.interactable = state.interactable && g->Interactable();
                state.blocksRaycasts = state.blocksRaycasts && g->BlocksRaycasts();
            }
        } else if (roles & kUIRoleMask) {
            if (c->IsActiveAndEnabled()) mask = static_cast<RectMask2D*>(c);
        } else if (roles & kUIRoleFitter) {
            if (c->IsActiveAndEnabled()) fitter = static_cast<ContentSizeFitter*>(c);
        } else if (roles & kUIRoleLayoutGroup) {
            if (c->IsActiveAndEnabled()) layout = static_cast<VerticalLayoutGroup*>(c);
        }
    }
    // The order matters: the fitter may resize this rectangle, the sync follows, and the layout
    // group then places the children within the result. All of it precedes the visit to the
    // children. The root is not synced here, as UpdateRoot has already run for it.
    if (fitter) fitter->Apply(state.scale);
    if (!isRoot) rt->SyncTransform();
    if (layout) layout->ApplyLayout(state.scale);
    if (mask) {
        const Rect r = rt->ScreenRect();
        // Nested masks clip to their overlap, while the outermost one starts from its own
        // rectangle.
        state.clip = state.clipped ? Rect::Intersect(state.clip, r) : r;
        state.clipped = true;
    }
    // Groups and masks above still apply to a canvas that sorts itself; only its place in the
    // order changes.
    const int parentOrder = _segmentOrder;
    // Ends the parent's run so that this canvas's graphics and its descendants form a run of their
    // own.
    if (sortingCanvas) {
        CloseSegment();
        _segmentOrder = sortingCanvas->SortingOrder();
        _nestedSorting = true;
    }
    // Indexed: a graphic preparing its layout may not add components, but stay safe if it does.
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].component;
        const uint16_t roles = components[i].roles;
        // Passed on before the graphic and enabled checks, so a disabled selectable also learns
        // its groups' state.
        if (roles & kUIRoleSelectable) static_cast<Selectable*>(c)->SetGroupsAllowInteraction(state.interactable);
        if (!(roles & kUIRoleGraphic)) continue;
        auto* g = static_cast<Graphic*>(c);
        if (!g->IsActiveAndEnabled()) continue;
        g->PrepareForLayout(state.scale);
        _draw.push_back({g, state.clip, state.clipped, state.alpha, state.blocksRaycasts, state.scale});
    }
    // This node's graphics are already in the list, so children come after them and draw on top;
    // later siblings likewise cover earlier ones.
    for (Transform* child : go.GetTransform().Children()) Visit(child->GetGameObject(), state, false);
    if (sortingCanvas) {
        CloseSegment();
        // Siblings visited next belong to the parent's order again, in a new run.
        _segmentOrder = parentOrder;
    }
}

void UISystem::CloseSegment() {
    // Empty runs are not recorded, for instance when a nested canvas comes before any graphic of
    // its parent.
    if (_draw.size() > _segmentBegin) _segments.push_back({_segmentOrder, _segmentBegin, _draw.size()});
    _segmentBegin = _draw.size();
}

// Example: items 0-2 at order 0, items 3-4 of a nested canvas at order 5, then items 5-6 at order
// 0. The segments sort to 0-2, 5-6, 3-4, so the nested canvas ends up in front.
void UISystem::SortSegments() {
    // Stable, so equal orders keep the hierarchy's order (root canvases come in sorted already).
    for (size_t i = 1; i < _segments.size(); ++i)
        for (size_t j = i; j > 0 && _segments[j - 1].order > _segments[j].order; --j)
            std::swap(_segments[j - 1], _segments[j]);
    _sorted.clear();
    for (const Segment& s : _segments)
        _sorted.insert(_sorted.end(), _draw.begin() + static_cast<std::ptrdiff_t>(s.begin),
                       _draw.begin() + static_cast<std::ptrdiff_t>(s.end));
    _draw.swap(_sorted);
}

void UISystem::BuildOverlay(UIBatch& batch) {
    // Runs the pass even if the list is still valid, so changes made since an earlier raycast in
    // this frame are drawn.
    UpdateLayout();
    if (batch.screenWidth <= 0 || batch.screenHeight <= 0) {
        batch.screenWidth = Screen::Width();
        batch.screenHeight = Screen::Height();
    }
    UIMeshWriter writer(batch);
    for (const DrawItem& item : _draw) {
        Color m = item.graphic->CurrentTint();
        m.a *= item.alpha;
        // Skipping affects drawing only: the item stays in the list for hit tests.
        if (m.a <= 0.0f || item.graphic->GetColor().a <= 0.0f) continue;  // invisible: nothing to draw
        if (item.clipped && Rect::Intersect(item.clip, item.graphic->GetRectTransform().ScreenRect()).Empty())
            continue;  // scrolled out of its mask
        const glm::vec4 clip = item.clipped ? glm::vec4(item.clip.x, item.clip.y, item.clip.width, item.clip.height)
                                            : glm::vec4(0.0f);
        writer.Begin(item.graphic->GetTransform().LocalToWorldMatrix(), m, clip);
        item.graphic->PopulateMesh(writer);
    }
}

bool UISystem::HitTest(const DrawItem& item, glm::vec2 screen) const {
    const Graphic* g = item.graphic;
    // The list may be older than the latest change to the graphic, so its enabled state is checked
    // again.
    if (!g->RaycastTarget() || !item.blocksRaycasts || !g->IsActiveAndEnabled()) return false;
    if (item.clipped && !item.clip.Contains(screen)) return false;
    if (!g->GetRectTransform().ContainsScreenPoint(screen)) return false;
    return g->IsRaycastLocationValid(screen);
}

bool UISystem::Raycast(glm::vec2 screen, RaycastResult& out) {
    EnsureLayout();
    // Counts down from the last index to 0 without the unsigned index wrapping inside the loop; an
    // empty list skips it. The index doubles as the depth, so a larger depth is nearer the front.
    for (size_t i = _draw.size(); i-- > 0;) {
        if (!HitTest(_draw[i], screen)) continue;
        out.gameObject = Handle<GameObject>(&_draw[i].graphic->GetGameObject());
        out.graphic = _draw[i].graphic;
        out.screenPosition = screen;
        out.depth = static_cast<int>(i);
        return true;
    }
    // A miss clears the result, leaving no earlier hit in the caller's variable.
    out = RaycastResult{};
    return false;
}

void UISystem::RaycastAll(glm::vec2 screen, std::vector<RaycastResult>& out) {
    EnsureLayout();
    out.clear();
    for (size_t i = _draw.size(); i-- > 0;) {
        if (!HitTest(_draw[i], screen)) continue;
        RaycastResult r;
        r.gameObject = Handle<GameObject>(&_draw[i].graphic->GetGameObject());
        r.graphic = _draw[i].graphic;
        r.screenPosition = screen;
        r.depth = static_cast<int>(i);
        out.push_back(r);
    }
}

}  // namespace zorbin
