/*
 * Samples a clip at a time into a float array, and keeps procedural clips in a process-wide map by
 * name.
 */
#include "engine/anim/AnimationClip.h"

#include <unordered_map>

namespace zorbin {

namespace {
std::unordered_map<std::string, std::shared_ptr<const AnimationClip>>& Procedurals() {
    static std::unordered_map<std::string, std::shared_ptr<const AnimationClip>> clips;
    return clips;
}
}  // namespace

void AnimationClip::Sample(float time, float* values) const {
    if (sampler) {
        sampler(time, values);
        return;
    }
    // The caller's array must have room for one float per curve.
    for (size_t i = 0; i < curves.size(); ++i) values[i] = curves[i].Evaluate(time);
}

void AnimationClip::RegisterProcedural(std::shared_ptr<const AnimationClip> clip) {
    // The name is read before the pointer moves; a repeated name replaces the earlier clip.
    if (clip) Procedurals()[clip->name] = std::move(clip);
}

std::shared_ptr<const AnimationClip> AnimationClip::FindProcedural(std::string_view name) {
    auto& m = Procedurals();
    auto it = m.find(std::string(name));
    return it == m.end() ? nullptr : it->second;
}

}  // namespace zorbin
