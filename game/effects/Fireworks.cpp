/*
 * Simulates firework sparks on a fixed pool of child images. Awake gathers the images, OnEnable
 * resets the random state and the pool, and Update counts down to the next burst, then moves,
 * fades and shrinks the live sparks. Random numbers come from one private state, so adding,
 * removing or reordering draws changes every burst that follows.
 */
#include "game/effects/Fireworks.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/art/ArtPalette.h"

namespace zorbin {

namespace {

constexpr Color kBurstColors[] = {ArtPalette::kGold, ArtPalette::kRedLight, ArtPalette::kBlueLight, ArtPalette::kCrystal,
                                  ArtPalette::kSkateDeck};

}  // namespace

void Fireworks::Awake() {
    for (Transform* child : GetTransform().Children()) {
        Image* image = child->GetGameObject().GetComponent<Image>();
        // Children without an image are left out of the pool.
        if (!image) continue;
        Spark s;
        s.image = Handle<Image>(image);
        s.rect = Handle<RectTransform>(&RectTransform::Of(child->GetGameObject()));
        image->SetEnabled(false);
        _sparks.push_back(s);
    }
}

void Fireworks::OnEnable() {
    _state = _seed;
    // Zero makes the first Update fire a burst at once.
    _untilBurst = 0.0f;
    _next = 0;
    _bursts = 0;
    for (Spark& s : _sparks) {
        s.alive = false;
        if (Image* image = s.image.Get()) image->SetEnabled(false);
    }
}

float Fireworks::Next01() {
    // xorshift32: the same bursts on every run, apart from the game's own random numbers.
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    // The top 24 bits divided by 2^24 give a value from 0 up to but not including 1, which a float
    // holds exactly. The seed must not be zero, since these shifts would then return zero forever.
    return static_cast<float>(_state >> 8) / 16777216.0f;
}

void Fireworks::Burst() {
    if (_sparks.empty() || _sparksPerBurst <= 0) return;
    // Bursts alternate between the two sides, clear of the middle band where the numbers are.
    const float side = (_bursts % 2 == 0) ? -1.0f : 1.0f;
    // With the default area and clear band, x lies between 250 and 450 units to the left or right.
    const float x = side * (_clearHalfWidth + Next01() * (_area.x * 0.5f - _clearHalfWidth));
    const glm::vec2 centre{x, (Next01() - 0.2f) * _area.y};
    // The factor just under 5 keeps the index within 0 to 4; it must change with the number of
    // colours.
    const Color colour = kBurstColors[static_cast<std::size_t>(Next01() * 4.999f)];
    const float speed = _burstSpeed * (0.75f + 0.5f * Next01());
    for (int i = 0; i < _sparksPerBurst; ++i) {
        Spark& s = _sparks[static_cast<std::size_t>(_next)];
        // The cursor wraps around the pool, so a burst may take over sparks that are still alive
        // when the pool is small.
        _next = (_next + 1) % static_cast<int>(_sparks.size());
        // Sparks share the circle evenly, each shifted by up to half a slot: 24 sparks are 15
        // degrees apart, with up to 7.5 degrees of jitter.
        const float angle = 6.2831853f * (static_cast<float>(i) + 0.5f * Next01()) / static_cast<float>(_sparksPerBurst);
        const float v = speed * (0.6f + 0.4f * Next01());
        s.position = centre;
        s.velocity = {std::cos(angle) * v, std::sin(angle) * v};
        s.age = 0.0f;
        s.lifetime = _sparkLifetime * (0.7f + 0.3f * Next01());
        s.alive = true;
        if (Image* image = s.image.Get()) {
            image->SetColor(colour);
            image->SetEnabled(true);
        }
    }
    ++_bursts;
}

void Fireworks::Update() {
    const float dt = Time::DeltaTime();
    _untilBurst -= dt;
    if (_untilBurst <= 0.0f) {
        Burst();
        // Adding to the remainder, not overwriting it, carries the overshoot into the next wait,
        // which is 0.7 to 1.3 times the interval.
        _untilBurst += _burstInterval * (0.7f + 0.6f * Next01());
    }
    for (Spark& s : _sparks) {
        if (!s.alive) continue;
        s.age += dt;
        Image* image = s.image.Get();
        RectTransform* rect = s.rect.Get();
        if (s.age >= s.lifetime || !image || !rect) {
            s.alive = false;
            if (image) image->SetEnabled(false);
            continue;
        }
        // Air drag slows the burst, gravity bends it down.
        s.velocity *= std::exp(-1.6f * dt);
        s.velocity.y -= _gravity * dt;
        s.position += s.velocity * dt;
        const float life = 1.0f - s.age / s.lifetime;
        Color c = image->GetColor();
        // Full opacity holds until life falls to 0.625, then fades to zero.
        c.a = std::min(1.0f, 1.6f * life);
        image->SetColor(c);
        rect->SetAnchoredPosition(s.position);
        const float size = _sparkSize * (0.5f + 0.5f * life);
        rect->SetSizeDelta({size, size});
    }
}

}  // namespace zorbin
