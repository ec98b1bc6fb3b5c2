#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace zorbin {

// In every level scene: brings in the shared game scene "Main" when it is not loaded yet.
class MainLoader final : public Component {
public:
    static constexpr const char* kGameStartKey = "GameStart";

    void Awake() override;
    void Start() override;

private:
    Routine MarkGameStart();
};

}  // namespace zorbin
