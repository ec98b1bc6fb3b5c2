/*
 * Builds the achievements view in code and keeps its rows in line with the game service. Build
 * creates the rows once and leaves the view inactive; after that Refresh rewrites their texts and
 * colours in place, matching table rows to reported achievements by identifier. Refresh runs from
 * Awake, from Show and whenever the service reports a load, so an answer that comes late still
 * reaches an open view. Show and Hide are paired through _shown, and both record the frame number
 * so that one key press can't act twice.
 */
#include "game/ui/menus/AchievementsList.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/art/InterfaceAtlas.h"
#include "game/data/AchievementsManager.h"
#include "game/services/GameCenterManager.h"
#include "game/ui/menus/MenuBuilder.h"
#include "game/ui/menus/OrientationLayout.h"

namespace zorbin {

namespace {

using AM = AchievementsManager;

// The texts this screen shows, in one place until the string tables replace them.
namespace Texts {
constexpr const char* kTitle = "ACHIEVEMENTS";
constexpr const char* kClose = "Close";
constexpr const char* kDone = "Done";
constexpr const char* kNotYet = "Not yet";
}  // namespace Texts

// The constant is the key that AchievementID turns into the service's identifier, and the title is
// the fixed text of the row.
struct Entry {
    const char* constant;
    const char* title;
};
// The position in this table is the row number, shared with _marks and _states. A new entry needs
// kCount raised too: a longer table doesn't compile, and a shorter one would leave null pointers
// in its last entries.
constexpr Entry kEntries[AchievementsList::kCount] = {
    {AM::kFinishHalfOfWorld0AchievementID, "Finish half of world I"},
    {AM::kFinishTheWorld0AchievementID, "Finish world I"},
    {AM::kCollectAllCoinsInWorld0AchievementID, "All coins of world I"},
    {AM::kCollectAllCrystalsInWorld0AchievementID, "All crystals of world I"},
    {AM::kCompleteAllObjectivesInWorld0AchievementID, "Every objective of world I"},
    {AM::k3StarsEverywhereInWorld0AchievementID, "Gold everywhere in world I"},
    {AM::kFinishTheWorld1AchievementID, "Finish world II"},
    {AM::kCollectAllCoinsInWorld1AchievementID, "All coins of world II"},
    {AM::kCollectAllCrystalsInWorld1AchievementID, "All crystals of world II"},
    {AM::kCompleteAllObjectivesInWorld1AchievementID, "Every objective of world II"},
    {AM::k3StarsEverywhereInWorld1AchievementID, "Gold everywhere in world II"},
    {AM::kCompleteAllObjectivesSomewhereAchievementID, "Every objective of a level"},
    {AM::k3StarsSomewhereAchievementID, "A gold medal"},
};

constexpr float kRowHeight = 40.0f;

}  // namespace

// Builds everything under root and hands back the component. It doesn't set _eventSystem, so the
// caller has to; without it Show and Hide leave the focus alone.
AchievementsList& AchievementsList::Build(GameObject& root) {
    using MB = MenuBuilder;
    RectTransform::Of(root).Stretch();
    // Dims the menu and takes every touch meant for it.
    root.AddComponent<Image>().SetColor(Color(0.02f, 0.02f, 0.06f, 0.7f));
    auto& self = root.AddComponent<AchievementsList>();

    GameObject& panel = MB::Child(root, "Panel");
    MB::Panel(panel, Color(MB::kPanel.r, MB::kPanel.g, MB::kPanel.b, 1.0f));
    auto& layout = root.AddComponent<OrientationLayout>();
    // 13 rows of 40 make 520, so the panel is 690 high in one layout and 710 in the other. The
    // list's margins, 90 below and 80 above, take 170 of that, which leaves room for exactly the
    // 520 in the lower panel.
    const float listHeight = kRowHeight * kCount;
    layout.Add(RectTransform::Of(panel), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {760, listHeight + 170}},
               {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {680, listHeight + 190}});

    GameObject& title = MB::Child(panel, "Title");
    MB::Place(title, {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -16}, {600, 56});
    MB::Label(title, Texts::kTitle, 38, TextAnchor::MiddleCenter);

