/*
 * Builds the intro's picture in code and offers it in two forms. Both go through BuildPicture:
 * BuildStill then sets the opacity and scale of the first frame by hand, while Build adds a black
 * layer, an animator and the controller that uses it. A change to the shared layout therefore
 * shows in both, but the still's pose has to be kept in step with the animation separately.
 */
#include "game/scenes/IntroScene.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/art/ArtPalette.h"
#include "game/art/InterfaceAtlas.h"
#include "game/core/IntroController.h"
#include "game/ui/menus/MenuBuilder.h"

namespace zorbin {

namespace {

using MB = MenuBuilder;

// The texts this screen shows, in one place until the string tables replace them.
namespace Texts {
constexpr const char* kTitle = "ZORBIN";
constexpr const char* kTagline = "Switch colours. Keep running.";
}  // namespace Texts

// A tinted circle 520 units wide, `x` units from the centre. At -260 and 260 the two discs span
// -520 to 0 and 0 to 520, so they just touch in the middle.
void Disc(GameObject& root, const char* name, Color color, float x) {
    GameObject& go = MB::Child(root, name);
    MB::Place(go, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, 40}, {520, 520});
    auto& image = go.AddComponent<Image>();
    image.SetSprite(InterfaceAtlas::Get("Circle"));
    image.SetColor(color);
    image.SetRaycastTarget(false);
}

// The intro's picture without its animation: backdrop, colour discs and the logo, as the
// intro's first frame shows them.
GameObject& BuildPicture(GameObject& root) {
    GameObject& backdrop = MB::Child(root, "Backdrop");
    RectTransform::Of(backdrop).Stretch();
    backdrop.AddComponent<Image>().SetColor(MB::kBackground);
    Disc(root, "Red", Color(ArtPalette::kRed.r, ArtPalette::kRed.g, ArtPalette::kRed.b, 0.22f), -260);
    Disc(root, "Blue", Color(ArtPalette::kBlue.r, ArtPalette::kBlue.g, ArtPalette::kBlue.b, 0.22f), 260);

    GameObject& logo = MB::Child(root, "Logo");
    MB::Place(logo, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {700, 320});
    // One group over the icon and the title, so a single alpha fades both.
    logo.AddComponent<CanvasGroup>();
    GameObject& zorbin = MB::Child(logo, "Zorbin");
    // In the 320-high logo the icon fills the top 150 units and the title the bottom 150, which
    // leaves a gap of 20.
    MB::Place(zorbin, {0.5f, 1}, {0.5f, 0.5f}, {0, -75}, {150, 150});
    MB::Icon(zorbin, "Zorbin");
    GameObject& title = MB::Child(logo, "Title");
    MB::Place(title, {0.5f, 0}, {0.5f, 0}, {0, 0}, {700, 150});
    MB::Label(title, Texts::kTitle, 128, TextAnchor::MiddleCenter);

    GameObject& tagline = MB::Child(root, "Tagline");
    // The logo is centred at 40 and reaches down to -120; the tagline hangs from -140, 20 units
    // below it.
    MB::Place(tagline, {0.5f, 0.5f}, {0.5f, 1}, {0, -140}, {680, 60});
    tagline.AddComponent<CanvasGroup>();
    MB::Label(tagline, Texts::kTagline, 34, TextAnchor::MiddleCenter, MB::kSoftText);
    return logo;
}

}  // namespace

void IntroScene::BuildStill(GameObject& root) {
    MB::MenuCanvas(root, -10);
    GameObject& logo = BuildPicture(root);
    // The group is there because BuildPicture adds it to the logo it returns.
    logo.GetComponent<CanvasGroup>()->SetAlpha(0.35f);
    logo.GetTransform().SetLocalScale({0.82f, 0.82f, 1.0f});
    // BuildPicture returns only the logo, so the tagline is looked up by the name given there;
    // renaming it would leave it visible in the still.
    if (Transform* tagline = root.GetTransform().Find("Tagline"))
        tagline->GetGameObject().GetComponent<CanvasGroup>()->SetAlpha(0.0f);
}

void IntroScene::Build(Scene&) {
    GameObject& root = GameObject::Create("Intro");
    MB::MenuCanvas(root);
    BuildPicture(root);

    // Created after the picture so that it comes last among the root's children. It starts fully
    // transparent and ignores raycasts, since it covers the whole screen.
    GameObject& black = MB::Child(root, "Black");
    RectTransform::Of(black).Stretch();
    auto& blackImage = black.AddComponent<Image>();
    blackImage.SetColor(Color(0, 0, 0, 0));
    blackImage.SetRaycastTarget(false);

    auto& animator = root.AddComponent<Animator>();
    // Unscaled time keeps the intro moving even when the game's time scale is zero.
    animator.updateMode = Animator::UpdateMode::UnscaledTime;
    animator.LoadController("Intro");
    // The animator and the controller sit on the same object, so the reference is set as soon as
    // the controller exists.
    root.AddComponent<IntroController>()._animator = &animator;
}

}  // namespace zorbin
