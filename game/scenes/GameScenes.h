#pragma once

#include <string>
#include <vector>

namespace zorbin {

// The intro's scene, next after the consent gate in build order.
inline constexpr const char* kIntroSceneName = "Intro";

// Registers every authored scene in build order, and the level-file resolver. Idempotent.
void RegisterGameScenes();

// The scenes of the menu path a run may start at (after the consent check), in path order.
const std::vector<std::string>& MenuPathSceneNames();

// Where the consent gate goes on to: empty for the next scene in build order (the intro).
void SetSceneAfterConsent(std::string name);
const std::string& SceneAfterConsent();

}  // namespace zorbin
