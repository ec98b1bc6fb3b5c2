#pragma once

#include <glm/glm.hpp>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace zorbin {

class Transform;

// A background range that rises into place whenever it becomes active (the level's start):
// its mesh starts at _startOffset below its place and eases up over _introDuration. Turned
// on again midway, it starts over from the bottom.
class BGMountain final : public Component {
public:
    static constexpr const char* kIntroRoutineName = "IntroRoutine";

    void OnEnable() override;

    Transform* _meshTransform = nullptr;  // a child of this object
    glm::vec3 _startOffset{0.0f, -5.0f, 0.0f};
    float _introDuration = 2.0f;  // seconds of game time
    AnimationCurve _animationCurve = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);

private:
    Routine IntroRoutine();
};

}  // namespace zorbin
