#pragma once

#include <array>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/data/MedalTypeEnum.h"

namespace zorbin {

class Image;
struct Sprite;

// A medal picture: bronze, silver or gold, or nothing for None.
class Medal final : public Component {
public:
    using MedalTypeEnum = zorbin::MedalTypeEnum;

    void Awake() override;

    MedalTypeEnum MedalType() const { return _medalType; }
    void SetMedalType(MedalTypeEnum type);

    // Authored: the image and the bronze, silver and gold pictures.
    Handle<Image> _medalImage;
    std::array<std::shared_ptr<Sprite>, 3> _sprites;

private:
    MedalTypeEnum _medalType = MedalTypeEnum::None;
};

}  // namespace zorbin
