/*
 * Assembles four menu screens in code. Each Build function prepares the root with Screen, adds the
 * screen's manager, lays out the contents and stores handles to the buttons or hint objects in the
 * manager's fields. Labels start empty and carry a key for a localisation component. The handles
 * have to be in place before the help and hint managers start, because their Start methods use
 * them to subscribe and to pick the hint.
 */
#include "game/ui/menus/InfoScreenPrefabs.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/art/ArtPalette.h"
#include "game/localization/LocalizedColorUIText.h"
#include "game/localization/LocalizedUIText.h"
#include "game/ui/menus/CreditsController.h"
#include "game/ui/menus/CreditsID.h"
#include "game/ui/menus/CreditsMenuManager.h"
#include "game/ui/menus/CreditsText.h"
#include "game/ui/menus/HelpMenuManager.h"
#include "game/ui/menus/HintMenuManager.h"
#include "game/ui/menus/MenuBuilder.h"
#include "game/ui/menus/RateOnTheAppStoreMenuManager.h"

namespace zorbin {

namespace {

using B = MenuBuilder;
using P = InfoScreenPrefabs;

constexpr Color kBackgroundColor{0.05f, 0.06f, 0.11f, 1.0f};
constexpr Color kCardColor{0.10f, 0.11f, 0.19f, 1.0f};
constexpr Color kPaperColor{0.93f, 0.91f, 0.86f, 1.0f};
constexpr Color kButtonColor{0.26f, 0.29f, 0.45f, 1.0f};
constexpr Color kAccentColor{0.83f, 0.60f, 0.07f, 1.0f};
constexpr Color kSoftText{0.80f, 0.83f, 0.93f, 1.0f};
constexpr Color kFocusColor{1.0f, 0.76f, 0.22f, 1.0f};

// The reference area is a 720 by 720 square, and the sizes and positions in the Build functions
// are chosen for it.
void Screen(GameObject& root) {
    auto& canvas = root.AddComponent<Canvas>();
    canvas.SetReferenceResolution({P::kReferenceSize, P::kReferenceSize});
    canvas.SetScreenMatchMode(Canvas::ScreenMatchMode::Expand);
    RectTransform::Of(root).Stretch();
    GameObject& background = B::Child(root, "Background");
    RectTransform::Of(background).Stretch();
    background.AddComponent<Image>().SetColor(kBackgroundColor);
}

// The pivot is the top centre, so pos.y places the label's top edge relative to the anchor, and
// stacked labels can be laid out by subtracting heights.
Text& KeyLabel(GameObject& parent, const char* name, const char* key, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
               int fontSize, TextAnchor alignment, Color color = Color(1, 1, 1, 1), bool colorMarkup = false) {
    GameObject& go = B::Child(parent, name);
    B::Place(go, anchor, {0.5f, 1.0f}, pos, size);
    Text& text = B::Line(go, "", fontSize, alignment, color);
    text.SetHorizontalOverflow(Text::HorizontalWrapMode::Wrap);
    // Texts with colour tags need rich text switched on as well as the colour-aware localisation
    // component; other labels get the plain one.
    if (colorMarkup) {
        text.SetSupportRichText(true);
        go.AddComponent<LocalizedColorUIText>(key);
    } else {
        go.AddComponent<LocalizedUIText>(key);
    }
    return text;
}

Button& TextButton(GameObject& parent, const char* name, glm::vec2 anchor, glm::vec2 pos, float width, const char* key,
                   Color color) {
    GameObject& go = B::Child(parent, name);
    B::Place(go, anchor, {0.5f, 0.5f}, pos, {width, 56.0f});
    B::Panel(go, Color(1, 1, 1, 1));
    Button& button = B::TintedButton(go, color);
    button.SetTargetGraphic(go.GetComponent<Image>());
    ColorBlock colors = button.Colors();
    // The selected colour mixes 60% of the button's own colour with 40% of the focus colour, so
    // focus shows on buttons of either colour. For kButtonColor, red becomes 0.26 * 0.6 + 1.0 *
    // 0.4 = 0.556.
    colors.selectedColor = Color(color.r * 0.6f + kFocusColor.r * 0.4f, color.g * 0.6f + kFocusColor.g * 0.4f,
                                 color.b * 0.6f + kFocusColor.b * 0.4f, 1.0f);
    button.SetColors(colors);
    GameObject& labelGo = B::Child(go, "Label");
    RectTransform::Of(labelGo).Stretch();
    B::Line(labelGo, "", 24, TextAnchor::MiddleCenter);
    labelGo.AddComponent<LocalizedUIText>(key);
    return button;
}

// Centred on the root; callers that need room for a button below shift the returned card
// afterwards.
GameObject& Card(GameObject& root, glm::vec2 size, Color color = kCardColor) {
    GameObject& card = B::Child(root, "Card");
    B::Place(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, size);
    B::Panel(card, color);
    return card;
}

// One hint: an icon, its title and its text, inactive until the manager picks it.
GameObject& Hint(GameObject& card, const char* name, const char* icon, const char* titleKey, const char* textKey) {
    GameObject& hint = B::Child(card, name);
    // The hint covers the whole card, so its parts are measured from the card's top edge. Both
    // hints occupy the same area, which is why no more than one should be active.
    RectTransform::Of(hint).Stretch();
    GameObject& iconGo = B::Child(hint, "Icon");
    B::Place(iconGo, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -30.0f}, {110.0f, 110.0f});
    B::Icon(iconGo, icon, kAccentColor);
    KeyLabel(hint, "Title", titleKey, {0.5f, 1.0f}, {0.0f, -150.0f}, {580.0f, 50.0f}, 36, TextAnchor::MiddleCenter);
    KeyLabel(hint, "Text", textKey, {0.5f, 1.0f}, {0.0f, -214.0f}, {580.0f, 130.0f}, 24, TextAnchor::UpperCenter, kSoftText,
             true);
    hint.SetActive(false);
    return hint;
}

}  // namespace

