/*
 * Holds colour and alpha keys as two independent lists, so their times and counts need not match.
 * SetKeys sorts both lists, and Evaluate relies on that order to clamp at the ends and find the
 * surrounding keys. Evaluate samples each list and joins the results.
 */
#include "engine/anim/Gradient.h"

#include <algorithm>

namespace zorbin {

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys, Mode m)
    : mode(m) {
    SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    _colors = std::move(colorKeys);
    _alphas = std::move(alphaKeys);
    // Stable, so keys with equal times keep the caller's order: with two at 0.5, blending arrives
    // at the first and leaves from the second, a hard step.
    std::stable_sort(_colors.begin(), _colors.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    std::stable_sort(_alphas.begin(), _alphas.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
}

namespace {
// The value of sorted keys at t, through `get` (a key's value) blended or fixed.
template <typename Key, typename Value, typename Get>
Value Sample(const std::vector<Key>& keys, float t, Gradient::Mode mode, Value none, Get get) {
    if (keys.empty()) return none;
    if (t <= keys.front().time) return get(keys.front());
    if (t >= keys.back().time) return get(keys.back());
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t > keys[i].time) continue;
        if (mode == Gradient::Mode::Fixed) return get(keys[i]);
        const float span = keys[i].time - keys[i - 1].time;
        // Keys at 0.2 and 0.6 with t = 0.3 give u = 0.25.
        const float u = span > 0.0f ? (t - keys[i - 1].time) / span : 1.0f;
        return get(keys[i - 1]) + (get(keys[i]) - get(keys[i - 1])) * u;
    }
    return get(keys.back());
}
}  // namespace

Color Gradient::Evaluate(float time) const {
    Color c = Sample(_colors, time, mode, Color::White(), [](const GradientColorKey& k) { return k.color; });
    // Replaces whatever alpha the colour keys carried.
    c.a = Sample(_alphas, time, mode, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
    return c;
}

}  // namespace zorbin
