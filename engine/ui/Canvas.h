#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace zorbin {

// A screen-space interface root. Its rectangle is the screen in canvas units and its object
// is placed so that canvas units map to pixels from the bottom left of the screen, scaled
// from a reference resolution: a layout authored for 1920x1080 fills a phone of any size.
// Canvases draw in ascending sorting order over the cameras' image; among equals, in the
// order they were enabled. A canvas inside another one draws in its parent's place unless it
// overrides sorting: then it draws (and takes hits) at its own sorting order among the root
// canvases, while its parent still lays it out.
class Canvas final : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    Canvas();
    ~Canvas() override;

    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    // Only matters for a nested canvas: a popup built under a small widget can still cover
    // everything drawn after that widget.
    bool OverrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool v) { _overrideSorting = v; }

    ScaleMode GetScaleMode() const { return _scaleMode; }
    void SetScaleMode(ScaleMode m) { _scaleMode = m; }
    glm::vec2 ReferenceResolution() const { return _referenceResolution; }
    // Also switches to ScaleWithScreenSize.
    void SetReferenceResolution(glm::vec2 r);
    ScreenMatchMode GetScreenMatchMode() const { return _matchMode; }
    void SetScreenMatchMode(ScreenMatchMode m) { _matchMode = m; }
    // 0 matches the width, 1 the height, in between a blend in log space.
    float MatchWidthOrHeight() const { return _match; }
    void SetMatchWidthOrHeight(float m) { _match = m; }
    // The factor of ConstantPixelSize.
    void SetConstantScaleFactor(float f) { _constantScale = f; }

    // Pixels per canvas unit for the current screen.
    float ScaleFactor() const;
    // The canvas rectangle size in canvas units.
    glm::vec2 CanvasSize() const;

    // Places the canvas object and sizes its rectangle for the current screen.
    void UpdateRoot();
    // The root canvas this object draws into, if any.
    static Canvas* RootOf(const GameObject& go);
    // Runs the layout of every canvas now (otherwise it runs before input and before drawing).
    static void ForceUpdateCanvases();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int _sortingOrder = 0;
    bool _overrideSorting = false;
    ScaleMode _scaleMode = ScaleMode::ConstantPixelSize;
    glm::vec2 _referenceResolution{800.0f, 600.0f};
    ScreenMatchMode _matchMode = ScreenMatchMode::MatchWidthOrHeight;
    float _match = 0.0f;
    float _constantScale = 1.0f;
};

}  // namespace zorbin
