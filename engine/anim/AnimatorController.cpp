/*
 * Turns animator JSON text into an AnimatorController that is not modified once built, and looks
 * up its parts by name or hash. Load fetches the text and caches the outcome, Parse turns every
 * failure into a null result plus a message, and ParseOrThrow builds the object through a Reader
 * that tracks its key path. Building goes parameters, clips, then layers, because states and
 * transitions store parameter indices and clip pointers that must already exist. Within a layer
 * all states are read before any transition. The first mistake throws and abandons the whole
 * controller, so callers never get a half-built one.
 */
#include "engine/anim/AnimatorController.h"

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimatorHash.h"
#include "engine/core/Log.h"
#include "engine/platform/Json.h"
#include "engine/platform/Resources.h"

namespace zorbin {

namespace {

using nlohmann::json;

// Not derived from std::exception, so Parse needs its own handler for it. The message already
// carries the key path, and Parse adds the source in front.
struct ParseError {
    std::string message;
};

// Strict reading: unknown keys, wrong types and missing required keys are errors naming the
// key path.
class Reader {
public:
    // Holds a reference to the JSON node, not a copy, so the parsed document must outlive every
    // Reader made from it.
    Reader(const json& j, std::string path) : _j(j), _path(std::move(path)) {}

    // Called before an object's keys are read: besides catching misspelt keys, it reports a node
    // that is not an object. Without it, contains() is false on such a node and the error would be
    // a misleading "missing".
    void Allow(std::initializer_list<const char*> keys) const {
        if (!_j.is_object()) Fail("", "must be an object");
        for (auto it = _j.begin(); it != _j.end(); ++it) {
            bool ok = false;
            for (const char* k : keys) ok = ok || it.key() == k;
            if (!ok) Fail(it.key(), "unknown key");
        }
    }
    bool Has(const char* key) const { return _j.contains(key); }
    Reader Child(const char* key) const {
        if (!_j.contains(key)) Fail(key, "missing");
        return Reader(_j.at(key), Join(key));
    }
    // Without a default the key is required. A default covers only an absent key; a present key of
    // the wrong type, null included, still fails.
    std::string String(const char* key, std::optional<std::string> def = std::nullopt) const {
        if (!_j.contains(key)) {
            if (def) return *def;
            Fail(key, "missing");
        }
        const json& v = _j.at(key);
        if (!v.is_string()) Fail(key, "must be a string");
        return v.get<std::string>();
    }
    float Number(const char* key, std::optional<float> def = std::nullopt) const {
        if (!_j.contains(key)) {
            if (def) return *def;
            Fail(key, "missing");
        }
        return AsNumber(_j.at(key), Join(key));
    }
    bool Bool(const char* key, bool def) const {
        if (!_j.contains(key)) return def;
        const json& v = _j.at(key);
        if (!v.is_boolean()) Fail(key, "must be true or false");
        return v.get<bool>();
    }
    // Doubles as the array check, so calling it first lets the loops index with At without meeting
    // a non-array.
    size_t Size() const {
        if (!_j.is_array()) Fail("", "must be an array");
        return _j.size();
    }
    // Extends the path with the index, so a nested error reads like "layers[0].states[2].clip:
    // must be a string". The index must be below Size(), otherwise the JSON library throws its own
    // exception.
    Reader At(size_t i) const { return Reader(_j.at(i), _path + "[" + std::to_string(i) + "]"); }
    const json& Raw() const { return _j; }
    const std::string& Path() const { return _path; }

