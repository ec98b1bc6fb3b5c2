#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Subscription.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Rect.h"

namespace zorbin {

class Canvas;
class Graphic;
struct UIBatch;

// The interface's per-frame pass over every root canvas: places rectangles (anchors, layout
// groups, size fitters), combines canvas groups and clip masks, and keeps the graphics in
// draw order for hit-testing and for the overlay batch. A nested canvas that overrides
// sorting is laid out in its parent's pass but its graphics move to its own sorting order.
// One per runtime.
class UISystem final {
public:
    static UISystem& Get();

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
    UISystem();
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
    void Attach();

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
    uint64_t _generation = 0;
    Subscription _overlayBuild;
    Subscription _frameEndDrop;
    Subscription _frameBeginDrop;
};

}  // namespace zorbin
