#include "game/ui/hud/Medal.h"

#include "engine/ui/Image.h"
#include "game/core/Check.h"

namespace zorbin {

void Medal::Awake() {
    Check::Null(_medalImage);
    Check::Array(_sprites.size(), 3);
    SetMedalType(_medalType);
}

void Medal::SetMedalType(MedalTypeEnum type) {
    const int t = static_cast<int>(type);
    // Values outside the enumeration show no picture rather than read past the sprites.
    _medalType = t >= 1 && t <= 3 ? type : MedalTypeEnum::None;
    Image* image = _medalImage.Get();
    if (!image) return;
    if (_medalType == MedalTypeEnum::None) {
        image->SetSprite(nullptr);
        image->SetEnabled(false);
        return;
    }
    image->SetSprite(_sprites[static_cast<std::size_t>(t - 1)]);
    image->SetEnabled(true);
}

}  // namespace zorbin
