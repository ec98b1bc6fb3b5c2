/*
 * Evaluates a curve through keys kept sorted by time. The constructor and AddKey hold that order,
 * which Evaluate's binary search and the tangent builders rely on. Evaluate first wraps a time
 * outside the key range back into it, then blends the two keys around it with a cubic.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace zorbin {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
    // Stable, so keys at the same time keep their given order and form a jump.
    std::stable_sort(_keys.begin(), _keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // A zero span has no slope; 0 avoids the division.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float v) {
    return AnimationCurve({{t0, v, 0.0f, 0.0f}, {t1, v, 0.0f, 0.0f}});
}

// A key at an existing time goes after those already there; later indices shift by one.
int AnimationCurve::AddKey(const Keyframe& key) {
    auto at = std::upper_bound(_keys.begin(), _keys.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    return static_cast<int>(_keys.insert(at, key) - _keys.begin());
}

void AnimationCurve::MakeLinear() {
    for (size_t i = 0; i < _keys.size(); ++i) {
        if (i > 0) {
            const float dt = _keys[i].time - _keys[i - 1].time;
            _keys[i].inTangent = dt > 0 ? (_keys[i].value - _keys[i - 1].value) / dt : 0.0f;
        }
        if (i + 1 < _keys.size()) {
            const float dt = _keys[i + 1].time - _keys[i].time;
            _keys[i].outTangent = dt > 0 ? (_keys[i + 1].value - _keys[i].value) / dt : 0.0f;
        }
    }
}

// An inner key takes the slope between its two neighbours: keys (0, 0), (1, 5), (2, 4) give the
// middle one 4 / 2 = 2.
void AnimationCurve::MakeSmooth() {
    for (size_t i = 0; i < _keys.size(); ++i) {
        float slope = 0.0f;
        if (i > 0 && i + 1 < _keys.size()) {
            const float dt = _keys[i + 1].time - _keys[i - 1].time;
            slope = dt > 0 ? (_keys[i + 1].value - _keys[i - 1].value) / dt : 0.0f;
        }
        _keys[i].inTangent = _keys[i].outTangent = slope;
    }
}

namespace {

float Wrap(float t, float start, float end, AnimationCurve::WrapMode mode) {
    const float len = end - start;
    if (len <= 0.0f) return start;
    switch (mode) {
        case AnimationCurve::WrapMode::Loop: {
            // fmod keeps the sign of its input, so a time before the start needs one length added:
            // over 0 to 1, -0.25 becomes 0.75.
            float u = std::fmod(t - start, len);
            if (u < 0.0f) u += len;
            return start + u;
        }
        case AnimationCurve::WrapMode::PingPong: {
            float u = std::fmod(t - start, 2.0f * len);
            if (u < 0.0f) u += 2.0f * len;
            // The second half of the double length runs backwards: over 0 to 1, 1.25 gives 0.75.
            return start + (u > len ? 2.0f * len - u : u);
        }
        case AnimationCurve::WrapMode::Clamp:
        default: return std::clamp(t, start, end);
    }
}

}  // namespace

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0.0f;
    if (_keys.size() == 1) return _keys.front().value;
    const float start = _keys.front().time, end = _keys.back().time;
    if (time < start) time = Wrap(time, start, end, preWrapMode);
    if (time > end) time = Wrap(time, start, end, postWrapMode);
    auto it = std::upper_bound(_keys.begin(), _keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    if (it == _keys.begin()) return _keys.front().value;
    if (it == _keys.end()) return _keys.back().value;
    const Keyframe& a = *(it - 1);
    const Keyframe& b = *it;
    const float dt = b.time - a.time;
    if (dt <= 0.0f) return b.value;
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;  // stepped
    const float t = (time - a.time) / dt;
    const float t2 = t * t, t3 = t2 * t;
    // Hermite weights on a 0 to 1 scale; the tangents are per unit of time, hence the factor dt.
    // EaseInOut(0, 0, 1, 10) at 0.25 gives 0.15625 * 10 = 1.5625.
    const float h00 = 2 * t3 - 3 * t2 + 1, h10 = t3 - 2 * t2 + t, h01 = -2 * t3 + 3 * t2, h11 = t3 - t2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace zorbin
