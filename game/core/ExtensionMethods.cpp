/*
 * Converts colours between RGB and HSV, tests layer masks and restarts named routines. The
 * saturation and value helpers make a round trip: RGBToHSV splits the colour, one component is
 * replaced, and HSVToRGB rebuilds it with alpha 1.
 */
#include "game/core/ExtensionMethods.h"

#include <algorithm>
#include <cmath>

namespace zorbin {

bool ExtensionMethods::ContainsLayer(uint32_t layerMask, int layer) {
    // The double modulo keeps the shift in 0..31 for negative layers too: -1 becomes 31 and 33
    // becomes 1.
    const int bit = ((layer % 32) + 32) % 32;
    return (layerMask & (1u << bit)) != 0;
}

void ExtensionMethods::RGBToHSV(const Color& c, float& hue, float& saturation, float& value) {
    const float max = std::max({c.r, c.g, c.b});
    const float min = std::min({c.r, c.g, c.b});
    value = max;
    // Black would divide by zero below, so it gets zero hue and saturation.
    if (max == 0.0f) {
        hue = saturation = value = 0.0f;
        return;
    }
    const float delta = max - min;
    saturation = delta / max;
    if (delta == 0.0f) {
        hue = 0.0f;
        return;
    }
    // The largest channel picks the 120-degree section centred on red (0), green (120) or blue
    // (240), and the other two give the offset within it.
    if (c.r == max) {
        hue = 60.0f * ((c.g - c.b) / delta);
    } else if (c.g == max) {
        hue = 60.0f * ((c.b - c.r) / delta + 2.0f);
    } else {
        hue = 60.0f * ((c.r - c.g) / delta + 4.0f);
    }
    // Red with some blue lands below zero: (1, 0, 0.5) gives -30, which becomes 330.
    if (hue < 0.0f) hue += 360.0f;
}

Color ExtensionMethods::HSVToRGB(float h, float s, float v) {
    // fmod of an infinity is NaN, and converting NaN to int below is undefined.
    if (!std::isfinite(h)) h = 0.0f;
    h = std::fmod(h, 360.0f);
    if (h < 0.0f) h += 360.0f;
    // Adding 360 to a tiny negative hue can round to exactly 360, which would select a sector past
    // the last one.
    if (h >= 360.0f) h -= 360.0f;
    h /= 60.0f;
    // Hue 90 with full saturation and value gives 1.5, so i = 1, f = 0.5, q = 0.5 and the colour
    // (0.5, 1, 0).
    const int i = static_cast<int>(std::floor(h));
    const float f = h - static_cast<float>(i);
    const float p = (1.0f - s) * v;
    const float q = (1.0f - f * s) * v;
    const float t = (1.0f - (1.0f - f) * s) * v;
    switch (i) {
        case 0: return {v, t, p, 1.0f};
        case 1: return {q, v, p, 1.0f};
        case 2: return {p, v, t, 1.0f};
        case 3: return {p, q, v, 1.0f};
        case 4: return {t, p, v, 1.0f};
        default: return {v, p, q, 1.0f};
    }
}

Color ExtensionMethods::SaturatedColor(const Color& color, float saturation) {
    float h, s, v;
    RGBToHSV(color, h, s, v);
    // A grey has hue 0, so giving it saturation tints it red.
    return HSVToRGB(h, saturation, v);
}

Color ExtensionMethods::ColorWithValue(const Color& color, float value) {
    float h, s, v;
    RGBToHSV(color, h, s, v);
    return HSVToRGB(h, s, value);
}

Color ExtensionMethods::ColorWithAlpha(const Color& color, float alpha) { return {color.r, color.g, color.b, alpha}; }

RoutineHandle ExtensionMethods::StartUniqueCoroutine(Component& component, std::string_view methodName,
                                                     Routine routine) {
    component.StopCoroutine(methodName);
    return component.StartCoroutine(methodName, std::move(routine));
}

void ExtensionMethods::StopUniqueCoroutine(Component& component, std::string_view methodName) {
    component.StopCoroutine(methodName);
}

}  // namespace zorbin
