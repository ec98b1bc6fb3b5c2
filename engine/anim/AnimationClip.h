#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationCurve.h"

namespace zorbin {

// One animated value: a property of a component on the object at `path` below the animated
// object ("" is the object itself, "Panel/Title" a grandchild), e.g. Transform
// localPosition.x, CanvasGroup alpha, Image color.a, GameObject active.
struct AnimationChannel {
    std::string path;
    std::string component;
    std::string property;
    bool operator==(const AnimationChannel&) const = default;
};

// Calls `function` on the components of the animated object when the playhead passes `time`
// (seconds into the clip).
struct AnimationEvent {
    float time = 0.0f;
    std::string function;
    std::string argument;
};

// Values over time for a set of channels: keyframe curves, or a function written in C++
// (a procedural clip) that fills every channel for a time.
class AnimationClip final {
public:
    using Sampler = std::function<void(float time, float* values)>;

    std::string name;
    float length = 1.0f;  // seconds
    bool loop = false;
    std::vector<AnimationChannel> channels;
    std::vector<AnimationCurve> curves;  // one per channel; empty for a procedural clip
    Sampler sampler;                     // procedural clips only
    std::vector<AnimationEvent> events;  // sorted by time

    void Sample(float time, float* values) const;
    int ChannelCount() const { return static_cast<int>(channels.size()); }

    // Procedural clips are registered by name and found by controllers that name them.
    static void RegisterProcedural(std::shared_ptr<const AnimationClip> clip);
    static std::shared_ptr<const AnimationClip> FindProcedural(std::string_view name);
};

}  // namespace zorbin
