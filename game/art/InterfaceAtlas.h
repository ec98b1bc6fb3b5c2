#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zorbin {

class Texture;
struct Sprite;

// The interface's pictures in one texture, made when first asked for: read from the painting the
// build made (kPaintedFile in the generated content), or painted then when there is none: "White", "Circle",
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

    static constexpr const char* kPaintedFile = "Interface/InterfaceAtlas.rgba";
    // Every picture painted, RGBA8 rows from the bottom, straight alpha.
    static std::vector<uint8_t> Paint();
    // The pixels of a painting SavePainted wrote for this build; false, with a warning, for any
    // other file (missing, damaged, of other pictures or another painter version).
    static bool ReadPainted(const std::filesystem::path& path, std::vector<uint8_t>& pixels);
    // Writes the painting with a header naming this build's pictures (for the build step).
    static bool SavePainted(const std::filesystem::path& path, std::string& error);
};

}  // namespace zorbin
