#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace zorbin {

// Colour arithmetic and unique routines shared across the game.
class ExtensionMethods final {
public:
    // True when bit `layer` (modulo 32) is set in the mask.
    static bool ContainsLayer(uint32_t layerMask, int layer);

    // Hue in degrees [0, 360), saturation and value in [0, 1].
    static void RGBToHSV(const Color& color, float& hue, float& saturation, float& value);
    // Opaque.
    static Color HSVToRGB(float hue, float saturation, float value);
    static Color SaturatedColor(const Color& color, float saturation);
    static Color ColorWithValue(const Color& color, float value);
    static Color ColorWithAlpha(const Color& color, float alpha);

    // At most one routine per method name runs on a component through these: starting it
    // again stops the running one first. `methodName` is the name of the routine method.
    static RoutineHandle StartUniqueCoroutine(Component& component, std::string_view methodName, Routine routine);
    static void StopUniqueCoroutine(Component& component, std::string_view methodName);
};

}  // namespace zorbin
