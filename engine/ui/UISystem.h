#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/core/Runtime.h"
#include "engine/core/Subscription.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Rect.h"

namespace zorbin {

class Canvas;
class EventSystem;
class Graphic;
class RenderSystem;
class Selectable;
struct UIBatch;
class UISystem;
ZORBIN_SERVICE_SLOT(UISystem, service_slot::kUISystem);

// The interface's per-frame pass over every root canvas: places rectangles (anchors, layout
// groups, size fitters), combines canvas groups and clip masks, and keeps the graphics in
// draw order for hit-testing and for the overlay batch. A nested canvas that overrides
// sorting is laid out in its parent's pass but its graphics move to its own sorting order.
// A service of the runtime (installed with the engine's services); it also keeps the
// runtime's enabled event systems and selectables.
class UISystem final {
public:
    static UISystem& Get() { return Runtime::Current().Get<UISystem>(); }
    explicit UISystem(Runtime& runtime);
    ~UISystem();
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;
    // Part of InstallEngineServices.
    static void InstallService(Runtime& runtime);

    // Enabled event systems (the first is the current one) and selectables, in enable order.
    std::vector<EventSystem*>& EventSystems() { return _eventSystems; }
    std::vector<Selectable*>& Selectables() { return _selectables; }

    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);

    // Runs the pass now. Input handling and the overlay build run it first; the results are
    // dropped at the end of every frame.
    void UpdateLayout();
    // Fills the overlay batch (subscribed to UIOverlayBuildEvent).
    void BuildOverlay(UIBatch& batch);

    // The top-most raycast target under a screen point; false when there is none.
    bool Raycast(glm::vec2 screen, RaycastResult& out);
    // All targets under the point, front to back.
    void RaycastAll(glm::vec2 screen, std::vector<RaycastResult>& out);

    struct DrawItem {
        Graphic* graphic;
        Rect clip;
        bool clipped;
        float alpha;          // product of the canvas groups above
        bool blocksRaycasts;  // every group above lets hits through to it
        float canvasScale;
    };
    const std::vector<DrawItem>& DrawList();

private:
    struct NodeState {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
        bool clipped = false;
        Rect clip;
        float scale = 1.0f;
    };
    // A run of draw items at one sorting order: a root canvas, or a nested canvas that
    // overrides sorting (its parent's items before and after it are separate runs).
    struct Segment {
        int order;
        size_t begin;
        size_t end;
    };
    void Visit(GameObject& go, NodeState state, bool isRoot);
    void CloseSegment();
    void SortSegments();
    bool HitTest(const DrawItem& item, glm::vec2 screen) const;
    void EnsureLayout();

    std::vector<Canvas*> _canvases;  // enabled canvases in enable order
    std::vector<Canvas*> _roots;     // scratch: root canvases sorted for drawing
    std::vector<DrawItem> _draw;
    std::vector<DrawItem> _sorted;  // scratch: _draw in segment order, swapped in
    std::vector<Segment> _segments;
    int _segmentOrder = 0;
    size_t _segmentBegin = 0;
    bool _nestedSorting = false;  // a nested canvas overrode sorting in this pass
    bool _valid = false;
    bool _inPass = false;
    std::vector<EventSystem*> _eventSystems;
    std::vector<Selectable*> _selectables;
    RenderSystem& _render;
    Subscription _overlayBuild;
    Subscription _frameEndDrop;
    Subscription _frameBeginDrop;
};

}  // namespace zorbin