void InfoScreenPrefabs::BuildCredits(GameObject& root) {
    Screen(root);
    auto& manager = root.AddComponent<CreditsMenuManager>();
    // The headings are black in the credits' own markup, so the text sits on paper.
    GameObject& card = Card(root, {640.0f, 560.0f}, kPaperColor);
    RectTransform::Of(card).SetAnchoredPosition({0.0f, 30.0f});
    GameObject& view = B::Child(card, "Scroll");
    // Insets of 24 at the sides and 20 at top and bottom leave a 592 by 520 window on the 640 by
    // 560 card.
    RectTransform::Of(view).Stretch({24.0f, 20.0f}, {-24.0f, -20.0f});
    view.AddComponent<Image>().SetColor(Color(0.0f, 0.0f, 0.0f, 0.0f));  // takes the touches
    view.AddComponent<RectMask2D>();
    auto& scroll = view.AddComponent<ScrollRect>();
    scroll.horizontal = false;
    scroll.scrollSensitivity = 48.0f;
    GameObject& content = B::Child(view, "Content");
    RectTransform& rt = RectTransform::Of(content);
    // The content spans the view's width and hangs from its top edge. With the top pivot, the
    // height set by the fitter extends downwards, so the credits begin at their first line.
    rt.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rt.SetPivot({0.5f, 1.0f});
    rt.SetSizeDelta({0.0f, 0.0f});
    Text& text = B::Line(content, "", 26, TextAnchor::UpperCenter, Color(0.28f, 0.30f, 0.40f, 1.0f));
    text.SetHorizontalOverflow(Text::HorizontalWrapMode::Wrap);
    text.SetSupportRichText(true);
    // The width is fixed by the anchors and the text wraps within it, so just the height has to
    // follow the text. This height is what the scroll view can move through.
    content.AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    content.AddComponent<CreditsText>()._text = Handle<Text>(&text);
    scroll.SetContent(&rt);
    view.AddComponent<CreditsController>();
    GameObject& id = B::Child(root, "SupportID");
    // Fits between button and card: the line takes 80 to 104 above the bottom edge, the back
    // button ends at 44 + 28 = 72, and the card begins at 360 + 30 - 280 = 110.
    B::Place(id, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 80.0f}, {640.0f, 24.0f});
    B::Line(id, "", 16, TextAnchor::MiddleCenter, Color(0.58f, 0.62f, 0.76f, 1.0f));
    id.AddComponent<CreditsID>();
    manager._backButton =
        Handle<Button>(&TextButton(root, "BackButton", {0.5f, 0.0f}, {0.0f, 44.0f}, 260.0f, "ButtonBack", kButtonColor));
}