    GameObject& list = MB::Child(panel, "List");
    RectTransform::Of(list).Stretch({30, 90}, {-30, -80});
    for (int i = 0; i < kCount; ++i) {
        GameObject& row = MB::Child(list, "Row");
        RectTransform& r = RectTransform::Of(row);
        r.SetAnchors({0, 1}, {1, 1});
        r.SetPivot({0.5f, 1});
        r.SetSizeDelta({0, kRowHeight - 4});
        // Rows hang from the list's top edge, so lower rows have more negative offsets: row 0 is
        // at 0 and row 12 at -480. Each is 36 high, leaving a gap of 4.
        r.SetAnchoredPosition({0, -kRowHeight * static_cast<float>(i)});
        // Only even rows get a faint background, which makes stripes.
        if (i % 2 == 0) MB::Panel(row, Color(1, 1, 1, 0.05f)).SetRaycastTarget(false);
        GameObject& mark = MB::Child(row, "Mark");
        MB::Place(mark, {0, 0.5f}, {0, 0.5f}, {8, 0}, {28, 28});
        self._marks[static_cast<size_t>(i)] = Handle<Image>(&MB::Icon(mark, "Star", Color(1, 1, 1, 0.25f)));
        GameObject& name = MB::Child(row, "Name");
        RectTransform::Of(name).Stretch({48, 0}, {-150, 0});
        MB::Label(name, kEntries[i].title, 24, TextAnchor::MiddleLeft, MB::kSoftText);
        GameObject& state = MB::Child(row, "State");
        MB::Place(state, {1, 0.5f}, {1, 0.5f}, {-10, 0}, {140, kRowHeight});
        self._states[static_cast<size_t>(i)] = Handle<Text>(&MB::Label(state, Texts::kNotYet, 22, TextAnchor::MiddleRight));
    }

    Button& close = MB::PillButton(panel, "CloseButton", Texts::kClose, {220, 60}, MB::kSecondary, 28);
    MB::Place(close.GetGameObject(), {0.5f, 0}, {0.5f, 0}, {0, 18}, {220, 60});
    self._closeClick = close.onClick.Add(self, [&self] { self.Hide(); });
    self._closeButton = Handle<Button>(&close);
    root.SetActive(false);
    return self;
}

// Subscribes first and then fills the rows from what the service already holds, so a load that
// finished earlier isn't missed. Without a service the rows keep the texts given in Build.
void AchievementsList::Awake() {
    if (GameCenterManager* service = GameCenterManager::Instance()) {
        _loadedToken = service->AchievementsWereLoadedEvent.Add(*this,
            [this](const std::vector<Achievement>& achievements) { Refresh(achievements); });
        Refresh(service->LastLoadedAchievements());
    }
}

void AchievementsList::OnDestroy() {
    _loadedToken.Reset();
}

// Sets each row from the given list. A row that has no match counts as 0 percent, and if an
// identifier occurs twice the later entry wins. An empty identifier matches nothing.
void AchievementsList::Refresh(const std::vector<Achievement>& achievements) {
    for (int i = 0; i < kCount; ++i) {
        const std::string& id = AM::AchievementID(kEntries[i].constant);
        float percent = 0.0f;
        for (const Achievement& a : achievements)
            if (!id.empty() && a.Identifier() == id) percent = a.PercentComplete();
        const bool done = percent >= 100.0f;
        // Rounding down keeps an unfinished achievement from reading 100%: 99.9 shows "99%", and
        // 0.4 shows "0%" rather than "Not yet".
        std::string text = done ? Texts::kDone
                                : percent > 0.0f ? std::to_string(static_cast<int>(std::floor(percent))) + "%"
                                                 : Texts::kNotYet;
        if (Text* t = _states[static_cast<size_t>(i)].Get()) {
            t->SetText(std::move(text));
            t->SetColor(done ? MenuBuilder::kFocus : MenuBuilder::kSoftText);
        }
        if (Image* mark = _marks[static_cast<size_t>(i)].Get())
            mark->SetColor(done ? MenuBuilder::kFocus : Color(1, 1, 1, 0.25f));
    }
}

// A second call while shown does nothing; otherwise it would store the close button as the focus
// to return to.
void AchievementsList::Show() {
    if (_shown) return;
    _shown = true;
    _shownFrame = Time::FrameCount();
    GetGameObject().SetActive(true);
    if (GameCenterManager* service = GameCenterManager::Instance()) {
        // Asks for fresh data but fills the rows at once from the last load; a later answer
        // arrives through the event subscribed in Awake.
        service->LoadAchievements();
        Refresh(service->LastLoadedAchievements());
    }
    if (EventSystem* events = _eventSystem.Get()) {
        _returnFocus = Handle<GameObject>(events->CurrentSelectedGameObject());
        if (Button* close = _closeButton.Get()) events->SetSelectedGameObject(&close->GetGameObject());
    }
}

// The frame comparison covers the case where this Update runs before the menu's: _shown is already
// false by then, yet the same key press is still down for the menu.
bool AchievementsList::HoldsBackKey() const { return _shown || _hiddenFrame == Time::FrameCount(); }

void AchievementsList::Hide() {
    if (!_shown) return;
    _shown = false;
    _hiddenFrame = Time::FrameCount();
    // Focus goes back before the object is switched off, so the selection isn't left on a button
    // that has just become inactive.
    if (EventSystem* events = _eventSystem.Get()) events->SetSelectedGameObject(_returnFocus.Get());
    GetGameObject().SetActive(false);
}

void AchievementsList::Update() {
    // The key press that opened the view must not close it again.
    if (_shown && Time::FrameCount() != _shownFrame && Input::GetButtonDown("Cancel")) Hide();
}

}  // namespace zorbin
