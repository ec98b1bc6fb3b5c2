/*
 * Holds the process-wide shader state: shaders by name, property names mapped to integer ids, and
 * the global property values. An id indexes both the name list and the globals, so a value is
 * reached without a string lookup. Setters grow the globals to fit the id, while the getters go
 * through FindGlobal, which grows nothing and treats an unset slot as absent.
 */
#include "engine/render/Shader.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

namespace zorbin {

namespace {

struct Registry {
    std::map<std::string, std::shared_ptr<Shader>, std::less<>> shaders;
    std::map<std::string, int, std::less<>> ids;
    std::vector<std::string> names;
    std::vector<ShaderValue> globals;
    uint64_t nextPassId = 1;
};

Registry& Reg() {
    static Registry r;
    return r;
}

// With 3 values stored, id 5 grows the list to 6 and leaves slots 3 and 4 as None. Growing can
// move the values, so a pointer from FindGlobal must not be kept across a set.
ShaderValue& Global(int id) {
    auto& g = Reg().globals;
    if (id < 0) id = 0;
    if (static_cast<size_t>(id) >= g.size()) g.resize(static_cast<size_t>(id) + 1);
    return g[static_cast<size_t>(id)];
}

}  // namespace

Shader::Shader(std::string name, std::vector<ShaderPass> passes, int renderQueue, std::vector<ShaderDefault> defaults)
    : _name(std::move(name)), _passes(std::move(passes)), _renderQueue(renderQueue) {
    // Ids are not reused, so a shader that replaces another of the same name is not mistaken for
    // it by a device that keys programs by pass id.
    for (auto& p : _passes) p.id = Reg().nextPassId++;
    for (auto& d : defaults) _defaults.emplace_back(PropertyToID(d.name), d.value);
}

std::shared_ptr<Shader> Shader::Create(std::string name, std::vector<ShaderPass> passes, int renderQueue,
                                       std::vector<ShaderDefault> defaults) {
    std::shared_ptr<Shader> s(new Shader(name, std::move(passes), renderQueue, std::move(defaults)));
    // Only the registry entry is replaced; whoever holds the earlier shader of this name keeps it
    // alive and unchanged.
    Reg().shaders[std::move(name)] = s;
    return s;
}

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    BuiltinShaders::EnsureRegistered();
    auto& m = Reg().shaders;
    if (auto it = m.find(name); it != m.end()) return it->second;
    Log::Warning(std::string("Shader not found: ") + std::string(name));
    return nullptr;
}

const glm::vec4* Shader::Default(int propertyId) const {
    for (auto& [id, v] : _defaults)
        if (id == propertyId) return &v;
    return nullptr;
}

int Shader::PropertyToID(std::string_view name) {
    auto& r = Reg();
    if (auto it = r.ids.find(name); it != r.ids.end()) return it->second;
    // The next id is the number of names so far: with 4 known, a new name gets 4. The list and the
    // map must grow together, or PropertyName would give the wrong name.
    const int id = static_cast<int>(r.names.size());
    r.names.emplace_back(name);
    r.ids.emplace(std::string(name), id);
    return id;
}

const std::string& Shader::PropertyName(int id) {
    static const std::string empty;
    auto& n = Reg().names;
    return id >= 0 && static_cast<size_t>(id) < n.size() ? n[static_cast<size_t>(id)] : empty;
}

void Shader::SetGlobalFloat(int id, float v) { Global(id).SetFloat(v); }

void Shader::SetGlobalVector(int id, const glm::vec4& v) { Global(id).SetVector(v); }

void Shader::SetGlobalMatrix(int id, const glm::mat4& m) { Global(id).SetMatrix(m); }

void Shader::SetGlobalTexture(int id, std::shared_ptr<Texture> t) { Global(id).SetTexture(std::move(t)); }

void Shader::SetGlobalTexture(int id, std::shared_ptr<RenderTexture> t) { Global(id).SetTexture(std::move(t)); }

// Reads x without checking the kind, so a global set as a vector gives its first component.
float Shader::GetGlobalFloat(int id) {
    const ShaderValue* g = FindGlobal(id);
    return g ? g->vector.x : 0.0f;
}

glm::vec4 Shader::GetGlobalVector(int id) {
    const ShaderValue* g = FindGlobal(id);
    return g ? g->vector : glm::vec4(0.0f);
}

Color Shader::GetGlobalColor(int id) {
    const glm::vec4 v = GetGlobalVector(id);
    return {v.x, v.y, v.z, v.w};
}

const ShaderValue* Shader::FindGlobal(int id) {
    auto& g = Reg().globals;
    if (id < 0 || static_cast<size_t>(id) >= g.size()) return nullptr;
    const ShaderValue& v = g[static_cast<size_t>(id)];
    return v.kind == ShaderValue::Kind::None ? nullptr : &v;
}

// Names and ids stay, so ids cached by callers remain valid.
void Shader::ClearGlobals() { Reg().globals.clear(); }

}  // namespace zorbin
