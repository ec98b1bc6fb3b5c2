#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/Gradient.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Color32.h"

namespace zorbin {

class GameObject;
class Material;
class Mesh;
class Transform;

// A ribbon of quads dragged behind a point: narrow and young at the head, wider and older
// towards the tail, its opacity following the point's speed. The segments form a fixed ring
// and every array is sized once when the component is created, so steady play allocates
// nothing. Geometry can advance in physics steps and be drawn interpolated every frame, which
// keeps the ribbon smooth behind a body that moves in fixed steps.
//
// The ring size is read when the component awakes: set _maxSegments on an inactive object.
class VexaTrail final : public Component {
public:
    struct Segment {
        float LifeTime = 0.0f;
        float PrevLifeTime = 0.0f;
        float Intensity = 0.0f;
        bool ShouldDeactivate = false;
        bool Active = false;
        glm::vec3 Pos{0.0f};
        glm::vec3 Normal{0.0f};
    };

    void ResetTrail();
    void UpdateGeometry(float deltaTime);
    void AddNewSegment(const glm::vec3& pos, const glm::vec3& normal);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    const std::shared_ptr<Mesh>& GetMesh() const { return _mesh; }
    GameObject* TrailGameObject() const { return _trailGameObject.Get(); }

    // Settings.
    Transform* _followTransform = nullptr;
    bool _useFixedUpdate = true;
    int _maxSegments = 30;
    float _startWidth = 0.1f;
    float _endWidth = 0.5f;
    float _startSegmentLifeTime = 0.7f;
    float _addNewSegmentTimeInterval = 0.05f;
    float _speedSmooth = 3.0f;
    float _speedSensitivity = 0.1f;
    float _speedOffset = 0.1f;
    Gradient _gradient;
    std::shared_ptr<Material> _material;
    std::string _sortingLayerName = "Default";
    int _sortingOrder = 0;

    // State.
    std::shared_ptr<Mesh> _mesh;
    glm::vec3 _prevPos{0.0f};
    float _filteredSpeed = 0.0f;
    int _lastSegmentNum = 0;
    std::vector<Segment> _segments;
    std::vector<glm::vec3> _vertices;
    std::vector<int> _triangles;
    std::vector<Color32> _colors;
    std::vector<glm::vec2> _uv;
    int _numberOfFramesSinceReset = 0;
    float _addNewSegmentTimer = 0.0f;
    Handle<GameObject> _trailGameObject;
    bool _trianglesChanged = false;

private:
    glm::vec3 FollowedPosition() const;
    // Colour and both edge vertices of slot i at age a (0 young, 1 expired).
    void WriteSlot(int i, float colorAge, float widthAge);
    void ApplyRendererSettings();
};

}  // namespace zorbin
