#include "game/scenes/TutorialSceneBuilder.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/art/InterfaceAtlas.h"
#include "game/tutorial/IntroTutorial.h"
#include "game/tutorial/RangeRegionManager.h"
#include "game/tutorial/TextTutorialRegion.h"
#include "game/tutorial/Tutorial1.h"
#include "game/tutorial/Tutorial2.h"
#include "game/tutorial/TutorialHUDManager.h"
#include "game/ui/hud/HUDFadeText.h"
#include "game/ui/menus/MenuCanvasScaler.h"

namespace zorbin {

namespace {

GameObject& UIChild(GameObject& parent, const char* name) {
    GameObject& go = GameObject::Create(name);
    go.GetTransform().SetParent(&parent.GetTransform(), false);
    RectTransform::Of(go);
    return go;
}

Image& Flash(GameObject& parent, const char* name, float xMin, float xMax) {
    GameObject& go = UIChild(parent, name);
    RectTransform& r = RectTransform::Of(go);
    r.SetAnchors({xMin, 0.0f}, {xMax, 0.8f});  // the touch half below the HUD's fifth
    r.SetOffsetMin({0.0f, 0.0f});
    r.SetOffsetMax({0.0f, 0.0f});
    auto& image = go.AddComponent<Image>();
    image.SetSprite(InterfaceAtlas::Get("White"));
    image.SetColor(Color(1.0f, 1.0f, 1.0f, 0.0f));
    image.SetRaycastTarget(false);
    return image;
}

void BuildHUD(bool showControls) {
    GameObject& root = GameObject::Create("TutorialHUD");
    auto& canvas = root.AddComponent<Canvas>();
    canvas.SetReferenceResolution({1280.0f, 720.0f});
    canvas.SetSortingOrder(TutorialSceneBuilder::kSortingOrder);
    // Upright screens get the menus' upright reference, so the hint and the hand keep their size.
    root.AddComponent<MenuCanvasScaler>()._keepLandscapeScaling = true;
    RectTransform::Of(root).Stretch();
    auto& group = root.AddComponent<CanvasGroup>();
    group.SetBlocksRaycasts(false);  // the whole screen stays the controller
    auto& animator = root.AddComponent<Animator>();
    animator.updateMode = Animator::UpdateMode::UnscaledTime;
    animator.LoadController("TutorialHUD");
    auto& manager = root.AddComponent<TutorialHUDManager>();
    manager._animator = &animator;
    manager._showControls = showControls;

    // The hand on the touch controls; the pad and TV hints have no pictures on this platform.
    GameObject& controls = UIChild(root, "TouchControls");
    RectTransform::Of(controls).Stretch();
    controls.SetActive(false);
    Flash(controls, "LeftFlash", 0.0f, 0.5f);
    Flash(controls, "RightFlash", 0.5f, 1.0f);
    GameObject& hand = UIChild(controls, "Hand");
    RectTransform& handRect = RectTransform::Of(hand);
    handRect.SetSizeDelta({150.0f, 150.0f});
    handRect.SetAnchoredPosition({0.0f, -170.0f});
    hand.AddComponent<CanvasGroup>().SetAlpha(0.0f);
    auto& handImage = hand.AddComponent<Image>();
    handImage.SetSprite(InterfaceAtlas::Get("Hand"));
    handImage.SetRaycastTarget(false);
    // Under the hand but held in the middle: following the hand to the left half, the line of
    // both actions' keys would run off an upright screen.
    GameObject& keys = UIChild(controls, "Keys");
    RectTransform& keysRect = RectTransform::Of(keys);
    keysRect.SetAnchoredPosition({0.0f, -275.0f});
    keysRect.SetSizeDelta({420.0f, 50.0f});
    auto& keysText = keys.AddComponent<Text>();
    keysText.SetFontSize(30);
    keysText.SetAlignment(TextAnchor::MiddleCenter);
    keysText.SetHorizontalOverflow(Text::HorizontalWrapMode::Overflow);
    keysText.SetRaycastTarget(false);
    keys.SetActive(false);
    manager._keysText = &keysText;
    auto& controlsAnimator = controls.AddComponent<Animator>();
    controlsAnimator.updateMode = Animator::UpdateMode::UnscaledTime;
    controlsAnimator.LoadController("TutorialControls");
    manager._touchControlsAnimator = &controlsAnimator;

    // After the controls, so the line and its band stay above the flash of a touch half.
    GameObject& hint = UIChild(root, "HintText");
    RectTransform& hintRect = RectTransform::Of(hint);
    // As wide as the screen allows, up to the line's own width on a wide screen.
    hintRect.SetAnchors({0.06f, 1.0f}, {0.94f, 1.0f});
    hintRect.SetPivot({0.5f, 1.0f});
    hintRect.SetAnchoredPosition({0.0f, -110.0f});
    hintRect.SetSizeDelta({0.0f, 96.0f});
    auto& hintGroup = hint.AddComponent<CanvasGroup>();
    hintGroup.SetAlpha(0.0f);
    // A dark band behind the line keeps it readable over a bright sky.
    GameObject& band = UIChild(hint, "Band");
    RectTransform::Of(band).Stretch();
    auto& bandImage = band.AddComponent<Image>();
    bandImage.SetSprite(InterfaceAtlas::Get("RoundedRect"));
    bandImage.SetColor(Color(0.06f, 0.07f, 0.12f, 0.72f));
    bandImage.SetRaycastTarget(false);
    GameObject& line = UIChild(hint, "Line");
    RectTransform::Of(line).Stretch();
    auto& text = line.AddComponent<Text>();
    text.SetFontSize(44);
    text.SetAlignment(TextAnchor::MiddleCenter);
    text.SetRaycastTarget(false);
    auto& fade = hint.AddComponent<HUDFadeText>();
    fade._text = &text;
    fade._canvasGroup = &hintGroup;
    manager._tutorialFadeText = &fade;
}

Tutorial* AddTutorial(GameObject& go, const std::string& name) {
    if (name == "IntroTutorial") return &go.AddComponent<IntroTutorial>();
    if (name == "Tutorial1") return &go.AddComponent<Tutorial1>();
    if (name == "Tutorial2") return &go.AddComponent<Tutorial2>();
    return nullptr;
}

}  // namespace

void TutorialSceneBuilder::Build(const LevelFile& level) {
    if (!level.tutorial && level.tutorialRegions.empty()) return;
    GameObject& regionsGo = GameObject::Create("TutorialRegions");
    for (const auto& r : level.tutorialRegions) {
        GameObject& go = GameObject::Create(r.id);
        go.GetTransform().SetParent(&regionsGo.GetTransform(), false);
        go.GetTransform().SetLocalPosition({r.x, 0.0f, 0.0f});
        TutorialRegion* region = nullptr;
        if (r.key) {
            auto& text = go.AddComponent<TextTutorialRegion>();
            text._key = *r.key;
            region = &text;
        } else {
            region = &go.AddComponent<TutorialRegion>();
        }
        region->_ID = r.id;
        region->_width = r.width;
        region->_timeScale = r.timeScale;
    }
    auto& manager = regionsGo.AddComponent<RangeRegionManager>();
    if (!level.tutorial) return;
    BuildHUD(*level.tutorial == "IntroTutorial");
    GameObject& tutorialGo = GameObject::Create("Tutorial");
    if (Tutorial* tutorial = AddTutorial(tutorialGo, *level.tutorial)) tutorial->_rangeRegionManager = &manager;
}

}  // namespace zorbin