void InfoScreenPrefabs::BuildHelp(GameObject& root) {
    Screen(root);
    auto& manager = root.AddComponent<HelpMenuManager>();
    GameObject& card = Card(root, {680.0f, 580.0f});
    // Raised by 30 to clear the back button: the card's lower edge is then 360 + 30 - 290 = 100
    // above the bottom, and the button's top is at 72.
    RectTransform::Of(card).SetAnchoredPosition({0.0f, 30.0f});
    KeyLabel(card, "Title", "HelpTitle", {0.5f, 1.0f}, {0.0f, -18.0f}, {620.0f, 56.0f}, 40, TextAnchor::MiddleCenter);
    // Each entry serves as both object name and localisation key. The heights below pair with it
    // by index, so a new paragraph needs an entry in both arrays.
    static constexpr const char* kParagraphs[] = {"HelpRun", "HelpJump", "HelpSwitch", "HelpColors", "HelpObjectives", "HelpBoost"};
    static constexpr float kHeights[] = {44.0f, 72.0f, 44.0f, 72.0f, 100.0f, 72.0f};
    // The title ends at -18 - 56 = -74, which leaves a gap of 12. Each paragraph then moves y down
    // by its height plus 6; the last one ends at -520 on the 580-high card.
    float y = -86.0f;
    for (size_t i = 0; i < std::size(kParagraphs); ++i) {
        KeyLabel(card, kParagraphs[i], kParagraphs[i], {0.5f, 1.0f}, {0.0f, y}, {620.0f, kHeights[i]}, 22,
                 TextAnchor::UpperLeft, kSoftText);
        y -= kHeights[i] + 6.0f;
    }
    manager._backButton =
        Handle<Button>(&TextButton(root, "BackButton", {0.5f, 0.0f}, {0.0f, 44.0f}, 260.0f, "ButtonBack", kButtonColor));
}

void InfoScreenPrefabs::BuildHint(GameObject& root) {
    Screen(root);
    auto& manager = root.AddComponent<HintMenuManager>();
    GameObject& card = Card(root, {660.0f, 420.0f});
    manager._speedUpPickupsHint = Handle<GameObject>(
        &Hint(card, "SpeedUpPickupsHint", "Star", "HintSpeedUpPickupsTitle", "HintSpeedUpPickupsText"));
    manager._lateSolorSwitchHint = Handle<GameObject>(
        &Hint(card, "LateColorSwitchHint", "NoSwitch", "HintLateColorSwitchTitle", "HintLateColorSwitchText"));
    // This button is a child of the card, not of the root, so its 50 is measured from the card's
    // lower edge.
    manager._okButton =
        Handle<Button>(&TextButton(card, "OkButton", {0.5f, 0.0f}, {0.0f, 50.0f}, 240.0f, "ButtonOK", kButtonColor));
}

void InfoScreenPrefabs::BuildRateRequest(GameObject& root) {
    Screen(root);
    auto& manager = root.AddComponent<RateOnTheAppStoreMenuManager>();
    GameObject& card = Card(root, {660.0f, 390.0f});
    GameObject& iconGo = B::Child(card, "Icon");
    B::Place(iconGo, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -24.0f}, {80.0f, 80.0f});
    B::Icon(iconGo, "Star", kAccentColor);
    KeyLabel(card, "Title", "RateTitle", {0.5f, 1.0f}, {0.0f, -112.0f}, {600.0f, 50.0f}, 36, TextAnchor::MiddleCenter);
    KeyLabel(card, "Text", "RateText", {0.5f, 1.0f}, {0.0f, -172.0f}, {600.0f, 100.0f}, 24, TextAnchor::UpperCenter, kSoftText);
    // Three buttons of 190 placed 210 apart leave gaps of 20 and span -305 to 305, inside the
    // 660-wide card.
    manager._rateButton =
        Handle<Button>(&TextButton(card, "RateButton", {0.5f, 0.0f}, {-210.0f, 56.0f}, 190.0f, "RateNow", kAccentColor));
    manager._askLaterButton =
        Handle<Button>(&TextButton(card, "AskLaterButton", {0.5f, 0.0f}, {0.0f, 56.0f}, 190.0f, "RateAskLater", kButtonColor));
    manager._noThanksButton =
        Handle<Button>(&TextButton(card, "NoThanksButton", {0.5f, 0.0f}, {210.0f, 56.0f}, 190.0f, "RateNoThanks", kButtonColor));
}

}  // namespace zorbin
