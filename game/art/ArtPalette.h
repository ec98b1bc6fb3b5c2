#pragma once

#include "engine/core/Color.h"

namespace zorbin {

// The game's colours in one place, so every builder and effect agrees on them. Red and
// blue are those of the standard palette (ColorPalette gives the chosen one): the red is
// much lighter than the blue, so the two differ in brightness as well as in hue, and red
// and blue surfaces also differ by pattern (stripes against dots).
namespace ArtPalette {

inline constexpr Color kRed{1.00f, 0.53f, 0.30f, 1.0f};
inline constexpr Color kRedLight{1.00f, 0.72f, 0.58f, 1.0f};
inline constexpr Color kRedDark{0.62f, 0.33f, 0.19f, 1.0f};
inline constexpr Color kBlue{0.02f, 0.12f, 1.00f, 1.0f};
inline constexpr Color kBlueLight{0.41f, 0.47f, 1.00f, 1.0f};
inline constexpr Color kBlueDark{0.01f, 0.07f, 0.62f, 1.0f};
inline constexpr Color kNeutral{0.88f, 0.86f, 0.80f, 1.0f};
inline constexpr Color kNeutralTop{0.98f, 0.97f, 0.92f, 1.0f};
inline constexpr Color kNeutralDark{0.62f, 0.60f, 0.56f, 1.0f};
inline constexpr Color kDeadly{0.17f, 0.12f, 0.22f, 1.0f};
inline constexpr Color kDeadlySpike{0.40f, 0.34f, 0.48f, 1.0f};
inline constexpr Color kDeadlyGlow{0.95f, 0.25f, 0.70f, 1.0f};
inline constexpr Color kLocked{0.58f, 0.60f, 0.66f, 1.0f};
inline constexpr Color kLockedTop{0.72f, 0.74f, 0.80f, 1.0f};

inline constexpr Color kGold{1.00f, 0.80f, 0.18f, 1.0f};
inline constexpr Color kGoldDark{0.86f, 0.56f, 0.08f, 1.0f};
inline constexpr Color kSilver{0.82f, 0.85f, 0.90f, 1.0f};
inline constexpr Color kBronze{0.80f, 0.50f, 0.26f, 1.0f};
inline constexpr Color kCrystal{0.36f, 0.95f, 0.92f, 1.0f};
inline constexpr Color kCrystalDeep{0.45f, 0.40f, 1.00f, 1.0f};
inline constexpr Color kBolt{1.00f, 0.90f, 0.20f, 1.0f};
inline constexpr Color kSkateDeck{0.98f, 0.52f, 0.16f, 1.0f};
inline constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color kInk{0.10f, 0.09f, 0.14f, 1.0f};

inline constexpr Color kOceanWater{0.35f, 0.75f, 0.95f, 1.0f};
inline constexpr Color kJungleWater{0.40f, 0.85f, 0.60f, 1.0f};
inline constexpr Color kOceanFog{0.80f, 0.90f, 0.98f, 1.0f};
inline constexpr Color kJungleFog{0.86f, 0.93f, 0.78f, 1.0f};

}  // namespace ArtPalette

}  // namespace zorbin
