#pragma once

#include <vector>

#include "engine/core/Color.h"

namespace zorbin {

struct GradientColorKey {
    Color color;
    float time = 0.0f;
};
struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;
};

// Colour over 0..1 from colour keys and separate alpha keys; between keys blended, or held
// at the next key (Fixed). No keys: opaque white.
class Gradient final {
public:
    enum class Mode { Blend, Fixed };

    Gradient() = default;
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys, Mode mode = Mode::Blend);

    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    const std::vector<GradientColorKey>& ColorKeys() const { return _colors; }
    const std::vector<GradientAlphaKey>& AlphaKeys() const { return _alphas; }
    Mode mode = Mode::Blend;

    Color Evaluate(float time) const;

private:
    std::vector<GradientColorKey> _colors;
    std::vector<GradientAlphaKey> _alphas;
};

}  // namespace zorbin
