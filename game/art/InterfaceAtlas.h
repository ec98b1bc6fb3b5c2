#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zorbin {

class Texture;
struct Sprite;

// The interface's pictures, drawn into one texture when first asked for: "White", "Circle",
// "RoundedRect" (sliced), "Pause", "Play", "MedalBronze", "MedalSilver", "MedalGold",
// "MedalNone", "Lock", "Checkmark", "Zorbin", "Coin", "Crystal", "ArrowLeft", "ArrowRight",
// "RadialCountdown", "Star", "Home", "Restart", "Continue",
// "NoSwitch", "Gear", "Trophy".
class InterfaceAtlas final {
public:
    static constexpr int kCell = 128;

    // Null with a warning for an unknown name.
    static std::shared_ptr<Sprite> Get(std::string_view name);
    static const std::shared_ptr<Texture>& GetTexture();
    static std::vector<std::string> Names();
};

}  // namespace zorbin
