#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/FindObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/app/LevelRunner.h"
#include "game/gameplay/GameLayers.h"
#include "game/gameplay/GroundedCheck.h"
#include "game/gameplay/PlayerColor.h"
#include "game/gameplay/PlayerController.h"

namespace zorbin::test {

// Plays a level the way a careful player would: jumps before gaps and obstacles, uses the
// air jump when a fall would miss, and switches to the colour of the surface it is about to
// land on. Used to check that levels can be finished and to make replays.
class LevelBot {
public:
    // A jump the route asks for where the bot would not jump by itself: pressed on the first
    // frame the zorbin is past `x`, held for `hold` frames.
    struct Hint {
        float x = 0;
        int hold = 16;
    };
    struct Options {
        bool noSwitch = false;  // keep the start colour: the other colour counts as deadly
        std::vector<Hint> hints;
        // Once past this x, leave out the next jump the way asks for: the zorbin dies there and
        // goes on from its checkpoint (a run that proves the respawn).
        std::optional<float> missJumpAfter;
    };

    LevelBot() = default;
    explicit LevelBot(Options options) : _options(std::move(options)) {}

    void operator()(int frame, std::vector<ReplayFile::Entry>& out) {
        auto* player = FindObjectOfType<PlayerController>();
        if (!player) return;
        auto* body = player->GetComponent<Rigidbody2D>();
        auto* ground = player->GetComponent<GroundedCheck>();
        auto* colour = player->GetComponent<PlayerColor>();
        const glm::vec2 p = body->Position();
        const glm::vec2 v = body->Velocity();
        const uint32_t mask = GameLayers::Mask(GameLayers::kGround);
        auto tagBelow = [&](float x, float fromY, float length) -> std::optional<std::string> {
            RaycastHit2D hit = Physics2D::Raycast({x, fromY}, {0.0f, -1.0f}, length, mask);
            if (!hit) return std::nullopt;
            return hit.collider->GetGameObject().Tag();
        };
        auto deadly = [&](const std::optional<std::string>& t) {
            if (t && _options.noSwitch && *t != "NeutralGround")
                return *t != (colour->CurrentColor() == ZorbinColor::Red ? "RedGround" : "BlueGround");
            return t && *t != "RedGround" && *t != "BlueGround" && *t != "NeutralGround";
        };

        // Release a held jump when its time is up.
        bool releasedNow = false;
        if (_held && frame >= _releaseAt) {
            out.push_back({frame, ReplayFile::Action::JumpUp});
            _held = false;
            releasedNow = true;
        }
        // Back at a checkpoint after a death: the hints from there on apply again.
        if (p.x < _lastX - 1.0f) {
            while (_nextHint > 0 && _options.hints[_nextHint - 1].x > p.x) --_nextHint;
            _missing = false;
        }
        _lastX = p.x;
        const bool grounded = ground->IsGrounded();
        if (grounded && frame > _lastJump + 3) _airJumped = false;
        if (!_missing && _nextHint < _options.hints.size() && p.x >= _options.hints[_nextHint].x) {
            if (_held || releasedNow) {
                if (_held) out.push_back({frame, ReplayFile::Action::JumpUp});
                _held = false;
                return;  // a new press needs a frame with the finger up
            }
            if (!grounded) _airJumped = true;
            Jump(frame, out, _options.hints[_nextHint++].hold);
            return;
        }
        if (grounded && !_held && frame > _lastJump + 3) {
            const float ahead = std::max(1.0f, v.x * 0.16f);
            const auto below = tagBelow(p.x + ahead, p.y + 0.3f, 1.2f);
            RaycastHit2D wall = Physics2D::Raycast({p.x + 0.2f, p.y + 0.25f}, {1.0f, 0.0f}, std::max(0.6f, v.x * 0.12f), mask);
            if (!below || deadly(below) || wall) {
                if (_options.missJumpAfter && p.x > *_options.missJumpAfter) {
                    _options.missJumpAfter.reset();
                    _missing = true;
                } else if (!_missing) {
                    Jump(frame, out, 16);
                }
            }
        } else if (!grounded && !_held && v.y < 0.0f && !_airJumped && !_missing) {
            // Falling toward nothing: the air jump.
            const auto landing = tagBelow(p.x + v.x * 0.3f, p.y, 4.0f);
            if (!landing || deadly(landing)) {
                Jump(frame, out, 14);
                _airJumped = true;
            }
        }

        // Colour: match the surface under the zorbin, looking a little ahead while in the air.
        const float look = grounded ? 0.0f : v.x * 0.08f;
        std::optional<std::string> target = grounded ? std::optional<std::string>(std::string(ground->GroundTag().value_or("")))
                                                     : tagBelow(p.x + look, p.y + 0.1f, 3.0f);
        if (target && !_options.noSwitch && frame > _lastSwitch + 2) {
            const ZorbinColor want = *target == "RedGround" ? ZorbinColor::Red
                                     : *target == "BlueGround" ? ZorbinColor::Blue : ZorbinColor::Undefined;
            if (want != ZorbinColor::Undefined && want != colour->CurrentColor()) {
                out.push_back({frame, ReplayFile::Action::Switch});
                _lastSwitch = frame;
            }
        }
    }

private:
    void Jump(int frame, std::vector<ReplayFile::Entry>& out, int holdFrames) {
        out.push_back({frame, ReplayFile::Action::JumpDown});
        _held = true;
        _releaseAt = frame + holdFrames;
        _lastJump = frame;
    }

    Options _options;
    size_t _nextHint = 0;
    bool _held = false;
    bool _airJumped = false;
    int _releaseAt = 0;
    int _lastJump = -100;
    int _lastSwitch = -100;
    float _lastX = 0.0f;
    bool _missing = false;  // until the respawn: no jumps, so the miss is a death
};

}  // namespace zorbin::test
