/*
 * Plays a controller's layered state machines on an object and writes the blended result to the
 * properties its clips name. LateUpdate calls Update, which binds on first need, steps the layers
 * in order, applies the pose and then delivers the clip events passed on the way. Binding gives
 * each distinct channel one slot, and the result and layer buffers are indexed by that slot. State
 * times are normalized: 1 is one pass of the clip, and they keep growing beyond it. Parameters are
 * floats whatever their declared type, shared by all layers.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/AnimatorHash.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace zorbin {

namespace {
const char* TypeName(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Float: return "float";
        case AnimatorParameterType::Int: return "int";
        case AnimatorParameterType::Bool: return "bool";
        case AnimatorParameterType::Trigger: return "trigger";
    }
    return "?";
}
constexpr int kMaxLoopsPerStep = 8;  // events of a looping clip in one update, at most this many cycles
}  // namespace

bool AnimatorStateInfo::IsName(std::string_view name) const { return AnimatorStringToHash(name) == shortNameHash; }

Animator::Animator() {
    // Poses are applied after every Update and before the LateUpdates that follow them
    // (cameras, followers), as animation systems do.
    SetExecutionOrder(std::numeric_limits<int>::min() / 2);
}

int Animator::StringToHash(std::string_view name) { return AnimatorStringToHash(name); }

// Only drops the old runtime state; parameters and bindings are rebuilt on next use. The layers
// are cleared as well, since Bind would otherwise carry the old controller's weights over to the
// new one.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    _controller = std::move(controller);
    _paramsReady = false;
    _bound = false;
    _layers.clear();
    _bindings.clear();
}

bool Animator::LoadController(std::string_view name) {
    auto c = AnimatorController::Load(name);
    if (!c) return false;
    SetController(std::move(c));
    return true;
}

// Kept apart from binding so that parameters can be set before the first update without the scene
// being read.
void Animator::EnsureParameters() {
    if (_paramsReady || !_controller) return;
    _paramsReady = true;
    _params.clear();
    for (const auto& p : _controller->parameters) _params.push_back(p.defaultValue);
}

void Animator::EnsureBound() {
    EnsureParameters();
    if (_bound || !_controller) return;
    Bind(true);
}

// Finds or creates the slot for a channel. Clips and layers that animate the same property share
// one slot, which is what lets them blend.
int Animator::BindingFor(const AnimationChannel& channel) {
    for (size_t i = 0; i < _bindings.size(); ++i)
        if (_bindings[i].channel == channel) return static_cast<int>(i);
    Binding b;
    b.channel = channel;
    b.isBool = (channel.component == "GameObject" && channel.property == "active") || channel.property == "enabled" ||
               channel.property == "interactable" || channel.property == "blocksRaycasts";
    Transform* t = GetTransform().Find(channel.path);
    if (!t) {
        b.error = "no object at this path";
    } else if (AnimationBindings::Resolve(t->GetGameObject(), channel.component, channel.property, b.access, b.error)) {
        b.bound = true;
        // The value found at binding is the default that Apply starts from and that unanimated
        // properties return to, so binding in the middle of a pose takes that pose as the default.
        b.defaultValue = b.access.Get();
        // Rotation is set as a whole, so the three angle channels of an object share one
        // TransformTarget. It starts from the angles read here, and an axis without a channel
        // keeps that angle.
        if (b.access.kind == PropertyAccess::Kind::Transform && b.access.channel >= 3 && b.access.channel < 6) {
            GameObject* go = &t->GetGameObject();
            for (size_t k = 0; k < _transforms.size(); ++k)
                if (_transforms[k].object.Get() == go) b.transformTarget = static_cast<int>(k);
            if (b.transformTarget < 0) {
                _transforms.push_back({Handle<GameObject>(go), go->GetTransform().LocalEulerAngles(), false});
                b.transformTarget = static_cast<int>(_transforms.size() - 1);
            }
            b.defaultValue = _transforms[static_cast<size_t>(b.transformTarget)].euler[b.access.channel - 3];
        }
    }
    // A failed binding is stored too: channel lists hold slot indices, and CollectUnboundChannels
    // reports the reason. Apply skips it.
    _bindings.push_back(std::move(b));
    return static_cast<int>(_bindings.size() - 1);
}

void Animator::Bind(bool resetLayers) {
    _bound = true;
    _bindings.clear();
    _transforms.clear();
    const size_t layerCount = _controller->layers.size();
    if (resetLayers || _layers.size() != layerCount) {
        // Weights set by the caller are saved before the layers are wiped; layers without an
        // earlier weight get the controller's default.
        std::vector<float> weights;
        for (const auto& l : _layers) weights.push_back(l.weight);
        _layers.assign(layerCount, LayerRuntime{});
        for (size_t i = 0; i < layerCount; ++i) {
            const auto& ld = _controller->layers[i];
            _layers[i].weight = i < weights.size() ? weights[i] : ld.defaultWeight;
            _layers[i].current = ld.defaultState;
        }
    }
    size_t maxChannels = 0;
    for (size_t li = 0; li < layerCount; ++li) {
        const auto& ld = _controller->layers[li];
        LayerRuntime& lr = _layers[li];
        lr.states.assign(ld.states.size(), StateRuntime{});
        for (size_t si = 0; si < ld.states.size(); ++si) {
            const AnimatorState& s = ld.states[si];
            StateRuntime& sr = lr.states[si];
            sr.timeParameter = s.timeParameter;
            // The clip held by the state comes first; otherwise its name is looked up among the
            // procedural clips. A state with neither still runs, but adds no channels.
            sr.clip = s.clip ? s.clip : AnimationClip::FindProcedural(s.clipName);
            if (!sr.clip && !s.clipName.empty())
                Log::Warning("Animator on '" + GetGameObject().Name() + "': clip '" + s.clipName + "' of state '" +
                             s.name + "' not found");
            if (!sr.clip) continue;
            for (const auto& ch : sr.clip->channels) sr.channelBinding.push_back(BindingFor(ch));
            maxChannels = std::max(maxChannels, sr.clip->channels.size());
        }
    }
    for (size_t li = 0; li < layerCount; ++li) {
        LayerRuntime& lr = _layers[li];
        // Marked in a second pass because the number of slots is known only once the clips of all
        // layers are bound.
        lr.touches.assign(_bindings.size(), 0);
        for (const auto& sr : lr.states)
            for (int b : sr.channelBinding) lr.touches[static_cast<size_t>(b)] = 1;
    }
    _result.assign(_bindings.size(), 0.0f);
    _layerA.assign(_bindings.size(), 0.0f);
    _layerB.assign(_bindings.size(), 0.0f);
    _sample.assign(maxChannels, 0.0f);
    _events.reserve(16);
}

// Returns the layers to their default states and takes the current property values as new
// defaults; parameter values and layer weights survive.
void Animator::Rebind() {
    if (!_controller) return;
    EnsureParameters();
    Bind(true);
}

// Parameters.

// `name` is empty when the caller passed a hash; the message then shows the hash. No text is
// built unless there is something to report.
int Animator::Parameter(int id, AnimatorParameterType type, std::string_view name) {
    // Gives -1 without a controller, and -1 with a warning for an unknown or wrongly typed
    // parameter; setters then do nothing and getters return zero or false.
    EnsureParameters();
    if (!_controller) return -1;
    const int i = _controller->FindParameter(id);
    auto what = [&] { return name.empty() ? "with hash " + std::to_string(id) : "'" + std::string(name) + "'"; };
    if (i < 0) {
        Log::Warning("Animator on '" + GetGameObject().Name() + "': parameter " + what() + " does not exist");
        return -1;
    }
    const auto actual = _controller->parameters[static_cast<size_t>(i)].type;
    if (actual != type) {
        Log::Warning("Animator on '" + GetGameObject().Name() + "': parameter " + what() + " is a " +
                     TypeName(actual) + ", not a " + TypeName(type));
        return -1;
    }
    return i;
}

int Animator::ParameterByName(std::string_view name, AnimatorParameterType type, std::string_view) {
    return Parameter(StringToHash(name), type, name);
}


void Animator::SetFloat(std::string_view n, float v) {
    if (int i = ParameterByName(n, AnimatorParameterType::Float, n); i >= 0) _params[size_t(i)] = v;
}
void Animator::SetFloat(int id, float v) {
    if (int i = Parameter(id, AnimatorParameterType::Float, {}); i >= 0) _params[size_t(i)] = v;
}
float Animator::GetFloat(std::string_view n) {
    const int i = ParameterByName(n, AnimatorParameterType::Float, n);
    return i >= 0 ? _params[size_t(i)] : 0.0f;
}
float Animator::GetFloat(int id) {
    const int i = Parameter(id, AnimatorParameterType::Float, {});
    return i >= 0 ? _params[size_t(i)] : 0.0f;
}
void Animator::SetInteger(std::string_view n, int v) {
    if (int i = ParameterByName(n, AnimatorParameterType::Int, n); i >= 0) _params[size_t(i)] = float(v);
}
void Animator::SetInteger(int id, int v) {
    if (int i = Parameter(id, AnimatorParameterType::Int, {}); i >= 0) _params[size_t(i)] = float(v);
}
int Animator::GetInteger(std::string_view n) {
    const int i = ParameterByName(n, AnimatorParameterType::Int, n);
    return i >= 0 ? static_cast<int>(_params[size_t(i)]) : 0;
}
int Animator::GetInteger(int id) {
    const int i = Parameter(id, AnimatorParameterType::Int, {});
    return i >= 0 ? static_cast<int>(_params[size_t(i)]) : 0;
}
void Animator::SetBool(std::string_view n, bool v) {
    if (int i = ParameterByName(n, AnimatorParameterType::Bool, n); i >= 0) _params[size_t(i)] = v ? 1.0f : 0.0f;
}
void Animator::SetBool(int id, bool v) {
    if (int i = Parameter(id, AnimatorParameterType::Bool, {}); i >= 0)
        _params[size_t(i)] = v ? 1.0f : 0.0f;
}
bool Animator::GetBool(std::string_view n) {
    const int i = ParameterByName(n, AnimatorParameterType::Bool, n);
    return i >= 0 && _params[size_t(i)] != 0.0f;
}
bool Animator::GetBool(int id) {
    const int i = Parameter(id, AnimatorParameterType::Bool, {});
    return i >= 0 && _params[size_t(i)] != 0.0f;
}
// The trigger is held at 1 across updates until a transition that tests it starts or ResetTrigger
// clears it, so it may be set well before a state that waits for it.
void Animator::SetTrigger(std::string_view n) {
    if (int i = ParameterByName(n, AnimatorParameterType::Trigger, n); i >= 0) _params[size_t(i)] = 1.0f;
}
void Animator::SetTrigger(int id) {
    if (int i = Parameter(id, AnimatorParameterType::Trigger, {}); i >= 0) _params[size_t(i)] = 1.0f;
}
void Animator::ResetTrigger(std::string_view n) {
    if (int i = ParameterByName(n, AnimatorParameterType::Trigger, n); i >= 0) _params[size_t(i)] = 0.0f;
}
void Animator::ResetTrigger(int id) {
    if (int i = Parameter(id, AnimatorParameterType::Trigger, {}); i >= 0) _params[size_t(i)] = 0.0f;
}

bool Animator::HasParameter(std::string_view name) const {
    return _controller && _controller->FindParameter(StringToHash(name)) >= 0;
}

// Layers and states.

int Animator::LayerCount() const { return _controller ? static_cast<int>(_controller->layers.size()) : 0; }

int Animator::GetLayerIndex(std::string_view name) const {
    for (int i = 0; i < LayerCount(); ++i)
        if (_controller->layers[size_t(i)].name == name) return i;
    return -1;
}

float Animator::GetLayerWeight(int layer) const {
    if (layer == 0) return 1.0f;
    if (layer < 0 || layer >= LayerCount()) return 0.0f;
    if (layer < static_cast<int>(_layers.size())) return _layers[size_t(layer)].weight;
    return _controller->layers[size_t(layer)].defaultWeight;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer <= 0 || layer >= LayerCount()) return;
    EnsureBound();
    _layers[size_t(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

float Animator::StateLength(const LayerRuntime& lr, int state) const {
    const auto& clip = lr.states[size_t(state)].clip;
    // A state without a clip (or with an empty one) lasts a second, so exit times still mean
    // something on it.
    return clip && clip->length > 0.0f ? clip->length : 1.0f;
}

float Animator::StateSpeed(int layer, int state) const {
    const AnimatorState& s = _controller->layers[size_t(layer)].states[size_t(state)];
    // A speed parameter scales the state's speed; it never runs the state backwards.
    if (s.speedParameter >= 0 && size_t(s.speedParameter) < _params.size())
        return s.speed * std::max(_params[size_t(s.speedParameter)], 0.0f);
    return s.speed;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (!_controller || layer < 0 || layer >= LayerCount()) return info;
    const auto& ld = _controller->layers[size_t(layer)];
    const int state = layer < static_cast<int>(_layers.size()) ? _layers[size_t(layer)].current : ld.defaultState;
    const auto& s = ld.states[size_t(state)];
    info.shortNameHash = s.hash;
    info.speed = s.speed;
    if (layer < static_cast<int>(_layers.size()) && !_layers[size_t(layer)].states.empty()) {
        const LayerRuntime& lr = _layers[size_t(layer)];
        info.normalizedTime = lr.time;
        info.length = StateLength(lr, state);
        info.loop = lr.states[size_t(state)].clip && lr.states[size_t(state)].clip->loop;
    }
    return info;
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (!IsInTransition(layer)) return info;
    const LayerRuntime& lr = _layers[size_t(layer)];
    const auto& s = _controller->layers[size_t(layer)].states[size_t(lr.next)];
    info.shortNameHash = s.hash;
    info.speed = s.speed;
    info.normalizedTime = lr.nextTime;
    info.length = StateLength(lr, lr.next);
    info.loop = lr.states[size_t(lr.next)].clip && lr.states[size_t(lr.next)].clip->loop;
    return info;
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < static_cast<int>(_layers.size()) && _layers[size_t(layer)].inTransition;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    PlayState(StringToHash(stateName), layer, normalizedTime, "'" + std::string(stateName) + "'");
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
    PlayState(stateHash, layer, normalizedTime, "with hash " + std::to_string(stateHash));
}

// A negative layer searches all layers from 0 and takes the first match; otherwise only the given
// layer is tried. An unknown state or a layer out of range warns and leaves playback as it is.
void Animator::PlayState(int stateHash, int layer, float normalizedTime, const std::string& what) {
    EnsureBound();
    if (!_controller) return;
    int found = -1, foundLayer = -1;
    for (int l = layer < 0 ? 0 : layer; l < LayerCount() && found < 0; ++l) {
        found = _controller->FindState(l, stateHash);
        foundLayer = l;
        if (layer >= 0) break;
    }
    if (found < 0) {
        Log::Warning("Animator on '" + GetGameObject().Name() + "': no state " + what +
                     (layer >= 0 ? " on layer " + std::to_string(layer) : std::string()));
        return;
    }
    LayerRuntime& lr = _layers[size_t(foundLayer)];
    // Cuts straight to the state, dropping a running transition. Playing the state that is already
    // current restarts it at the given time.
    lr.current = found;
    lr.time = std::max(normalizedTime, 0.0f);
    lr.enteredCurrent = true;
    lr.inTransition = false;
}

// Evaluation.

float Animator::ExitPoint(const AnimatorTransition& t, const LayerRuntime& lr) const {
    // Gives the next normalized time at which the exit condition is met. From 1 up it is a single
    // point: with exit time 1.5 and the state already at 2.0, the result is 2.0, so the exit is
    // due at once.
    const float from = lr.time;
    if (t.exitTime >= 1.0f) return std::max(from, t.exitTime);
    // Below 1 the exit time comes round once per loop of the state.
    const float k = lr.enteredCurrent ? std::max(0.0f, std::ceil(from - t.exitTime))
                                      : std::max(0.0f, std::floor(from - t.exitTime) + 1.0f);
    // With exit time 0.75, a state at 0.5 gets 0.75 and one at 0.9 gets 1.75. Standing exactly on
    // 0.75 gives 0.75 if the state was just entered there, and 1.75 otherwise, because the
    // previous step already covered that point.
    return t.exitTime + k;
}

bool Animator::Passes(const AnimatorTransition& t, const LayerRuntime& lr, float advance) const {
    // The exit has to fall within this step: at 0.7 with an advance of 0.1, exit time 0.75 passes
    // and 0.85 waits. A transition with neither exit time nor conditions passes at once.
    if (t.hasExitTime && ExitPoint(t, lr) > lr.time + advance) return false;
    for (const AnimatorCondition& c : t.conditions) {
        const float v = _params[size_t(c.parameter)];
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If: ok = v != 0.0f; break;
            case AnimatorConditionMode::IfNot: ok = v == 0.0f; break;
            case AnimatorConditionMode::Greater: ok = v > c.threshold; break;
            case AnimatorConditionMode::Less: ok = v < c.threshold; break;
            case AnimatorConditionMode::Equals: ok = v == c.threshold; break;
            case AnimatorConditionMode::NotEqual: ok = v != c.threshold; break;
        }
        if (!ok) return false;
    }
    return true;
}

// Starts a timed transition, or cuts over at once when the duration is zero. Triggers are cleared
// in the parameters shared by all layers, so a layer stepped later in the same update no longer
// sees them.
void Animator::StartTransition(LayerRuntime& lr, const AnimatorTransition& t) {
    // The triggers the transition tested are used up by it.
    for (const AnimatorCondition& c : t.conditions)
        if (_controller->parameters[size_t(c.parameter)].type == AnimatorParameterType::Trigger)
            _params[size_t(c.parameter)] = 0.0f;
    // A relative duration is a share of the outgoing state's length: 0.25 of a 2 second clip is
    // 0.5 seconds.
    const float duration = t.fixedDuration ? t.duration : t.duration * StateLength(lr, lr.current);
    if (duration <= 0.0f) {
        lr.current = t.destination;
        lr.time = t.offset;
        lr.enteredCurrent = true;
        lr.inTransition = false;
        return;
    }
    lr.inTransition = true;
    lr.next = t.destination;
    lr.nextTime = t.offset;
    lr.enteredNext = true;
    lr.elapsed = 0.0f;
    lr.duration = duration;
}

// Advances one layer by dt seconds, starting at most one transition. Transitions are tested only
// while none is running, so a running one is not interrupted from here.
void Animator::Step(int layer, float dt) {
    LayerRuntime& lr = _layers[size_t(layer)];
    const AnimatorLayer& ld = _controller->layers[size_t(layer)];
    if (!lr.inTransition) {
        const float advance = dt * StateSpeed(layer, lr.current) / StateLength(lr, lr.current);
        const AnimatorTransition* chosen = nullptr;
        // Transitions from any state are tried before the current state's own, and the first that
        // passes wins, so list order is priority.
        for (const auto& t : ld.anyStateTransitions) {
            if (!t.canTransitionToSelf && t.destination == lr.current) continue;
            if (Passes(t, lr, advance)) {
                chosen = &t;
                break;
            }
        }
        if (!chosen)
            for (const auto& t : ld.states[size_t(lr.current)].transitions)
                if (Passes(t, lr, advance)) {
                    chosen = &t;
                    break;
                }
        if (chosen) {
            const float duration =
                chosen->fixedDuration ? chosen->duration : chosen->duration * StateLength(lr, lr.current);
            if (duration <= 0.0f && chosen->hasExitTime) {
                // The state plays up to its exit time (its events included); the next one
                // gets the rest of the step.
                const float exit = ExitPoint(*chosen, lr);
                if (layer == 0 || lr.weight > 0.0f) RecordEvents(lr, lr.current, lr.time, exit, lr.enteredCurrent);
                const float rate = StateSpeed(layer, lr.current) / StateLength(lr, lr.current);
                // At 0.9 with the exit at 1.0, a 2 second clip has a rate of 0.5 and needs 0.2
                // seconds to get there, so a 0.5 second step leaves 0.3. A rate of 0 would divide
                // by zero, and keeps the whole step.
                if (rate > 0.0f) dt = std::max(0.0f, dt - (exit - lr.time) / rate);
            }
            StartTransition(lr, *chosen);
        }
    }
    // A layer with zero weight keeps its states running but records no events.
    const bool weighs = layer == 0 || lr.weight > 0.0f;
    const float from = lr.time;
    lr.time += dt * StateSpeed(layer, lr.current) / StateLength(lr, lr.current);
    if (weighs) RecordEvents(lr, lr.current, from, lr.time, lr.enteredCurrent);
    // From here on the starting point of a step belongs to the step before it, which keeps an
    // event there from firing twice.
    lr.enteredCurrent = false;
    if (lr.inTransition) {
        const float nextFrom = lr.nextTime;
        lr.nextTime += dt * StateSpeed(layer, lr.next) / StateLength(lr, lr.next);
        if (weighs) RecordEvents(lr, lr.next, nextFrom, lr.nextTime, lr.enteredNext);
        lr.enteredNext = false;
        lr.elapsed += dt;
        if (lr.elapsed >= lr.duration) {
            lr.inTransition = false;
            lr.current = lr.next;
            lr.time = lr.nextTime;
        }
    }
}

// Queues the events in the span after from up to and including to; inclusive also takes in from
// itself, for a state just entered. Times are normalized, and DispatchEvents delivers the queue
// after the pose is applied.
void Animator::RecordEvents(const LayerRuntime& lr, int state, float from, float to, bool inclusive) {
    const auto& clip = lr.states[size_t(state)].clip;
    // A pose held by a parameter has no playhead to pass its events.
    if (!clip || clip->events.empty() || to < from || lr.states[size_t(state)].timeParameter >= 0) return;
    const float len = clip->length;
    auto fire = [&](float lo, float hi, bool withLo) {
        // The clip is queued along with the pointer into its event list, so the event outlives a
        // controller change made by a handler.
        for (const AnimationEvent& e : clip->events)
            if ((e.time > lo || (withLo && e.time == lo)) && e.time <= hi) _events.push_back({clip, &e});
    };
    if (len <= 0.0f) {
        // A clip without length has only its start, so its events at 0 fire once on entry.
        if (inclusive) fire(0.0f, 0.0f, true);
        return;
    }
    if (!clip->loop) {
        // Past the end both limits sit at the clip's length, so an event at the very end fires
        // once and not on later steps.
        const float a = std::min(from, 1.0f) * len, b = std::min(to, 1.0f) * len;
        if (b > a || inclusive) fire(a, b, inclusive);
        return;
    }
    // One span per cycle: from 0.8 to 2.3 on a 1 second clip covers after 0.8 to 1, then 0 to 1,
    // then 0 to 0.3. Later cycles include their start, where events at 0 belong. Cycles beyond the
    // cap are dropped.
    const float firstCycle = std::floor(from), lastCycle = std::floor(to);
    for (float c = firstCycle; c <= lastCycle && c < firstCycle + kMaxLoopsPerStep; c += 1.0f) {
        const bool first = c == firstCycle;
        const float lo = first ? (from - c) * len : 0.0f;
        const float hi = c == lastCycle ? (to - c) * len : len;
        fire(lo, hi, first ? inclusive : true);
    }
}

// Writes one state's clip into buf at the slots it animates; other slots keep what Apply put
// there, which is the default.
void Animator::SampleState(const LayerRuntime& lr, int state, float t, std::vector<float>& buf) {
    const StateRuntime& sr = lr.states[size_t(state)];
    if (!sr.clip) return;
    const float len = sr.clip->length;
    float clipTime = sr.clip->loop ? (t - std::floor(t)) * len : std::min(t, 1.0f) * len;
    if (sr.timeParameter >= 0) clipTime = std::clamp(_params[size_t(sr.timeParameter)], 0.0f, 1.0f) * len;
    sr.clip->Sample(clipTime, _sample.data());
    for (size_t ch = 0; ch < sr.channelBinding.size(); ++ch) buf[size_t(sr.channelBinding[ch])] = _sample[ch];
}

// Blends the layers into one value per slot, then writes the slots out. A bound slot goes out on
// every call, even one resting at its default, so a change other code makes to that property is
// overwritten.
void Animator::Apply() {
    const size_t n = _bindings.size();
    for (size_t b = 0; b < n; ++b) _result[b] = _bindings[b].defaultValue;
    for (size_t li = 0; li < _layers.size(); ++li) {
        LayerRuntime& lr = _layers[li];
        const float w = li == 0 ? 1.0f : lr.weight;
        if (w <= 0.0f) continue;
        // Within a layer, a property the playing clip does not animate goes back to its default.
        for (size_t b = 0; b < n; ++b)
            if (lr.touches[b]) _layerA[b] = _bindings[b].defaultValue;
        SampleState(lr, lr.current, lr.time, _layerA);
        if (lr.inTransition) {
            for (size_t b = 0; b < n; ++b)
                if (lr.touches[b]) _layerB[b] = _bindings[b].defaultValue;
            SampleState(lr, lr.next, lr.nextTime, _layerB);
            const float t = std::clamp(lr.elapsed / lr.duration, 0.0f, 1.0f);
            for (size_t b = 0; b < n; ++b)
                if (lr.touches[b]) _layerA[b] += (_layerB[b] - _layerA[b]) * t;
        }
        // Each layer pulls the result towards its own value by its weight: 10 under a layer at 20
        // with weight 0.25 gives 12.5. The base layer's weight of 1 replaces the default outright.
        for (size_t b = 0; b < n; ++b)
            if (lr.touches[b]) _result[b] += (_layerA[b] - _result[b]) * w;
    }
    for (auto& t : _transforms) t.rotationAnimated = false;
    for (size_t b = 0; b < n; ++b) {
        Binding& binding = _bindings[b];
        if (!binding.bound) continue;
        // Flags are blended as numbers and decided at the end, so a fade from 0 to 1 switches
        // after its halfway point.
        const float v = binding.isBool ? (_result[b] > 0.5f ? 1.0f : 0.0f) : _result[b];
        // Angles are gathered first and turned into one rotation per object below, as
        // PropertyAccess::Set ignores those channels.
        if (binding.transformTarget >= 0) {
            TransformTarget& t = _transforms[size_t(binding.transformTarget)];
            t.euler[binding.access.channel - 3] = v;
            t.rotationAnimated = true;
        } else {
            binding.access.Set(v);
        }
    }
    for (auto& t : _transforms) {
        GameObject* go = t.object.Get();
        if (!t.rotationAnimated || !go) continue;
        const glm::quat q = Transform::Euler(t.euler);
        if (go->GetTransform().LocalRotation() != q) go->GetTransform().SetLocalRotation(q);
    }
}

void Animator::DispatchEvents() {
    if (_dispatchDepth > 0) return;  // the outer dispatch delivers what nested updates add
    ++_dispatchDepth;
    // The size is read each round because a handler may call Update, which can append to the queue
    // while it is being walked.
    for (size_t i = 0; i < _events.size(); ++i) {
        // These refer to strings inside the clip, so they stay valid when the queue reallocates.
        const std::string& fn = _events[i].event->function;
        const std::string& arg = _events[i].event->argument;
        bool handled = false;
        GameObject& go = GetGameObject();
        // The call stands before the or, so a component gets the message even when an earlier one
        // has handled it.
        for (size_t c = 0; c < go.Components().size(); ++c) handled = go.Components()[c]->ReceiveMessage(fn, arg) || handled;
        if (!handled)
            Log::Warning("AnimationEvent '" + fn + "' of clip '" + _events[i].clip->name + "' on '" + go.Name() +
                         "' has no receiver");
    }
    _events.clear();
    --_dispatchDepth;
}

void Animator::Update(float deltaTime) {
    EnsureBound();
    if (!_controller) return;
    const float dt = std::max(deltaTime, 0.0f) * speed;
    for (int l = 0; l < LayerCount(); ++l) Step(l, dt);
    Apply();
    // Events come last, so their handlers see this update's pose.
    DispatchEvents();
}

void Animator::LateUpdate() {
    Update(updateMode == UpdateMode::UnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

// Lists channels that found no target, binding first if needed, as in (self): Image.color.q (Image
// has no animated property 'color.q').
void Animator::CollectUnboundChannels(std::vector<std::string>& out) {
    EnsureBound();
    for (const Binding& b : _bindings)
        if (!b.bound)
            out.push_back((b.channel.path.empty() ? std::string("(self)") : b.channel.path) + ": " + b.channel.component +
                          "." + b.channel.property + " (" + b.error + ")");
}

}  // namespace zorbin
