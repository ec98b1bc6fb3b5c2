#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace zorbin {

class GameObject;
class Transform;
class Routine;
class Collision2D;
class Collider2D;
class RenderTexture;

// The hooks a component actually overrides; only those lists are iterated by the frame.
enum ComponentPhase : uint32_t {
    kPhaseUpdate = 1u << 0,
    kPhaseFixedUpdate = 1u << 1,
    kPhaseLateUpdate = 1u << 2,
    kPhaseCollision = 1u << 3,
    kPhaseTrigger = 1u << 4,
    kPhaseVisibility = 1u << 5,
    kPhaseCamera = 1u << 6,
    kPhaseApplicationPause = 1u << 7,
    kPhaseApplicationQuit = 1u << 8,
};

// Identifies one started routine, for StopCoroutine.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

// A behaviour attached to a game object. Override the hooks you need (keep the overrides
// public: the engine detects them when the component is added).
class Component : public Object {
public:
    ~Component() override;

    GameObject& GetGameObject() const { return *_gameObject; }
    Transform& GetTransform() const;
    const std::string& Name() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy (and awake).
    bool IsActiveAndEnabled() const { return _live; }

    template <typename T>
    T* GetComponent() const;

    // Routines run on this component and stop when its object is deactivated or destroyed
    // (not when the component is merely disabled). A routine runs at once until its first wait.
    RoutineHandle StartCoroutine(Routine routine);
    RoutineHandle StartCoroutine(std::string_view name, Routine routine);
    void StopCoroutine(std::string_view name);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();
    bool IsCoroutineRunning(std::string_view name) const;

    // Broadcast-by-name receivers (see GameObject::SendMessage / BroadcastMessage).
    using MessageHandler = std::function<void(const std::string& argument)>;
    void RegisterMessage(std::string name, MessageHandler handler);
    bool ReceiveMessage(std::string_view name, const std::string& argument);

    // Lower runs earlier within a phase; equal orders run in creation order. Set before the
    // component is first enabled.
    void SetExecutionOrder(int order) { _executionOrder = order; }
    int ExecutionOrder() const { return _executionOrder; }
    uint32_t Phases() const { return _phases; }
    uint64_t Sequence() const { return _sequence; }

    // Lifecycle.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Physics, delivered after the step.
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerExit2D(Collider2D&) {}
    // Rendering.
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
    virtual void OnPreRender() {}
    virtual void OnRenderImage(RenderTexture& /*source*/, RenderTexture& /*destination*/) {}
    virtual void OnPostRender() {}
    // Application.
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    template <typename T>
    static uint32_t DetectPhases();

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Runtime;

    GameObject* _gameObject = nullptr;
    // The runtime's list of live components of this exact class, and the place in it.
    std::vector<Component*>* _typePeers = nullptr;
    size_t _typeSlot = 0;
    uint32_t _phases = 0;
    uint64_t _sequence = 0;
    int _executionOrder = 0;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _live = false;        // OnEnable called and not yet OnDisable
    bool _startQueued = false;
    bool _destroyQueued = false;
    bool _destroyed = false;   // OnDestroy called
    std::vector<std::pair<std::string, MessageHandler>> _messages;
};

template <typename T>
uint32_t Component::DetectPhases() {
    uint32_t p = 0;
#define ZORBIN_PHASE(method, bit) \
    if constexpr (!std::is_same_v<decltype(&T::method), decltype(&Component::method)>) p |= bit;
    ZORBIN_PHASE(Update, kPhaseUpdate)
    ZORBIN_PHASE(FixedUpdate, kPhaseFixedUpdate)
    ZORBIN_PHASE(LateUpdate, kPhaseLateUpdate)
    ZORBIN_PHASE(OnCollisionEnter2D, kPhaseCollision)
    ZORBIN_PHASE(OnCollisionExit2D, kPhaseCollision)
    ZORBIN_PHASE(OnTriggerEnter2D, kPhaseTrigger)
    ZORBIN_PHASE(OnTriggerExit2D, kPhaseTrigger)
    ZORBIN_PHASE(OnBecameVisible, kPhaseVisibility)
    ZORBIN_PHASE(OnBecameInvisible, kPhaseVisibility)
    ZORBIN_PHASE(OnPreRender, kPhaseCamera)
    ZORBIN_PHASE(OnRenderImage, kPhaseCamera)
    ZORBIN_PHASE(OnPostRender, kPhaseCamera)
    ZORBIN_PHASE(OnApplicationPause, kPhaseApplicationPause)
    ZORBIN_PHASE(OnApplicationQuit, kPhaseApplicationQuit)
#undef ZORBIN_PHASE
    return p;
}

}  // namespace zorbin
