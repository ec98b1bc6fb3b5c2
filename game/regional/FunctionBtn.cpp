/*
 * Builds the row of regional buttons, picks the visible ones by store channel and packs them from
 * the left. Build creates all three and keeps handles to them; Start connects their clicks, hides
 * them, shows those the channel calls for and lets Arrange place them. Clicks go to the AdManager
 * bridge, except that outside Android the privacy button opens the game's own screen.
 */
#include "game/regional/FunctionBtn.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/regional/AdManager.h"
#include "game/regional/PrivacyContorller.h"
#include "game/regional/RegionalWidgets.h"

namespace zorbin {

namespace {
constexpr Color kButtonColor{0.10f, 0.10f, 0.16f, 0.72f};

// Anchor and pivot both lie on the left edge at middle height, so Arrange can place a button by x
// alone.
Button& RowButton(GameObject& row, const char* name, const char* label) {
    GameObject& go = RegionalWidgets::Button(row, name, label, FunctionBtn::kButtonSize, kButtonColor, 22);
    RectTransform& rt = RectTransform::Of(go);
    rt.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    rt.SetPivot({0.0f, 0.5f});
    return *go.GetComponent<Button>();
}
}  // namespace

FunctionBtn& FunctionBtn::Build(GameObject& parent) {
    GameObject& row = RegionalWidgets::Element(parent, "FunctionBtn");
    RectTransform& rt = RectTransform::Of(row);
    rt.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rt.SetPivot({0.0f, 0.0f});
    // Room for one button for now; Arrange sets the final width.
    rt.SetSizeDelta({kButtonSize.x, kButtonSize.y});
    rt.SetAnchoredPosition({24.0f, 24.0f});
    auto& self = row.AddComponent<FunctionBtn>();
    // The handles must be filled before Start runs, since it skips empty ones and would leave
    // those buttons unconnected.
    self.privacyBtn = Handle<Button>(&RowButton(row, "PrivacyBtn", kPrivacyLabel));
    self.moreGameBtn = Handle<Button>(&RowButton(row, "MoreGameBtn", kMoreGameLabel));
    self.zhuXiaoBtn = Handle<Button>(&RowButton(row, "ZhuXiaoBtn", kZhuXiaoLabel));
    return self;
}

void FunctionBtn::Start() {
    if (Button* b = privacyBtn.Get()) _privacyClick = b->onClick.Add(*this, [this] { OpenPrivacy(); });
    if (Button* b = moreGameBtn.Get()) _moreGameClick = b->onClick.Add(*this, [] { AdManager::instance()->ShowMoreGame(); });
    if (Button* b = zhuXiaoBtn.Get()) _zhuXiaoClick = b->onClick.Add(*this, [] { AdManager::instance()->ShowZhuXiao(); });

    // All three are hidden first, so that Arrange counts just the ones shown for this channel.
    Button* buttons[] = {privacyBtn.Get(), moreGameBtn.Get(), zhuXiaoBtn.Get()};
    for (Button* b : buttons)
        if (b) b->GetGameObject().SetActive(false);
    // Read once: a channel reported later shows when the row is made again.
    const AdManager::PlatformName channel = AdManager::instance()->platformName;
    auto show = [](Button* b) {
        if (b) b->GetGameObject().SetActive(true);
    };
    show(privacyBtn.Get());
    if (channel == AdManager::PlatformName::OppoNative) show(moreGameBtn.Get());
    if (channel == AdManager::PlatformName::HuaweiNative) show(zhuXiaoBtn.Get());
    // Has to come after the show calls, because Arrange passes over inactive buttons.
    Arrange();
}

void FunctionBtn::OpenPrivacy() {
    AdManager* bridge = AdManager::instance();
    if (bridge->platform == AdManager::Platform::Android) {
        bridge->ShowPrivacy();
        return;
    }
    // A game started past the consent scene (a level from the command line) has no template
    // handed over; the screen is the same one.
    std::string name = bridge->privacyPrefab;
    if (name.empty()) name = PrivacyContorller::kPrefabName;
    // Only the default template is registered here, and only if it is not found; another name
    // handed over is used as it is.
    if (name == PrivacyContorller::kPrefabName && !Prefab::Find(name)) PrivacyContorller::RegisterPrefab();
    // The result may be null, so both steps below test it.
    GameObject* screen = Instantiate(name, &GetTransform());
    // Opened inside the row, it would otherwise draw in the row's place, under whatever the
    // menu adds after the row.
    if (auto* canvas = screen ? screen->GetComponent<Canvas>() : nullptr) canvas->SetOverrideSorting(true);
    if (auto* privacy = screen ? screen->GetComponent<PrivacyContorller>() : nullptr) privacy->ShowInit(true);
}

// Places the active buttons in a fixed order and fits the row to them. With two, they sit at x 0
// and 190 (176 + 14) and the row is 366 wide; with none the width is 0.
void FunctionBtn::Arrange() {
    float x = 0.0f;
    int shown = 0;
    for (Button* b : {privacyBtn.Get(), moreGameBtn.Get(), zhuXiaoBtn.Get()}) {
        if (!b || !b->GetGameObject().ActiveSelf()) continue;
        // The gap goes before each button but the first, so none is left over at the right end.
        if (shown++ > 0) x += kSpacing;
        RectTransform::Of(b->GetGameObject()).SetAnchoredPosition({x, 0.0f});
        x += kButtonSize.x;
    }
    RectTransform::Of(GetGameObject()).SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, x);
}

}  // namespace zorbin
