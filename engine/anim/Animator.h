#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/AnimationBindings.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

namespace zorbin {

struct AnimatorStateInfo {
    int shortNameHash = 0;
    float normalizedTime = 0.0f;  // grows past 1 as the state keeps playing
    float length = 0.0f;          // seconds
    bool loop = false;
    float speed = 1.0f;
    bool IsName(std::string_view name) const;
};

// Runs an AnimatorController on its object: parameters, one state machine per layer,
// cross-fades, clips written to the bound properties of the object and its children, and
// animation events delivered to the object's components (through Component::RegisterMessage:
// a component registers "TransitionDidFinish" and the clip's event calls it).
//
// Each frame the animator advances after every Update and before the other LateUpdates
// (game time, or real time in UnscaledTime mode). Update(dt) advances it at once by dt, as a
// screen does when its first frame must already show the state it has just triggered.
// Bindings are made at the first evaluation and again by Rebind(); disabling the animator
// pauses it where it stands.
class Animator final : public Component {
public:
    enum class UpdateMode { Normal, UnscaledTime };

    Animator();
    static int StringToHash(std::string_view name);

    const std::shared_ptr<const AnimatorController>& Controller() const { return _controller; }
    void SetController(std::shared_ptr<const AnimatorController> controller);
    // From content/animations/<name>.json; false (with a warning) when it cannot be loaded.
    bool LoadController(std::string_view name);

    // Parameters by name or hashed id. An unknown name, or one of another type, logs a warning
    // and changes nothing (reads give 0 / false).
    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value);
    float GetFloat(std::string_view name);
    float GetFloat(int id);
    void SetInteger(std::string_view name, int value);
    void SetInteger(int id, int value);
    int GetInteger(std::string_view name);
    int GetInteger(int id);
    void SetBool(std::string_view name, bool value);
    void SetBool(int id, bool value);
    bool GetBool(std::string_view name);
    bool GetBool(int id);
    // A trigger stays set until a transition that tests it fires (which resets it).
    void SetTrigger(std::string_view name);
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int id);
    bool HasParameter(std::string_view name) const;

    // Advances every layer by dt seconds (times the animator's speed) and applies the pose.
    // (It hides the per-frame hook on purpose: the animator advances in LateUpdate.)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"
    void Update(float deltaTime);
#pragma GCC diagnostic pop
    // Jumps to a state (layer -1: the first layer that has it) at a normalized time, ending any
    // cross-fade; the next evaluation shows it.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.0f);
    void Play(int stateHash, int layer = -1, float normalizedTime = 0.0f);
    // Binds the clips again to the object's current children, takes the properties' current
    // values as their defaults and restarts every layer in its default state. Parameters keep
    // their values.
    void Rebind();

    int LayerCount() const;
    int GetLayerIndex(std::string_view name) const;
    float GetLayerWeight(int layer) const;
    // Layer 0 always weighs 1.
    void SetLayerWeight(int layer, float weight);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;

    float speed = 1.0f;
    UpdateMode updateMode = UpdateMode::Normal;

    // Channels of the controller's clips that found no target on this object, as
    // "path: Component.property (reason)": content checks fail on these.
    void CollectUnboundChannels(std::vector<std::string>& out);

    void LateUpdate() override;

private:
    struct Binding {
        AnimationChannel channel;
        PropertyAccess access;
        bool bound = false;
        bool isBool = false;
        float defaultValue = 0.0f;
        int transformTarget = -1;  // rotation channels are written per object, all three at once
        std::string error;
    };
    struct TransformTarget {
        Handle<GameObject> object;
        glm::vec3 euler{0.0f};
        bool rotationAnimated = false;
    };
    struct StateRuntime {
        std::shared_ptr<const AnimationClip> clip;
        std::vector<int> channelBinding;
        int timeParameter = -1;  // posed by this parameter rather than by the playhead
    };
    struct LayerRuntime {
        std::vector<StateRuntime> states;
        std::vector<uint8_t> touches;  // bindings this layer animates
        float weight = 1.0f;
        int current = 0;
        float time = 0.0f;
        bool enteredCurrent = true;
        bool inTransition = false;
        int next = 0;
        float nextTime = 0.0f;
        bool enteredNext = false;
        float elapsed = 0.0f;
        float duration = 0.0f;
    };
    struct PendingEvent {
        std::shared_ptr<const AnimationClip> clip;
        const AnimationEvent* event;
    };

    void EnsureParameters();
    void EnsureBound();
    void Bind(bool resetLayers);
    int BindingFor(const AnimationChannel& channel);
    int Parameter(int id, AnimatorParameterType type, std::string_view what);
    int ParameterByName(std::string_view name, AnimatorParameterType type, std::string_view what);
    void PlayState(int stateHash, int layer, float normalizedTime, const std::string& what);
    void Step(int layer, float dt);
    bool Passes(const AnimatorTransition& t, const LayerRuntime& lr, float advance) const;
    float ExitPoint(const AnimatorTransition& t, const LayerRuntime& lr) const;
    void StartTransition(LayerRuntime& lr, const AnimatorTransition& t);
    float StateLength(const LayerRuntime& lr, int state) const;
    float StateSpeed(int layer, int state) const;
    void SampleState(const LayerRuntime& lr, int state, float normalizedTime, std::vector<float>& buf);
    void RecordEvents(const LayerRuntime& lr, int state, float from, float to, bool inclusive);
    void Apply();
    void DispatchEvents();

    std::shared_ptr<const AnimatorController> _controller;
    std::vector<float> _params;
    bool _paramsReady = false;
    bool _bound = false;
    std::vector<LayerRuntime> _layers;
    std::vector<Binding> _bindings;
    std::vector<TransformTarget> _transforms;
    std::vector<float> _result, _layerA, _layerB, _sample;
    std::vector<PendingEvent> _events;
    int _dispatchDepth = 0;
};

}  // namespace zorbin
