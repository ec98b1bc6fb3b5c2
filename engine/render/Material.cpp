/*
 * Stores a material's property values as a flat list of id and value pairs. Setters all go through
 * Slot, which finds or adds the entry and bumps the version; getters go through Find and fall back
 * to zero or null when the property was never set.
 */
#include "engine/render/Material.h"

#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

namespace zorbin {

namespace {
uint32_t NextMaterialId() {
    static uint32_t next = 1;
    return next++;
}
}  // namespace

Material::Material(std::shared_ptr<Shader> shader, std::string name)
    : _shader(std::move(shader)), _name(std::move(name)), _id(NextMaterialId()) {}

// The constructor gives the copy its own id. An unset queue is copied as unset, so the clone still
// follows its shader. Textures are shared, not duplicated.
std::shared_ptr<Material> Material::Clone() const {
    auto m = std::make_shared<Material>(_shader, _name + " (Instance)");
    m->_renderQueue = _renderQueue;
    m->_values = _values;
    return m;
}

// A negative queue means "not set"; without a shader the geometry queue applies.
int Material::RenderQueue() const {
    if (_renderQueue >= 0) return _renderQueue;
    return _shader ? _shader->RenderQueue() : Shader::kQueueGeometry;
}

int Material::MainTexId() {
    static const int id = Shader::PropertyToID("_MainTex");
    return id;
}

int Material::ColorId() {
    static const int id = Shader::PropertyToID("_Color");
    return id;
}

// The pointer leads into _values, so setting a new property may invalidate it.
const ShaderValue* Material::Find(int id) const {
    for (auto& [k, v] : _values)
        if (k == id) return &v;
    return nullptr;
}

ShaderValue& Material::Slot(int id) {
    // Counts every write, even one that stores the same value again.
    ++_version;
    for (auto& [k, v] : _values)
        if (k == id) return v;
    _values.emplace_back(id, ShaderValue{});
    return _values.back().second;
}

void Material::SetFloat(int id, float v) { Slot(id).SetFloat(v); }

void Material::SetVector(int id, const glm::vec4& v) { Slot(id).SetVector(v); }

void Material::SetMatrix(int id, const glm::mat4& m) { Slot(id).SetMatrix(m); }

void Material::SetTexture(int id, std::shared_ptr<Texture> t) { Slot(id).SetTexture(std::move(t)); }

void Material::SetTexture(int id, std::shared_ptr<RenderTexture> t) { Slot(id).SetTexture(std::move(t)); }

// The stored kind is not checked: on a vector property this yields its x.
float Material::GetFloat(int id) const {
    const ShaderValue* v = Find(id);
    return v ? v->vector.x : 0.0f;
}

glm::vec4 Material::GetVector(int id) const {
    const ShaderValue* v = Find(id);
    return v ? v->vector : glm::vec4(0.0f);
}

Color Material::GetColor(int id) const {
    const glm::vec4 v = GetVector(id);
    return {v.x, v.y, v.z, v.w};
}

std::shared_ptr<Texture> Material::GetTexture(int id) const {
    const ShaderValue* v = Find(id);
    return v ? v->texture : nullptr;
}

std::shared_ptr<RenderTexture> Material::GetRenderTexture(int id) const {
    const ShaderValue* v = Find(id);
    return v ? v->renderTexture : nullptr;
}

}  // namespace zorbin
