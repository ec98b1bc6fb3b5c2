/*
 * Builds a gauge for skating time and drives it from the boost's start and finish events. Build
 * assembles the slider under an inactive root, and activating that root lets Awake subscribe and
 * hide the gauge. The start event records the time and duration and enables Update, which drains
 * the slider and eases the group's alpha. After the finish event Update carries on until the
 * fade-out is done, then disables itself.
 */
#include "game/effects/SkateIndicator.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/art/ArtPalette.h"
#include "game/art/InterfaceAtlas.h"
#include "game/gameplay/SpeedUpPickupPlayerBoost.h"

namespace zorbin {

namespace {

GameObject& UIChild(GameObject& parent, const char* name) {
    GameObject& go = GameObject::Create(name);
    go.GetTransform().SetParent(&parent.GetTransform(), false);
    go.SetLayer(parent.Layer());
    RectTransform::Of(go);
    return go;
}

// A pill: the rounded sprite sliced with corners of about half the bar's height.
Image& Pill(GameObject& go, const Color& color) {
    auto& image = go.AddComponent<Image>();
    image.SetSprite(InterfaceAtlas::Get("RoundedRect"));
    image.SetType(Image::Type::Sliced);
    image.SetPixelsPerUnitMultiplier(8.0f);
    image.SetColor(color);
    image.SetRaycastTarget(false);
    return image;
}

}  // namespace

SkateIndicator& SkateIndicator::Build(GameObject& hud, GameObject& player) {
    GameObject& root = UIChild(hud, "SkateIndicator");
    root.SetActive(false);  // wired before it wakes
    RectTransform& rect = RectTransform::Of(root);
    rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    rect.SetAnchoredPosition({0.0f, -72.0f});  // just under the 70-high time bar
    rect.SetSizeDelta({180.0f, 10.0f});
    auto& group = root.AddComponent<CanvasGroup>();
    group.SetInteractable(false);
    group.SetBlocksRaycasts(false);

    GameObject& track = UIChild(root, "Track");
    RectTransform::Of(track).Stretch();
    Pill(track, Color(0.0f, 0.0f, 0.0f, 0.35f));
    auto& slider = track.AddComponent<Slider>();
    slider.SetInteractable(false);
    slider.SetTransition(Selectable::Transition::None);
    GameObject& fillArea = UIChild(track, "FillArea");
    // The inset of 2 on each side leaves the track visible as a border: of the 180 by 10 bar, 176
    // by 6 remain for the fill.
    RectTransform::Of(fillArea).Stretch({2.0f, 2.0f}, {-2.0f, -2.0f});
    GameObject& fill = UIChild(fillArea, "Fill");
    RectTransform& fillRect = RectTransform::Of(fill);
    fillRect.Stretch();
    Pill(fill, ArtPalette::kSkateDeck);
    slider.SetFillRect(&fillRect);
    slider.SetValueWithoutNotify(1.0f);

    auto& indicator = root.AddComponent<SkateIndicator>();
    // These handles must be set before root is activated, because Awake subscribes through the
    // boost and hides the objects in _mainObjects.
    indicator._speedUpPickupPlayerBoost = player.GetComponent<SpeedUpPickupPlayerBoost>();
    indicator._canvasGroup = &group;
    indicator._slider = &slider;
    // Root is not listed, since it carries this component and has to stay active while the gauge
    // is hidden.
    indicator._mainObjects = {Handle<GameObject>(&track)};
    root.SetActive(true);
    return indicator;
}

void SkateIndicator::Awake() {
    SetEnabled(false);
    SetMainObjectsActive(false);
    if (CanvasGroup* group = _canvasGroup.Get()) group->SetAlpha(0.0f);
    if (SpeedUpPickupPlayerBoost* boost = _speedUpPickupPlayerBoost.Get()) {
        _startSubscription = boost->SkatingDidStartEvent.Add(*this, [this] { OnSkatingDidStart(); });
        _finishSubscription = boost->SkatingDidFinishEvent.Add(*this, [this] { OnSkatingDidFinish(); });
    }
}


void SkateIndicator::SetMainObjectsActive(bool active) {
    for (auto& h : _mainObjects)
        if (GameObject* go = h.Get()) go->SetActive(active);
}

// Alpha is not reset, so a boost that starts during a fade-out brings the gauge back from its
// current opacity.
void SkateIndicator::OnSkatingDidStart() {
    _startTime = Time::TimeSinceLevelLoad();
    if (const SpeedUpPickupPlayerBoost* boost = _speedUpPickupPlayerBoost.Get()) _duration = boost->SkatingDuration();
    SetEnabled(true);
    _shown = true;
    SetMainObjectsActive(true);
}

// Update must stay enabled here, as it still has the fade-out to run.
void SkateIndicator::OnSkatingDidFinish() { _shown = false; }

void SkateIndicator::Update() {
    // A boost without duration is over as soon as it starts.
    const float elapsed = _duration > 0.0f ? (Time::TimeSinceLevelLoad() - _startTime) / _duration : 1.0f;
    // The bar drains from 1 to 0: 3 s into a 12 s boost, elapsed is 0.25 and the value 0.75. A
    // negative elapsed, with level time below _startTime, shows a full bar.
    if (Slider* slider = _slider.Get()) slider->SetValueWithoutNotify(elapsed < 0.0f ? 1.0f : 1.0f - std::min(elapsed, 1.0f));
    CanvasGroup* group = _canvasGroup.Get();
    if (!group) return;
    const float alpha = group->Alpha();
    // Covers a share of the remaining gap, so the fade slows as it nears its goal; at 8 per
    // second, a frame of 0.125 s or more gets there at once.
    group->SetAlpha(alpha + ((_shown ? 1.0f : 0.0f) - alpha) * std::clamp(Time::DeltaTime() * kFadeRate, 0.0f, 1.0f));
    // The easing may only approach 0, so a threshold decides when the gauge counts as hidden.
    // _shown is tested too, because a gauge just starting to fade in is also below it.
    if (group->Alpha() < kHiddenAlpha && !_shown) {
        SetEnabled(false);
        SetMainObjectsActive(false);
    }
}

}  // namespace zorbin
