#pragma once

namespace zorbin {

class BonusIndicatorManager;
class GameObject;
class Image;
class StartEffect;
class ZorbinCountController;

// The in-level interface's templates and widgets as the game scene and the menus place them.
// Each builder fills `root` with exactly the hierarchy its animation controller addresses.
class HUDPrefabs final {
public:
    static constexpr const char* kPauseMenu = "PauseMenu";
    static constexpr const char* kBonusIndicator = "BonusIndicator";
    // Drawing order of the screen-space layers of a level, bottom to top.
    static constexpr int kHUDSortingOrder = 10;
    static constexpr int kPauseMenuSortingOrder = 20;
    static constexpr int kStartEffectSortingOrder = 90;
    static constexpr int kOverlaySortingOrder = 100;

    // Registers the pause menu and bonus indicator templates under the names above.
    static void Register();

    // The pause menu: a dimmed screen, a panel with the title, three objective rows and the
    // home, continue and restart buttons; its own canvas above the display.
    static void BuildPauseMenu(GameObject& root);
    // A canvas at `sortingOrder` with one full-screen image, transparent; left active.
    static Image& BuildOverlay(GameObject& root, int sortingOrder);
    // Two black bars meeting in the middle of the screen, opened by the returned effect.
    static StartEffect& BuildStartEffect(GameObject& root);
    // The owned-zorbins counter: icon, number and a button over both. Place it under a canvas.
    static ZorbinCountController& BuildZorbinCount(GameObject& root);
    // A label that returns to its pool after its life.
    static void BuildBonusIndicator(GameObject& root);
    // Where bonus labels appear; place it under a canvas.
    static BonusIndicatorManager& BuildBonusIndicatorManager(GameObject& root);
};

}  // namespace zorbin
