/*
 * Builds the policy screen under a given root: canvas, backdrop, card, header, scrolling text
 * column with its bar, loading hint and three buttons. The paragraphs are created empty, because
 * the PrivacyContorller added at the end fills them and drives the screen. The object names are
 * the link between the two: the controller looks up the buttons, content and hint by name, so a
 * rename must be made on both sides. The content's canvas group is shared too, as the controller
 * sets its alpha and the scroll bar copies it.
 */
#include "game/regional/PrivacyScreenBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/localization/LocalizationManager.h"
#include "game/regional/CoverRootCanvas.h"
#include "game/regional/PrivacyContorller.h"
#include "game/regional/RegionalWidgets.h"
#include "game/regional/ScrollThumb.h"

namespace zorbin {

namespace {

using W = RegionalWidgets;

const char* Tr(const char* key) { return LocalizationManager::LocalizedString(key).c_str(); }

// Card layout in canvas units (the reference screen is 1280 x 720).
constexpr float kCardWidth = 1180.0f;
// Left free above and below the card: at a canvas height of 720 the card is 720 - 36 = 684 tall.
constexpr float kCardMargin = 18.0f;
// The header ends above this: the title covers 20 to 70 from the top and the subtitle 70 to 98,
// leaving a gap of 10.
constexpr float kTextTop = 108.0f;     // title and subtitle above the column
constexpr float kTextBottom = 104.0f;  // the buttons below it
constexpr float kTextLeft = 36.0f;
constexpr float kTextRight = 56.0f;    // leaves room for the scroll bar
constexpr glm::vec2 kButtonSize{240.0f, 64.0f};
// Height of the buttons' centres above the card's bottom edge. At 64 tall they cover 22 to 86,
// clear of the text that starts at 104.
constexpr float kButtonY = 54.0f;

// A line of the card's header, anchored to its top edge.
void HeaderLine(GameObject& card, const char* name, const char* text, float top, float height, int size, Color color) {
    GameObject& go = W::Element(card, name);
    RectTransform& rt = RectTransform::Of(go);
    rt.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rt.SetPivot({0.5f, 1.0f});
    // The anchors span the card's width, so the negative delta is an inset: 1180 - 72 = 1108 wide,
    // 36 in from each side.
    rt.SetSizeDelta({-2.0f * kTextLeft, height});
    rt.SetAnchoredPosition({0.0f, -top});
    W::Label(go, text, size, color, TextAnchor::MiddleCenter);
}

void PlaceButton(GameObject& button, float x) {
    RectTransform& rt = RectTransform::Of(button);
    rt.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    rt.SetAnchoredPosition({x, kButtonY});
}

// Needs a button made by RegionalWidgets::Button, which adds the canvas group that is used here
// without a check.
void Hide(GameObject& button) {
    auto* group = button.GetComponent<CanvasGroup>();
    group->SetAlpha(0.0f);
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
}

// The policy column: paragraphs as tall as their text, stacked, inside a masked view.
ScrollRect& TextColumn(GameObject& card) {
    GameObject& view = W::Element(card, "PrivacyScroll");
    RectTransform::Of(view).Stretch({kTextLeft, kTextBottom}, {-kTextRight, -kTextTop});
    // The inset is the view's hit area: drags and the wheel anywhere over the text reach it.
    W::Panel(view, W::kInset, 14.0f);
    // Clips the paragraphs to the view, since the content grows taller than it.
    view.AddComponent<RectMask2D>();
    auto& scroll = view.AddComponent<ScrollRect>();
    scroll.horizontal = false;
    scroll.scrollSensitivity = PrivacyScreenBuilder::kWheelStep;

    GameObject& content = W::Element(view, "PrivacyContent");
    RectTransform& rt = RectTransform::Of(content);
    rt.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    // With the pivot on the top edge, the height the fitter sets extends downwards and the first
    // paragraph stays at the top.
    rt.SetPivot({0.5f, 1.0f});
    rt.SetSizeDelta({0.0f, 0.0f});
    // The controller keeps this group at alpha 0 until the text is laid out; ScrollThumb reads the
    // same alpha for the bar.
    content.AddComponent<CanvasGroup>();
    auto& layout = content.AddComponent<VerticalLayoutGroup>();
    layout.padding = {24.0f, 24.0f, 20.0f, 24.0f};
    layout.spacing = 16.0f;
    // The layout sets the width first, as wrapping depends on it, and then gives each paragraph
    // the height its wrapped text needs. Forced height expansion is off so that spare room is not
    // shared out between them.
    layout.childControlWidth = true;
    layout.childControlHeight = true;
    layout.childForceExpandWidth = true;
    layout.childForceExpandHeight = false;
    auto& fitter = content.AddComponent<ContentSizeFitter>();
    fitter.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    // The creation order matters: the controller assigns its texts by child index, not by these
    // names.
    for (int i = 0; i < PrivacyContorller::kParagraphs; ++i) {
        GameObject& p = W::Element(content, ("Paragraph" + std::to_string(i + 1)).c_str());
        Text& t = W::Label(p, "", PrivacyScreenBuilder::kParagraphFontSize, W::kBodyText, TextAnchor::UpperLeft);
        t.SetLineSpacing(1.25f);
        // The layout gives each paragraph its full height; never drop a line meanwhile.
        t.SetVerticalOverflow(Text::VerticalWrapMode::Overflow);
    }
    scroll.SetContent(&rt);
    return scroll;
}

void ScrollBar(GameObject& card, ScrollRect& scroll) {
    GameObject& track = W::Element(card, "PrivacyScrollBar");
    RectTransform& rt = RectTransform::Of(track);
    rt.SetAnchors({1.0f, 0.0f}, {1.0f, 1.0f});
    rt.SetPivot({0.5f, 0.5f});
    // As tall as the text view: 684 - 212 = 472 on a card 684 tall.
    rt.SetSizeDelta({8.0f, -(kTextTop + kTextBottom)});
    // The bar's centre is 42 from the card's right edge, so its 8 units cover 38 to 46, beside a
    // view that ends at 56. The top and bottom insets differ, which moves the centre by (104 -
    // 108) / 2 = -2.
    rt.SetAnchoredPosition({-kTextRight + 14.0f, (kTextBottom - kTextTop) * 0.5f});
    W::Panel(track, W::kInset, 4.0f).SetRaycastTarget(false);
    // ScrollThumb looks for this group on its own object and hides the bar through it, so both
    // belong on the track.
    track.AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
    // A child of the track, because ScrollThumb places it with anchors that are fractions of the
    // track's height.
    GameObject& thumb = W::Element(track, "Thumb");
    W::Panel(thumb, W::kQuiet, 4.0f).SetRaycastTarget(false);
    auto& bar = track.AddComponent<ScrollThumb>();
    bar._scroll = Handle<ScrollRect>(&scroll);
    bar._thumb = Handle<RectTransform>(&RectTransform::Of(thumb));
}

}  // namespace

void PrivacyScreenBuilder::Build(GameObject& root) {
    auto& canvas = root.AddComponent<Canvas>();
    canvas.SetReferenceResolution({1280.0f, 720.0f});
    // The whole reference area stays on screen on any aspect: wide phones get more margin.
    canvas.SetScreenMatchMode(Canvas::ScreenMatchMode::Expand);
    canvas.SetSortingOrder(100);
    RectTransform::Of(root).Stretch();
    root.AddComponent<CoverRootCanvas>();

    // The backdrop takes every touch, so nothing behind the screen reacts while it shows.
    GameObject& back = W::Element(root, "PrivacyBackground");
    RectTransform::Of(back).Stretch();
    back.AddComponent<Image>().SetColor(Color(0.05f, 0.06f, 0.10f, 0.94f));

    GameObject& card = W::Element(root, "PrivacyCard");
    RectTransform& cardRect = RectTransform::Of(card);
    cardRect.SetAnchors({0.5f, 0.0f}, {0.5f, 1.0f});
    cardRect.SetSizeDelta({kCardWidth, -2.0f * kCardMargin});
    W::Panel(card, W::kCard, 28.0f).SetRaycastTarget(false);

    HeaderLine(card, "PrivacyTitle", Tr(kTitle), 20.0f, 50.0f, 34, W::kInk);
    HeaderLine(card, "PrivacySubtitle", Tr(kSubtitle), 70.0f, 28.0f, 18, W::kMutedText);

    ScrollRect& scroll = TextColumn(card);
    ScrollBar(card, scroll);

    // Fills the same rectangle as the text view, so the hint stands where the text will appear.
    GameObject& tips = W::Element(card, "PrivacyLoadTips");
    RectTransform::Of(tips).Stretch({kTextLeft, kTextBottom}, {-kTextRight, -kTextTop});
    W::Label(tips, Tr(kLoadTips), 28, W::kMutedText, TextAnchor::MiddleCenter);

    PlaceButton(W::Button(card, "PrivacyNoBtn", Tr(kRefuseLabel), kButtonSize, W::kQuiet, 28), -150.0f);
    PlaceButton(W::Button(card, "PrivacyYesBtn", Tr(kAcceptLabel), kButtonSize, W::kAccent, 28), 150.0f);
    GameObject& close = W::Button(card, "PrivacyContinueBtn", Tr(kCloseLabel), kButtonSize, W::kAccent, 28);
    PlaceButton(close, 0.0f);
    // Shares the space of the other two buttons, so it starts hidden and inert until ShowInit asks
    // for the read-only mode.
    Hide(close);

    // Added last, so that the whole hierarchy exists by the time Awake searches it.
    root.AddComponent<PrivacyContorller>();
}

}  // namespace zorbin
