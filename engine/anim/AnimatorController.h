#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace zorbin {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    int hash = 0;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0.0f;  // ints and bools as numbers
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    int parameter = 0;  // index into the controller's parameters
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
};

struct AnimatorTransition {
    int destination = 0;  // state index in the layer
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;       // normalized time of the source state
    float duration = 0.0f;       // cross-fade length
    bool fixedDuration = true;   // seconds; else a fraction of the source state's length
    float offset = 0.0f;         // normalized time the destination starts at
    bool canTransitionToSelf = true;  // any-state transitions only
};

struct AnimatorState {
    std::string name;
    int hash = 0;
    std::string clipName;  // empty: a state that animates nothing
    std::shared_ptr<const AnimationClip> clip;  // keyframe clips of the file; procedural ones bind later
    float speed = 1.0f;
    // Float parameters (indices, -1 for none): the first multiplies `speed`; the second, when
    // set, poses the clip at its value (normalized 0..1) instead of at the playhead.
    int speedParameter = -1;
    int timeParameter = -1;
    std::vector<AnimatorTransition> transitions;
};

struct AnimatorLayer {
    std::string name;
    float defaultWeight = 1.0f;
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;
};

// A state machine asset, loaded from JSON ("zorbin-animator/1", see docs/animation-format.md)
// under content/animations/. Shared, read-only, between every animator that runs it.
class AnimatorController final {
public:
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;
    std::vector<std::shared_ptr<const AnimationClip>> clips;

    // "animations/<name>.json" from the content folder, loaded once. Empty with a warning when
    // missing or invalid.
    static std::shared_ptr<const AnimatorController> Load(std::string_view name);
    // Empty with the file, the key path and the problem in `error`.
    static std::shared_ptr<const AnimatorController> Parse(std::string_view json, const std::string& source,
                                                           std::string& error);

    int FindParameter(int hash) const;
    int FindState(int layer, int hash) const;
    std::shared_ptr<const AnimationClip> FindClip(std::string_view clipName) const;
};

}  // namespace zorbin
