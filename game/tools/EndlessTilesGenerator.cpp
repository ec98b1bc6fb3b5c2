/*
 * Keeps a row of tiles around the centre's x position. Start fills the row ahead from the level's
 * start; after that Update puts away tiles that are out of range and extends one end by a single
 * tile. AddTile prefers an inactive tile and creates one only when none is free, so the pool grows
 * to the largest number needed at once. The three lists share one index and have to grow together.
 */
#include "game/tools/EndlessTilesGenerator.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "game/effects/NumberTag.h"

namespace zorbin {

float EndlessTilesGenerator::CenterX() const { return _centerTransform ? _centerTransform->Position().x : 0.0f; }

void EndlessTilesGenerator::Start() {
    if (_tilePrefabs.empty()) return;
    // With the defaults and the centre at 0 the row runs from 10 up to 40, giving tiles at 10, 15,
    // 20, 25, 30 and 35 when there is no jitter.
    const float end = CenterX() + _offsetX + _range;
    float x = _levelStartX;
    while (x < end) {
        Transform* tile = CreateTile(_random.Range(0, static_cast<int>(_tilePrefabs.size())), x);
        // A failed tile would leave x where it is, so the loop has to end here or it would never
        // finish.
        if (!tile) return;
        x = tile->Position().x + _separator;
    }
}

Transform* EndlessTilesGenerator::CreateTile(int number, float x) {
    if (number < 0 || number >= static_cast<int>(_tilePrefabs.size()) || !_tilePrefabs[number]) {
        Log::Warning("Trying to create tile with invalid number.");
        return nullptr;
    }
    GameObject* go = Instantiate(*_tilePrefabs[number]);
    if (!go) return nullptr;
    Transform& t = go->GetTransform();
    _tiles.push_back(&t);
    // The template's scale and rotation are recorded before PlaceTile randomises them.
    _originalScales.push_back(t.LocalScale());
    _originalRotation.push_back(t.LocalEulerAngles());
    PlaceTile(_tiles.size() - 1, x);
    NumberTag* tag = go->GetComponent<NumberTag>();
    if (!tag) tag = &go->AddComponent<NumberTag>();
    tag->number = number;
    return &t;
}

void EndlessTilesGenerator::PlaceTile(std::size_t index, float x) {
    Transform& t = *_tiles[index];
    // Unparented first, so the world placement below is not bent by the generator's own scale.
    t.SetParent(nullptr, true);
    // A range of 2 shifts by -1 to 1, and a factor of 2 scales by 0.5 to 2. Ranges of 0 and
    // factors of 1 draw no random number.
    const auto jitter = [this](float r) { return r == 0.0f ? 0.0f : _random.Range(-r / 2.0f, r / 2.0f); };
    const auto factor = [this](float k) { return k == 1.0f ? 1.0f : _random.Range(1.0f / k, k); };
    const glm::vec3 home = GetTransform().Position();
    t.SetPosition({x + jitter(_randomOffset.x), home.y + jitter(_randomOffset.y), home.z + jitter(_randomOffset.z)});
    // Starting from the recorded values keeps the random changes from piling up each time a tile
    // is reused.
    const glm::vec3 s = _originalScales[index];
    t.SetLocalScale({s.x * factor(_randomScale.x), s.y * factor(_randomScale.y), s.z * factor(_randomScale.z)});
    const glm::vec3 r = _originalRotation[index];
    t.SetLocalEulerAngles(
        {r.x + jitter(_randomRotation.x), r.y + jitter(_randomRotation.y), r.z + jitter(_randomRotation.z)});
    t.SetParent(&GetTransform(), true);
}

// A reused tile keeps its template and number; only its placement is drawn again.
void EndlessTilesGenerator::AddTile(float x) {
    for (std::size_t i = 0; i < _tiles.size(); ++i) {
        GameObject& go = _tiles[i]->GetGameObject();
        if (go.ActiveSelf()) continue;
        go.SetActive(true);
        PlaceTile(i, x);
        return;
    }
    if (!_tilePrefabs.empty()) CreateTile(_random.Range(0, static_cast<int>(_tilePrefabs.size())), x);
}

void EndlessTilesGenerator::Update() {
    const float a = CenterX() + _offsetX;
    // The margin beyond _range covers one separator and the largest jitter, so a tile just added
    // past the end is not put away on the next update while the centre stands still.
    const float keep = _range + _separator + _randomOffset.x / 2.0f;
    float first = std::numeric_limits<float>::max();
    float last = std::numeric_limits<float>::lowest();
    for (Transform* t : _tiles) {
        GameObject& go = t->GetGameObject();
        if (!go.ActiveSelf()) continue;
        const float x = t->Position().x;
        if (x < a - keep || x > a + keep) {
            go.SetActive(false);
            continue;
        }
        first = std::min(first, x);
        last = std::max(last, x);
    }
    // A centre that jumped past every tile restarts the row around it.
    if (last < first) {
        if (_tiles.empty()) return;
        // The row restarts at its left edge, and the following updates extend it to the right one
        // tile at a time.
        first = last = a - _range;
        AddTile(first);
    } else if (last < a + _range) {
        // The right end goes first; the left end is extended only once the right one reaches its
        // limit.
        AddTile(last + _separator);
    } else if (first > a - _range) {
        AddTile(first - _separator);
    }
    // A tile added to either end in this update is counted from the next one.
    firstTilePosX = first;
    lastTilePosX = last;
}

int EndlessTilesGenerator::ActiveTileCount() const {
    int n = 0;
    for (const Transform* t : _tiles) n += t->GetGameObject().ActiveSelf() ? 1 : 0;
    return n;
}

}  // namespace zorbin
