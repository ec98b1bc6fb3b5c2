#pragma once

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace zorbin {

class RectTransform;
class UIMeshWriter;

// Something an interface canvas draws and the event system can hit: a coloured rectangle
// by default; images and texts write their own geometry. Drawn in hierarchy order, so later
// siblings and children are in front.
class Graphic : public Component {
public:
    const Color& GetColor() const { return _color; }
    void SetColor(const Color& c) { _color = c; }
    // Only raycast targets receive pointer events (and stop them reaching what is behind).
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool v) { _raycastTarget = v; }

    RectTransform& GetRectTransform() const;

    // The tint of state transitions (button colours, toggle marks), multiplied into the
    // colour. It fades over `duration` seconds of real or game time from where it stands.
    void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    Color CurrentTint() const;
    // The tint's destination: what CurrentTint() will be once the fade is over.
    Color TargetTint() const;

    // Whether a screen point inside the rectangle counts as a hit (after rect and clip tests).
    virtual bool IsRaycastLocationValid(glm::vec2 /*screenPoint*/) const { return true; }

    // Writes the geometry in own local space (the writer applies matrix, tint and alpha).
    virtual void PopulateMesh(UIMeshWriter& writer);
    // Called by the canvas pass before any geometry is written, with the canvas's pixels per
    // unit (texts lay themselves out and rasterise their glyphs here).
    virtual void PrepareForLayout(float /*canvasScale*/) {}

    ~Graphic() override;

protected:
    Graphic();

private:
    struct Fade {
        Color from = Color::White();
        Color to = Color::White();
        double start = 0.0;
        float duration = 0.0f;
        bool realTime = true;
        Color Value() const;
    };
    Color _color = Color::White();
    bool _raycastTarget = true;
    Fade _rgbFade;
    Fade _alphaFade;
    mutable RectTransform* _rect = nullptr;
};

}  // namespace zorbin
