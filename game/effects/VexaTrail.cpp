/*
 * Draws a ribbon from a ring of segments, each owning two vertices and one quad that reaches to
 * the next slot. UpdateGeometry, driven by either Update or FixedUpdate, samples the followed
 * point, adds segments, ages them and retires expired ones. LateUpdate then pins the head to the
 * point, interpolates the other slots in fixed mode and uploads the arrays. Awake must size the
 * arrays first, and ResetTrail restarts the frame count that holds both stages back.
 */
#include "game/effects/VexaTrail.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/ArtMaterials.h"
#include "game/gameplay/TimeManager.h"

namespace zorbin {

namespace {

// Below this a step counts as standing still: no direction can be taken from it.
constexpr float kMinMovement = 0.001f;

}  // namespace

void VexaTrail::Awake() {
    GameObject& own = GetGameObject();
    // The vertices are world positions, so the holder stays at the origin, outside any parent.
    GameObject& holder = own.GetScene() ? GameObject::Create("VexaTrailMeshRenderer", *own.GetScene())
                                        : GameObject::Create("VexaTrailMeshRenderer");
    holder.SetLayer(own.Layer());
    auto& filter = holder.AddComponent<MeshFilter>();
    holder.AddComponent<MeshRenderer>();
    _trailGameObject = &holder;

    if (!_followTransform) _followTransform = &GetTransform();

    // At least one slot, because AddNewSegment takes indices modulo this count.
    const int n = std::max(_maxSegments, 1);
    _maxSegments = n;
    _segments.assign(n, Segment{});
    _vertices.assign(2 * n, glm::vec3(0.0f));
    _colors.assign(2 * n, Color32(0, 0, 0, 0));
    _uv.resize(2 * n);
    // Untextured: glass vertices (ArtMaterials::GlassMesh), so the ribbon batches with the dust.
    for (int i = 0; i < n; ++i) {
        _uv[2 * i] = {ArtMaterials::kGlassU, 0.0f};
        _uv[2 * i + 1] = {ArtMaterials::kGlassU + 1.0f, 1.0f};
    }
    // Six zero indices make two triangles with no area, so a slot draws nothing until
    // AddNewSegment fills it.
    _triangles.assign(6 * n, 0);

    _mesh = std::make_shared<Mesh>("VexaTrail");
    _mesh->MarkDynamic();
    _mesh->SetVertices(_vertices);
    _mesh->SetTriangles(_triangles);
    _mesh->SetColors(_colors);
    _mesh->SetUVs(_uv);
    filter.SetSharedMesh(_mesh);
    ApplyRendererSettings();
}

void VexaTrail::ApplyRendererSettings() {
    GameObject* holder = _trailGameObject.Get();
    if (!holder) return;
    if (auto* r = holder->GetComponent<MeshRenderer>()) {
        r->SetSharedMaterial(_material);
        r->SetCastShadows(false);
        r->SetReceiveShadows(false);
        r->SetSortingLayerName(_sortingLayerName);
        r->SetSortingOrder(_sortingOrder);
    }
}

// Resetting here starts the ribbon at the current position instead of bridging the distance
// covered while disabled.
void VexaTrail::OnEnable() {
    if (GameObject* holder = _trailGameObject.Get()) holder->SetActive(true);
    ResetTrail();
}

void VexaTrail::Start() {
    // Scenes set the look after adding the component; take it up before the first frame.
    if (!_followTransform) _followTransform = &GetTransform();
    ApplyRendererSettings();
    _addNewSegmentTimer = _addNewSegmentTimeInterval;
}

void VexaTrail::OnDisable() {
    if (GameObject* holder = _trailGameObject.Get()) holder->SetActive(false);
}

// The holder is not a child of this object, so it has to be destroyed explicitly.
void VexaTrail::OnDestroy() {
    if (GameObject* holder = _trailGameObject.Get()) Destroy(holder);
    _trailGameObject.Reset();
}

glm::vec3 VexaTrail::FollowedPosition() const {
    return _followTransform ? _followTransform->Position() : GetTransform().Position();
}

void VexaTrail::ResetTrail() {
    std::fill(_triangles.begin(), _triangles.end(), 0);
    for (Segment& s : _segments) s.LifeTime = s.PrevLifeTime = 0.0f;
    if (!_segments.empty()) {
        Segment& head = _segments[0];
        head.ShouldDeactivate = false;
        head.Active = true;
        head.LifeTime = head.PrevLifeTime = _startSegmentLifeTime;
    }
    _prevPos = FollowedPosition();
    _lastSegmentNum = 0;
    _numberOfFramesSinceReset = 0;
}

// Fixes the current head at pos and makes the next slot the new head. The caller must then place
// that head, since only its life and flags are set here.
void VexaTrail::AddNewSegment(const glm::vec3& pos, const glm::vec3& normal) {
    const int s = _lastSegmentNum;
    _segments[s].Pos = pos;
    _segments[s].Normal = normal;

    const int n = (s + 1) % _maxSegments;
    _lastSegmentNum = n;
    Segment& head = _segments[n];
    head.LifeTime = head.PrevLifeTime = _startSegmentLifeTime;
    head.ShouldDeactivate = false;
    head.Active = true;

    const int m = 2 * _maxSegments;
    // The quad joins slot s to its successor and wraps at the end: with 30 slots, s = 29 gives 58,
    // 59, 1 and 58, 1, 0, which leads back to slot 0.
    int* q = &_triangles[6 * s];
    q[0] = 2 * s;
    q[1] = 2 * s + 1;
    q[2] = (2 * s + 3) % m;
    q[3] = 2 * s;
    q[4] = (2 * s + 3) % m;
    q[5] = (2 * s + 2) % m;
}

void VexaTrail::WriteSlot(int i, float colorAge, float widthAge) {
    const Segment& seg = _segments[i];
    Color c = _gradient.Evaluate(colorAge);
    // Intensity was stored when the segment was the head, so each stretch keeps the opacity of the
    // speed it was drawn at.
    c.a *= seg.Intensity;
    const Color32 c32 = Color32::FromColor(c);
    _colors[2 * i] = c32;
    _colors[2 * i + 1] = c32;
    // Half the width goes to each side: widths 0.1 to 0.5 at age 0.5 give 0.3, so each edge lies
    // 0.15 from the centre.
    const float w = (_startWidth + widthAge * (_endWidth - _startWidth)) * 0.5f;
    _vertices[2 * i] = seg.Pos + seg.Normal * w;
    _vertices[2 * i + 1] = seg.Pos - seg.Normal * w;
}

void VexaTrail::UpdateGeometry(float deltaTime) {
    if (_segments.empty()) return;
    const glm::vec3 p = FollowedPosition();
    // Until LateUpdate has counted three frames only the position is recorded, so a jump around a
    // reset is not taken for movement.
    if (_numberOfFramesSinceReset <= 2) {
        _prevPos = p;
        return;
    }

    const float dx = p.x - _prevPos.x;
    const float dy = p.y - _prevPos.y;
    const float d = std::sqrt(dx * dx + dy * dy);
    if (d > kMinMovement) {
        // Eases towards the measured speed; at a 0.02 s step and smoothing 3, each step closes 6%
        // of the gap. The test avoids dividing by zero when time stands still.
        if (deltaTime > 0.0f) _filteredSpeed += (d / deltaTime - _filteredSpeed) * (_speedSmooth * deltaTime);
        // The timer runs only during movement, so a resting point adds no segments while the old
        // ones age away.
        _addNewSegmentTimer -= deltaTime;
        // The movement direction turned a quarter clockwise: moving right gives (0, -1).
        const glm::vec3 normal(dy / d, -dx / d, 0.0f);
        if (_addNewSegmentTimer < 0.0f) {
            _addNewSegmentTimer = _addNewSegmentTimeInterval;
            AddNewSegment(p, normal);
            _trianglesChanged = true;
        }
        // Read again after AddNewSegment, which may have moved the head to another slot.
        Segment& head = _segments[_lastSegmentNum];
        head.Normal = normal;
        head.Pos = p;
        // With offset 0.1 and sensitivity 0.1, a speed of 5.1 gives 0.5, and 10.1 or more gives
        // full opacity.
        head.Intensity = std::clamp((_filteredSpeed - _speedOffset) * _speedSensitivity, 0.0f, 1.0f);
    }

    const int count = _maxSegments;
    for (int i = 0; i < count; ++i) {
        Segment& seg = _segments[i];
        if (!seg.Active) continue;
        // Copied before ageing so LateUpdate can blend the two values; an expired segment settles
        // at zero in both.
        seg.PrevLifeTime = seg.LifeTime;
        if (seg.LifeTime <= 0.0f) continue;
        seg.LifeTime -= deltaTime;
        if (seg.LifeTime <= 0.0f) {
            seg.LifeTime = 0.0f;
            seg.ShouldDeactivate = true;
        }
        if (!_useFixedUpdate) {
            const float a = 1.0f - seg.LifeTime / _startSegmentLifeTime;
            // The head takes the gradient's end colour, while its width still follows its age.
            WriteSlot(i, i == _lastSegmentNum ? 1.0f : a, a);
        }
    }

    // A separate pass, because a segment's test needs its successor's expiry from this same step.
    // An expired segment stays while its successor lives, as their shared quad still needs both
    // edges.
    for (int i = 0; i < count; ++i) {
        Segment& seg = _segments[i];
        if (!seg.Active || !seg.ShouldDeactivate) continue;
        const Segment& next = _segments[(i + 1) % count];
        if (next.ShouldDeactivate || !next.Active) {
            seg.Active = false;
            seg.ShouldDeactivate = false;
            std::fill_n(_triangles.begin() + 6 * i, 6, 0);
        }
    }

    _prevPos = p;
}

void VexaTrail::Update() {
    if (!_useFixedUpdate) UpdateGeometry(Time::DeltaTime());
}

void VexaTrail::FixedUpdate() {
    if (_useFixedUpdate) UpdateGeometry(Time::FixedDeltaTime());
}

void VexaTrail::LateUpdate() {
    if (_segments.empty() || !_mesh) return;
    // Stops at the largest int, so a long run cannot overflow the counter.
    if (_numberOfFramesSinceReset < std::numeric_limits<int>::max()) ++_numberOfFramesSinceReset;
    if (_numberOfFramesSinceReset >= 4) {
        const int h = _lastSegmentNum;
        Segment& head = _segments[h];
        // Following the point every frame keeps the ribbon attached between physics steps.
        head.Pos = FollowedPosition();
        WriteSlot(h, 1.0f, 0.0f);

        if (_useFixedUpdate) {
            // Without a level clock the last physics step is what is drawn.
            const TimeManager* clock = TimeManager::Instance();
            const float t = clock ? clock->InterpolationParam() : 1.0f;
            for (int i = 0; i < _maxSegments; ++i) {
                if (i == h || !_segments[i].Active) continue;
                const Segment& seg = _segments[i];
                // Lives 0.35 and 0.33 at t = 0.5 give 0.34, which is an age of about 0.51 for a
                // 0.7 s life.
                const float l = seg.PrevLifeTime + t * (seg.LifeTime - seg.PrevLifeTime);
                const float a = std::clamp(1.0f - l / _startSegmentLifeTime, 0.0f, 1.0f);
                WriteSlot(i, a, a);
            }
        }
    }

    _mesh->SetVertices(_vertices);
    _mesh->SetColors(_colors);
    if (_trianglesChanged) {
        // Setting the indices also recomputes the bounds.
        _mesh->SetTriangles(_triangles);
        _trianglesChanged = false;
    }
}

}  // namespace zorbin
