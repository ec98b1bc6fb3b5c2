#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderValue.h"

namespace zorbin {

class Texture;
class RenderTexture;

// A shader plus named property values. Renderers share materials (held by shared_ptr), and
// renderers drawn with the same material batch into one draw call; a renderer asking for
// its own material gets a copy (see Renderer::GetMaterial).
class Material final {
public:
    explicit Material(std::shared_ptr<Shader> shader, std::string name = {});
    // A copy with the same shader and values and a new identity.
    std::shared_ptr<Material> Clone() const;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::shared_ptr<Shader>& GetShader() const { return _shader; }
    void SetShader(std::shared_ptr<Shader> shader) { _shader = std::move(shader); }
    // The shader's queue unless set.
    int RenderQueue() const;
    void SetRenderQueue(int queue) { _renderQueue = queue; }
    int PassCount() const { return _shader ? _shader->PassCount() : 0; }
    // Unique per material object: batching and sorting key.
    uint32_t Id() const { return _id; }

    void SetFloat(std::string_view name, float v) { SetFloat(Shader::PropertyToID(name), v); }
    void SetFloat(int id, float v);
    void SetVector(std::string_view name, const glm::vec4& v) { SetVector(Shader::PropertyToID(name), v); }
    void SetVector(int id, const glm::vec4& v);
    void SetColor(std::string_view name, const Color& c) { SetColor(Shader::PropertyToID(name), c); }
    void SetColor(int id, const Color& c) { SetVector(id, {c.r, c.g, c.b, c.a}); }
    void SetMatrix(std::string_view name, const glm::mat4& m) { SetMatrix(Shader::PropertyToID(name), m); }
    void SetMatrix(int id, const glm::mat4& m);
    void SetTexture(std::string_view name, std::shared_ptr<Texture> t) { SetTexture(Shader::PropertyToID(name), std::move(t)); }
    void SetTexture(int id, std::shared_ptr<Texture> t);
    void SetTexture(std::string_view name, std::shared_ptr<RenderTexture> t) {
        SetTexture(Shader::PropertyToID(name), std::move(t));
    }
    void SetTexture(int id, std::shared_ptr<RenderTexture> t);

    bool HasProperty(std::string_view name) const { return Find(Shader::PropertyToID(name)) != nullptr; }
    float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
    float GetFloat(int id) const;
    glm::vec4 GetVector(std::string_view name) const { return GetVector(Shader::PropertyToID(name)); }
    glm::vec4 GetVector(int id) const;
    Color GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
    Color GetColor(int id) const;
    std::shared_ptr<Texture> GetTexture(std::string_view name) const { return GetTexture(Shader::PropertyToID(name)); }
    std::shared_ptr<Texture> GetTexture(int id) const;
    std::shared_ptr<RenderTexture> GetRenderTexture(std::string_view name) const {
        return GetRenderTexture(Shader::PropertyToID(name));
    }
    std::shared_ptr<RenderTexture> GetRenderTexture(int id) const;

    // "_MainTex" and "_Color", the names most shaders use.
    std::shared_ptr<Texture> MainTexture() const { return GetTexture(MainTexId()); }
    void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture(MainTexId(), std::move(t)); }
    Color GetColor() const { return GetColor(ColorId()); }
    void SetColor(const Color& c) { SetColor(ColorId(), c); }
    static int MainTexId();
    static int ColorId();

    const ShaderValue* Find(int id) const;
    // Bumped on every change.
    uint32_t Version() const { return _version; }

private:
    ShaderValue& Slot(int id);

    std::shared_ptr<Shader> _shader;
    std::string _name;
    int _renderQueue = -1;
    uint32_t _id;
    uint32_t _version = 1;
    std::vector<std::pair<int, ShaderValue>> _values;
};

}  // namespace zorbin