    // Static and given its path by the caller, because curve keys are bare array elements with no
    // key name to look up.
    static float AsNumber(const json& v, const std::string& path) {
        if (!v.is_number()) throw ParseError{path + ": must be a number"};
        const float f = v.get<float>();
        // A number that is valid JSON but too large for a float, such as 1e39, turns into infinity
        // in the conversion and is rejected here.
        if (!std::isfinite(f)) throw ParseError{path + ": must be finite"};
        return f;
    }
    // An empty key blames the node itself, any other key blames that child. Because it never
    // returns, callers can use the value they have just checked without an else branch.
    [[noreturn]] void Fail(const std::string& key, const std::string& why) const {
        throw ParseError{(key.empty() ? _path : Join(key.c_str())) + ": " + why};
    }

private:
    // The root has an empty path, so its keys appear without a leading dot.
    std::string Join(const char* key) const { return _path.empty() ? std::string(key) : _path + "." + key; }
    const json& _j;
    std::string _path;
};

// Builds the curve in two passes: the interpolation mode gives every key its tangents, then keys
// written with four numbers get their own tangents back. With "smooth" and keys [0,0], [1,5,0,0],
// [2,0], only the middle key keeps the written zeros.
AnimationCurve ReadCurve(const Reader& r, const std::string& interpolation) {
    std::vector<Keyframe> keys;
    // Runs parallel to keys and remembers which ones spelled out their tangents, since the mode
    // pass below overwrites them all.
    std::vector<bool> explicitTangents;
    const size_t n = r.Size();
    if (n == 0) r.Fail("", "needs at least one key");
    for (size_t i = 0; i < n; ++i) {
        const Reader k = r.At(i);
        const size_t m = k.Size();
        if (m != 2 && m != 4) k.Fail("", "a key is [time, value] or [time, value, inTangent, outTangent]");
        Keyframe key;
        key.time = Reader::AsNumber(k.Raw()[0], k.Path() + "[0]");
        key.value = Reader::AsNumber(k.Raw()[1], k.Path() + "[1]");
        if (m == 4) {
            key.inTangent = Reader::AsNumber(k.Raw()[2], k.Path() + "[2]");
            key.outTangent = Reader::AsNumber(k.Raw()[3], k.Path() + "[3]");
        }
        // Only going backwards is an error; two keys may share a time, for instance to make a jump
        // in value.
        if (!keys.empty() && key.time < keys.back().time) k.Fail("", "keys must be in time order");
        keys.push_back(key);
        explicitTangents.push_back(m == 4);
    }
    // "constant" and "ease" get no call here because their tangents do not depend on neighbouring
    // keys; the loop below sets them.
    AnimationCurve curve(keys);
    if (interpolation == "linear")
        curve.MakeLinear();
    else if (interpolation == "smooth")
        curve.MakeSmooth();
    // Works on a copy of the keys, matched by index with the ones read above, and builds a fresh
    // curve from the result.
    std::vector<Keyframe> out = curve.Keys();
    for (size_t i = 0; i < out.size(); ++i) {
        if (explicitTangents[i]) {
            out[i].inTangent = keys[i].inTangent;
            out[i].outTangent = keys[i].outTangent;
        } else if (interpolation == "constant") {
            // Infinite tangents mark a stepped key. A file cannot write them itself, since
            // AsNumber refuses non-finite values, so "constant" is the way to ask for a step.
            out[i].inTangent = out[i].outTangent = INFINITY;
        } else if (interpolation == "ease") {
            out[i].inTangent = out[i].outTangent = 0.0f;
        }
    }
    return AnimationCurve(out);
}

std::shared_ptr<AnimationClip> ReadClip(const Reader& r) {
    r.Allow({"name", "length", "loop", "curves", "events"});
    auto clip = std::make_shared<AnimationClip>();
    clip->name = r.String("name");
    clip->loop = r.Bool("loop", false);
    // Starting at zero keeps the default length from going negative when all keys lie before time
    // 0.
    float lastKey = 0.0f;
    if (r.Has("curves")) {
        const Reader curves = r.Child("curves");
        for (size_t i = 0; i < curves.Size(); ++i) {
            const Reader c = curves.At(i);
            c.Allow({"path", "component", "property", "interpolation", "keys"});
            AnimationChannel ch{c.String("path", ""), c.String("component"), c.String("property")};
            const std::string interpolation = c.String("interpolation", "linear");
            if (interpolation != "linear" && interpolation != "smooth" && interpolation != "constant" &&
                interpolation != "ease")
                c.Fail("interpolation", "must be \"linear\", \"smooth\", \"ease\" or \"constant\"");
            for (const auto& existing : clip->channels)
                if (existing == ch) c.Fail("", "a second curve for the same property");
            // channels and curves are parallel arrays: entry i of one belongs to entry i of the
            // other, so both must grow together.
            clip->channels.push_back(ch);
            clip->curves.push_back(ReadCurve(c.Child("keys"), interpolation));
            lastKey = std::max(lastKey, clip->curves.back().EndTime());
        }
    }
    // Without a "length" the clip lasts until its latest key: curves ending at 0.5 and 1.25 give
    // 1.25. A written length wins, even when it is shorter than the curves.
    clip->length = r.Number("length", lastKey);
    if (clip->length < 0.0f) r.Fail("length", "must not be negative");
    if (r.Has("events")) {
        const Reader events = r.Child("events");
        for (size_t i = 0; i < events.Size(); ++i) {
            const Reader e = events.At(i);
            e.Allow({"time", "function", "argument"});
            AnimationEvent ev{e.Number("time"), e.String("function"), e.String("argument", "")};
            // Needs the final length, so events are read after it is settled. The small tolerance
            // accepts an event placed at the very end despite float rounding.
            if (ev.time < 0.0f || ev.time > clip->length + 1e-6f) e.Fail("time", "must lie within the clip");
            if (ev.function.empty()) e.Fail("function", "must name a method");
            clip->events.push_back(ev);
        }
        // Events may be listed in any order in the file. The stable sort keeps file order among
        // events with the same time.
        std::stable_sort(clip->events.begin(), clip->events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
    return clip;
}

// The index of the float parameter a state names under `key`; -1 when it names none.
int FloatParameter(const Reader& r, const AnimatorController& c, const char* key) {
    if (!r.Has(key)) return -1;
    const std::string name = r.String(key);
    const int i = c.FindParameter(AnimatorStringToHash(name));
    if (i < 0) r.Fail(key, "unknown parameter '" + name + "'");
    if (c.parameters[static_cast<size_t>(i)].type != AnimatorParameterType::Float)
        r.Fail(key, "parameter '" + name + "' is not a float");
    return i;
}

// Resolves names to indices, so the parameters must be complete and states must hold every state
// of this layer. A destination in another layer is therefore reported as unknown.
AnimatorTransition ReadTransition(const Reader& r, const AnimatorController& c, const std::map<std::string, int>& states,
                                  bool anyState) {
    r.Allow({"to", "conditions", "exitTime", "duration", "fixedDuration", "offset", "canTransitionToSelf"});
    AnimatorTransition t;
    const std::string to = r.String("to");
    auto it = states.find(to);
    if (it == states.end()) r.Fail("to", "unknown state '" + to + "'");
    t.destination = it->second;
    // Presence of the key is what switches the exit time on. The 1.0 used when it is absent is
    // only a filler, and an explicit 0 still counts as having one.
    t.hasExitTime = r.Has("exitTime");
    t.exitTime = r.Number("exitTime", 1.0f);
    if (t.exitTime < 0.0f) r.Fail("exitTime", "must not be negative");
    t.duration = r.Number("duration", 0.0f);
    if (t.duration < 0.0f) r.Fail("duration", "must not be negative");
    t.fixedDuration = r.Bool("fixedDuration", true);
    t.offset = r.Number("offset", 0.0f);
    if (t.offset < 0.0f || t.offset > 1.0f) r.Fail("offset", "must be within 0..1");
    // Only any-state transitions can set this; on an ordinary transition the key is an error
    // rather than being silently ignored.
    if (anyState)
        t.canTransitionToSelf = r.Bool("canTransitionToSelf", true);
    else if (r.Has("canTransitionToSelf"))
        r.Fail("canTransitionToSelf", "only any-state transitions have it");
    if (r.Has("conditions")) {
        const Reader conds = r.Child("conditions");
        for (size_t i = 0; i < conds.Size(); ++i) {
            const Reader k = conds.At(i);
            k.Allow({"parameter", "mode", "threshold"});
            const std::string name = k.String("parameter");
            AnimatorCondition cond;
            cond.parameter = c.FindParameter(AnimatorStringToHash(name));
            if (cond.parameter < 0) k.Fail("parameter", "unknown parameter '" + name + "'");
            const AnimatorParameterType type = c.parameters[static_cast<size_t>(cond.parameter)].type;
            // Bool and trigger conditions may leave out the mode and mean "if". Numeric ones have
            // no sensible default, so the empty mode falls through the chain below to its error.
            const std::string mode = k.String("mode", type == AnimatorParameterType::Float ||
                                                              type == AnimatorParameterType::Int
                                                          ? ""
                                                          : "if");
            const bool numeric = type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
            // Accepted pairs: "if" for bool and trigger, "ifNot" for bool, "greater" and "less"
            // for float and int, "equals" and "notEqual" for int. A float cannot be tested for
            // equality, nor a trigger for being unset.
            if (mode == "if" && !numeric)
                cond.mode = AnimatorConditionMode::If;
            else if (mode == "ifNot" && type == AnimatorParameterType::Bool)
                cond.mode = AnimatorConditionMode::IfNot;
            else if (mode == "greater" && numeric)
                cond.mode = AnimatorConditionMode::Greater;
            else if (mode == "less" && numeric)
                cond.mode = AnimatorConditionMode::Less;
            else if (mode == "equals" && type == AnimatorParameterType::Int)
                cond.mode = AnimatorConditionMode::Equals;
            else if (mode == "notEqual" && type == AnimatorParameterType::Int)
                cond.mode = AnimatorConditionMode::NotEqual;
            else
                k.Fail("mode", "'" + mode + "' does not apply to parameter '" + name + "'");
            cond.threshold = k.Number("threshold", 0.0f);
            t.conditions.push_back(cond);
        }
    }
    // A transition with neither would have nothing to decide when it fires. An empty conditions
    // array counts as none.
    if (!t.hasExitTime && t.conditions.empty()) r.Fail("", "needs a condition or an exit time");
    return t;
}

// Copies what it needs out of the JSON, so the result does not depend on root staying alive.
std::shared_ptr<const AnimatorController> ParseOrThrow(const json& root, const std::string& source) {
    const Reader r(root, "");
    r.Allow({"format", "name", "parameters", "clips", "layers"});
    if (r.String("format") != "zorbin-animator/1") r.Fail("format", "must be \"zorbin-animator/1\"");
    auto c = std::make_shared<AnimatorController>();
    c->name = r.String("name", source);
    if (r.Has("parameters")) {
        const Reader ps = r.Child("parameters");
        for (size_t i = 0; i < ps.Size(); ++i) {
            const Reader p = ps.At(i);
            p.Allow({"name", "type", "default"});
            AnimatorParameter param;
            param.name = p.String("name");
            param.hash = AnimatorStringToHash(param.name);
            const std::string type = p.String("type");
            if (type == "float") param.type = AnimatorParameterType::Float;
            else if (type == "int") param.type = AnimatorParameterType::Int;
            else if (type == "bool") param.type = AnimatorParameterType::Bool;
            else if (type == "trigger") param.type = AnimatorParameterType::Trigger;
            else p.Fail("type", "must be \"float\", \"int\", \"bool\" or \"trigger\"");
            if (p.Has("default")) {
                // Read raw because the accepted type depends on the parameter: true or false for a
                // bool, a number for float and int.
                const json& d = p.Raw().at("default");
                if (param.type == AnimatorParameterType::Bool) {
                    if (!d.is_boolean()) p.Fail("default", "must be true or false");
                    // Every parameter type keeps its default as a float, so true becomes 1 and
                    // false 0.
                    param.defaultValue = d.get<bool>() ? 1.0f : 0.0f;
                } else if (param.type == AnimatorParameterType::Trigger) {
                    p.Fail("default", "a trigger has no default");
                } else {
                    param.defaultValue = p.Number("default");
                    // Ints are stored as floats too, so 3 and 3.0 both pass while 2.5 is refused.
                    if (param.type == AnimatorParameterType::Int && param.defaultValue != std::floor(param.defaultValue))
                        p.Fail("default", "must be a whole number");
                }
            }
            // Compared by hash, since that is how parameters are looked up later: two different
            // names with the same hash are refused as well. It runs before the push, so a
            // parameter never finds itself.
            if (c->FindParameter(param.hash) >= 0) p.Fail("name", "a second parameter '" + param.name + "'");
            c->parameters.push_back(param);
        }
    }
    if (r.Has("clips")) {
        const Reader cs = r.Child("clips");
        for (size_t i = 0; i < cs.Size(); ++i) {
            auto clip = ReadClip(cs.At(i));
            if (c->FindClip(clip->name)) cs.At(i).Fail("name", "a second clip '" + clip->name + "'");
            c->clips.push_back(clip);
        }
    }
    const Reader ls = r.Child("layers");
    if (ls.Size() == 0) ls.Fail("", "needs at least one layer");
    for (size_t li = 0; li < ls.Size(); ++li) {
        const Reader l = ls.At(li);
        l.Allow({"name", "weight", "defaultState", "states", "anyState"});
        AnimatorLayer layer;
        layer.name = l.String("name", "Layer " + std::to_string(li));
        // The first layer is fixed at full weight whatever its "weight" says; later layers start
        // at 0 unless the file gives one.
        layer.defaultWeight = li == 0 ? 1.0f : l.Number("weight", 0.0f);
        const Reader ss = l.Child("states");
        if (ss.Size() == 0) ss.Fail("", "needs at least one state");
        std::map<std::string, int> names;
        for (size_t si = 0; si < ss.Size(); ++si) {
            const Reader s = ss.At(si);
            s.Allow({"name", "clip", "speed", "speedParameter", "timeParameter", "transitions"});
            AnimatorState state;
            state.name = s.String("name");
            state.hash = AnimatorStringToHash(state.name);
            // The map gives each name its position in layer.states, which is what transitions and
            // defaultState store.
            if (!names.emplace(state.name, static_cast<int>(si)).second)
                s.Fail("name", "a second state '" + state.name + "'");
            state.clipName = s.String("clip", "");
            // A name that matches no clip is not an error here: clip stays null and clipName keeps
            // the text.
            state.clip = c->FindClip(state.clipName);
            state.speed = s.Number("speed", 1.0f);
            state.speedParameter = FloatParameter(s, *c, "speedParameter");
            state.timeParameter = FloatParameter(s, *c, "timeParameter");
            layer.states.push_back(std::move(state));
        }
        // Falls back to the first state listed; front() is valid because an empty list was refused
        // above.
        const std::string def = l.String("defaultState", layer.states.front().name);
        auto it = names.find(def);
        if (it == names.end()) l.Fail("defaultState", "unknown state '" + def + "'");
        layer.defaultState = it->second;
        // A second pass over the same array, so a transition can name a state that comes later in
        // the file. ss and layer.states share the index si.
        for (size_t si = 0; si < ss.Size(); ++si) {
            const Reader s = ss.At(si);
            if (!s.Has("transitions")) continue;
            const Reader ts = s.Child("transitions");
            for (size_t ti = 0; ti < ts.Size(); ++ti)
                layer.states[si].transitions.push_back(ReadTransition(ts.At(ti), *c, names, false));
        }
        if (l.Has("anyState")) {
            const Reader ts = l.Child("anyState");
            for (size_t ti = 0; ti < ts.Size(); ++ti)
                layer.anyStateTransitions.push_back(ReadTransition(ts.At(ti), *c, names, true));
        }
        c->layers.push_back(std::move(layer));
    }
    return c;
}

}  // namespace

// Linear search returning a position in parameters, or -1. Conditions and states keep these
// positions, so the list must not be reordered after parsing.
int AnimatorController::FindParameter(int hash) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].hash == hash) return static_cast<int>(i);
    return -1;
}

