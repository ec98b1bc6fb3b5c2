#pragma once

#include <vector>

namespace zorbin {

// One key of a curve: the value at a time and the slopes on either side.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

// A curve through keys, cubic Hermite between them; an infinite tangent holds the value
// (a step). Before the first and after the last key the curve is clamped, looped or
// ping-ponged.
class AnimationCurve final {
public:
    enum class WrapMode { Clamp, Loop, PingPong };

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // Zero tangents at both ends: eases out of the start and into the end.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    float Evaluate(float time) const;

    const std::vector<Keyframe>& Keys() const { return _keys; }
    int AddKey(const Keyframe& key);
    int Length() const { return static_cast<int>(_keys.size()); }
    float StartTime() const { return _keys.empty() ? 0.0f : _keys.front().time; }
    float EndTime() const { return _keys.empty() ? 0.0f : _keys.back().time; }

    // Tangents from neighbouring keys: straight lines between keys (linear) or smooth
    // (Catmull-Rom) slopes, ends flat.
    void MakeLinear();
    void MakeSmooth();

    WrapMode preWrapMode = WrapMode::Clamp;
    WrapMode postWrapMode = WrapMode::Clamp;

private:
    std::vector<Keyframe> _keys;
};

}  // namespace zorbin
