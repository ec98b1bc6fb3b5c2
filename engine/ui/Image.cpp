/*
 * Writes an image's geometry as rectangles or, for radial fills, as a triangle fan. PopulateMesh
 * sets the texture, settles the drawn rectangle and passes it to the routine for the image type,
 * with uv holding the texture origin in x and y and the extent in z and w. Radial fills reduce to
 * a centre, a start angle and a signed sweep, which Radial turns into points. Angles are in
 * degrees, counter-clockwise from the positive x axis, so clockwise sweeps are negative.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UIMeshWriter.h"
#include "engine/ui/UIRoles.h"

namespace zorbin {

namespace {

glm::vec2 UVAt(const Rect& r, const glm::vec4& uv, glm::vec2 p) {
    const glm::vec2 t = (p - r.Min()) / glm::max(r.Size(), glm::vec2(1e-6f));
    return {uv.x + t.x * uv.z, uv.y + t.y * uv.w};
}

// Where a ray from `c` at `deg` degrees leaves the rectangle.
glm::vec2 Exit(const Rect& r, glm::vec2 c, float deg) {
    const float rad = glm::radians(deg);
    const glm::vec2 d(std::cos(rad), std::sin(rad));
    // The nearest side ahead of the ray wins: from the centre of a 100 by 50 rectangle at 45
    // degrees, the right side is 70.7 away and the top 35.4, so the ray leaves through the top.
    // Near-zero components are skipped, as cos(90°) is not exactly 0 in floats.
    float t = INFINITY;
    if (d.x > 1e-6f) t = std::min(t, (r.x + r.width - c.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, (r.x - c.x) / d.x);
    if (d.y > 1e-6f) t = std::min(t, (r.y + r.height - c.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, (r.y - c.y) / d.y);
    if (!std::isfinite(t)) t = 0.0f;
    return c + d * std::max(t, 0.0f);
}

}  // namespace

Image::Image() { UIRoles::Add(this, kUIRoleImage); }

void Image::SetNativeSize() {
    if (!_sprite) return;
    RectTransform& rt = GetRectTransform();
    rt.SetAnchorMax(rt.AnchorMin());
    rt.SetSizeDelta(_sprite->size / _pixelsPerUnit);
}

void Image::PopulateMesh(UIMeshWriter& w) {
    Rect r = GetRectTransform().GetRect();
    const glm::vec4 uv = _sprite ? _sprite->uvRect : glm::vec4(0, 0, 1, 1);
    w.SetTexture(_sprite && _sprite->texture ? _sprite->texture.get() : nullptr, false);
    // Shrinks the longer side about the centre: a square sprite in a 200 by 100 rectangle is drawn
    // 100 by 100, inset 50 on the left and right. Sliced images keep the full rectangle.
    if (_preserveAspect && _sprite && _type != Type::Sliced && _sprite->size.x > 0 && _sprite->size.y > 0) {
        const float aspect = _sprite->size.x / _sprite->size.y;
        const glm::vec2 c = r.Center();
        if (r.width / std::max(r.height, 1e-6f) > aspect) {
            r.width = r.height * aspect;
        } else {
            r.height = r.width / aspect;
        }
        r.x = c.x - r.width * 0.5f;
        r.y = c.y - r.height * 0.5f;
    }
    switch (_type) {
        case Type::Simple: Simple(w, r, uv); break;
        case Type::Sliced: Sliced(w, r, uv); break;
        case Type::Filled: Filled(w, r, uv); break;
    }
}

void Image::Simple(UIMeshWriter& w, const Rect& r, const glm::vec4& uv) { w.Rectangle(r.Min(), r.Max(), uv, GetColor()); }

void Image::Sliced(UIMeshWriter& w, const Rect& r, const glm::vec4& uv) {
    if (!_sprite || _sprite->border == glm::vec4(0.0f)) {
        Simple(w, r, uv);
        return;
    }
    // Borders in units; shrunk together when the rectangle is smaller than both borders.
    glm::vec4 b = _sprite->border / _pixelsPerUnit;
    // Borders of 30 and 30 in a width of 40 scale by 2/3 to 20 each, leaving a middle column of
    // zero width instead of overlapping corners.
    const float sx = b.x + b.z > r.width ? r.width / (b.x + b.z) : 1.0f;
    const float sy = b.y + b.w > r.height ? r.height / (b.y + b.w) : 1.0f;
    b = {b.x * sx, b.y * sy, b.z * sx, b.w * sy};
    const glm::vec2 px = glm::max(_sprite->size, glm::vec2(1e-6f));
    const glm::vec4 bu = _sprite->border;  // left, bottom, right, top in sprite pixels
    const float xs[4] = {r.x, r.x + b.x, r.x + r.width - b.z, r.x + r.width};
    const float ys[4] = {r.y, r.y + b.y, r.y + r.height - b.w, r.y + r.height};
    // Texture cuts use the unshrunk border, so squeezed corners still show their whole artwork. A
    // left border of 16 on a 64-pixel sprite cuts at a quarter of uv.z.
    const float us[4] = {uv.x, uv.x + uv.z * bu.x / px.x, uv.x + uv.z * (1.0f - bu.z / px.x), uv.x + uv.z};
    const float vs[4] = {uv.y, uv.y + uv.w * bu.y / px.y, uv.y + uv.w * (1.0f - bu.w / px.y), uv.y + uv.w};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !_fillCenter) continue;
            w.Rectangle({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]},
                        GetColor());
        }
}

void Image::Filled(UIMeshWriter& w, const Rect& r, const glm::vec4& uv) {
    const float f = _fillAmount;
    if (f <= 0.0f) return;
    switch (_fillMethod) {
        case FillMethod::Horizontal:
        case FillMethod::Vertical: {
            const int axis = _fillMethod == FillMethod::Horizontal ? 0 : 1;
            glm::vec2 mn = r.Min(), mx = r.Max();
            glm::vec4 u = uv;
            const float len = r.Size()[axis] * f;
            // Texture extent is cut by the same fraction as the length, so the sprite is revealed
            // rather than squashed. At 0.25 from the right, a width of 200 draws its last 50 units
            // with the last quarter of the texture.
            const float ulen = (axis == 0 ? uv.z : uv.w) * f;
            if (_fillOrigin == 1) {  // from the right / top
                mn[axis] = mx[axis] - len;
                if (axis == 0) u.x = uv.x + uv.z - ulen; else u.y = uv.y + uv.w - ulen;
            } else {
                mx[axis] = mn[axis] + len;
            }
            if (axis == 0) u.z = ulen; else u.w = ulen;
            w.Rectangle(mn, mx, u, GetColor());
            break;
        }
        case FillMethod::Radial90: {
            // Turns about a corner; at 0 the wedge lies along the edge the clockwise sweep leaves.
            const glm::vec2 corners[4] = {r.Min(), {r.x, r.y + r.height}, r.Max(), {r.x + r.width, r.y}};
            // From the bottom-left corner, clockwise runs from 90 (up the left edge) down to 0;
            // counter-clockwise starts at 0 and ends at 90, covering the same quarter.
            const float startCw[4] = {90.0f, 0.0f, 270.0f, 180.0f};
            // SetFillOrigin stores any integer, so the clamp keeps the table lookups in range.
            const int o = std::clamp(_fillOrigin, 0, 3);
            const float start = _fillClockwise ? startCw[o] : startCw[o] - 90.0f;
            Radial(w, r, uv, corners[o], start, (_fillClockwise ? -90.0f : 90.0f) * f);
            break;
        }
        case FillMethod::Radial180: {
            const int o = std::clamp(_fillOrigin, 0, 3);
            const glm::vec2 centers[4] = {{r.Center().x, r.y}, {r.x, r.Center().y}, {r.Center().x, r.y + r.height},
                                          {r.x + r.width, r.Center().y}};
            const float startCw[4] = {180.0f, 90.0f, 0.0f, 270.0f};
            const float start = _fillClockwise ? startCw[o] : startCw[o] - 180.0f;
            Radial(w, r, uv, centers[o], start, (_fillClockwise ? -180.0f : 180.0f) * f);
            break;
        }
        case FillMethod::Radial360: {
            const float starts[4] = {270.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left
            const int o = std::clamp(_fillOrigin, 0, 3);
            Radial(w, r, uv, r.Center(), starts[o], (_fillClockwise ? -360.0f : 360.0f) * f);
            break;
        }
    }
}

void Image::Radial(UIMeshWriter& w, const Rect& r, const glm::vec4& uv, glm::vec2 c, float start, float sweep) {
    if (std::fabs(sweep) < 1e-4f) return;
    // A fan from the centre along the rectangle's edge: the two ends of the sweep and every
    // corner between them.
    glm::vec2 pts[8];
    glm::vec2 uvs[8];
    int n = 0;
    pts[n++] = c;
    pts[n++] = Exit(r, c, start);
    const glm::vec2 corners[4] = {r.Min(), {r.x + r.width, r.y}, r.Max(), {r.x, r.y + r.height}};
    // Corners ordered by how far along the sweep they lie.
    float along[4];
    int order[4] = {0, 1, 2, 3};
    for (int k = 0; k < 4; ++k) {
        const glm::vec2 d = corners[k] - c;
        // A corner that is the centre itself has no direction; infinity sorts it last and fails
        // the range test below.
        if (glm::dot(d, d) < 1e-8f) {
            along[k] = INFINITY;
            continue;
        }
        // Measures the corner's angle from the start in the direction of travel, wrapped to
        // 0..360. For a square's centre, start 90 and sweep -180, the top-right corner lies 45
        // along and the bottom-right 135, so both join the fan; the left corners, at 225 and 315,
        // do not.
        float a = glm::degrees(std::atan2(d.y, d.x)) - start;
        if (sweep < 0) a = -a;
        a = std::fmod(std::fmod(a, 360.0f) + 360.0f, 360.0f);
        along[k] = a;
    }
    std::sort(order, order + 4, [&](int a, int b) { return along[a] < along[b]; });
    // Corners at either end of the sweep are dropped because Exit already supplies those points.
    // At most seven points result: the centre, two ends and four corners.
    for (int k : order)
        if (along[k] > 1e-3f && along[k] < std::fabs(sweep) - 1e-3f) pts[n++] = corners[k];
    pts[n++] = Exit(r, c, start + sweep);
    for (int k = 0; k < n; ++k) uvs[k] = UVAt(r, uv, pts[k]);
    w.Fan(pts, uvs, n, GetColor());
}

}  // namespace zorbin
