#pragma once

#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace zorbin {

// A sprite (or plain colour without one) in the rectangle: stretched, nine-sliced by the
// sprite's border, or partly filled (a progress bar or a pie) by fillAmount.
class Image final : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // Fill origins. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial90: the
    // corner the pie turns about, 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right.
    // Radial180: the edge it stands on, 0 bottom, 1 left, 2 top, 3 right. Radial360: where the
    // sweep starts, 0 bottom, 1 right, 2 top, 3 left.
    static constexpr int kOriginLeft = 0, kOriginRight = 1, kOriginBottom = 0, kOriginTop = 1;

    Image();

    const std::shared_ptr<Sprite>& GetSprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<Sprite> s) { _sprite = std::move(s); }
    Type GetType() const { return _type; }
    void SetType(Type t) { _type = t; }
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod m) { _fillMethod = m; }
    int FillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin) { _fillOrigin = origin; }
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float a) { _fillAmount = a < 0.0f ? 0.0f : (a > 1.0f ? 1.0f : a); }
    bool FillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool c) { _fillClockwise = c; }
    bool FillCenter() const { return _fillCenter; }
    void SetFillCenter(bool c) { _fillCenter = c; }
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool p) { _preserveAspect = p; }
    // Sliced borders are the sprite's border in pixels divided by this.
    void SetPixelsPerUnitMultiplier(float m) { _pixelsPerUnit = m > 0.0f ? m : 1.0f; }

    // Sizes the rectangle to the sprite.
    void SetNativeSize();

    void PopulateMesh(UIMeshWriter& writer) override;

private:
    void Simple(UIMeshWriter& w, const Rect& r, const glm::vec4& uv);
    void Sliced(UIMeshWriter& w, const Rect& r, const glm::vec4& uv);
    void Filled(UIMeshWriter& w, const Rect& r, const glm::vec4& uv);
    void Radial(UIMeshWriter& w, const Rect& r, const glm::vec4& uv, glm::vec2 center, float startDeg, float sweepDeg);

    std::shared_ptr<Sprite> _sprite;
    Type _type = Type::Simple;
    FillMethod _fillMethod = FillMethod::Radial360;
    int _fillOrigin = 0;
    float _fillAmount = 1.0f;
    bool _fillClockwise = true;
    bool _fillCenter = true;
    bool _preserveAspect = false;
    float _pixelsPerUnit = 1.0f;
};

}  // namespace zorbin