// A layer out of range gives -1, the same answer as an unknown hash, so callers need not check the
// layer first.
int AnimatorController::FindState(int layer, int hash) const {
    if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
    const auto& states = layers[static_cast<size_t>(layer)].states;
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].hash == hash) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<const AnimationClip> AnimatorController::FindClip(std::string_view clipName) const {
    for (const auto& clip : clips)
        if (clip->name == clipName) return clip;
    return nullptr;
}

// Does not throw for bad content: it returns null and fills error, which is left untouched on
// success. source prefixes the messages and also names the controller when the file has no "name".
std::shared_ptr<const AnimatorController> AnimatorController::Parse(std::string_view text, const std::string& source,
                                                                    std::string& error) {
    std::string parseError;
    auto root = Json::Parse(text, parseError);
    if (!root) {
        error = source + ": not JSON: " + parseError;
        return nullptr;
    }
    try {
        return ParseOrThrow(*root, source);
    } catch (const ParseError& e) {
        error = source + ": " + e.message;
    } catch (const std::exception& e) {
        error = source + ": " + e.what();
    }
    return nullptr;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view name) {
    static std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> cache;
    // The cache holds failures as well: a name that could not be loaded keeps returning null
    // without another read or warning. Successful controllers are shared by all who ask for them
    // and live until the program ends.
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    const std::string resource = "animations/" + std::string(name);
    std::shared_ptr<const AnimatorController> controller;
    // Missing text skips this block without a warning from here; only content that fails to parse
    // is logged.
    if (auto text = Resources::LoadText(resource)) {
        std::string error;
        controller = Parse(*text, resource + ".json", error);
        if (!controller) Log::Warning("Animator controller " + error);
    }
    cache.emplace(std::string(name), controller);
    return controller;
}

}  // namespace zorbin
