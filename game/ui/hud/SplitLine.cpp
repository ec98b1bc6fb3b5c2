/*
 * Shows how far an attempt is ahead of or behind the best run at each split. Update looks for a
 * ghost that is following, subscribes to its splits and warms up the text; from then on each event
 * goes through OnSplit, which builds the line, to Show, which displays it and starts _left. Update
 * counts _left down in unscaled time and hides the line when it runs out.
 */
#include "game/localization/LocalizationManager.h"
#include "game/ui/hud/SplitLine.h"

#include "engine/core/FindObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/art/ArtPalette.h"
#include "game/data/GameDataManager.h"
#include "game/gameplay/GameplayManager.h"
#include "game/gameplay/GhostRunner.h"
#include "game/gameplay/MainGameSetup.h"

namespace zorbin {

namespace {
constexpr Color kAhead{0.30f, 0.90f, 0.40f, 1.0f};
}  // namespace

// Empty when there is no next medal time, given as zero or less. For a time of 41.5 and a next
// medal at 40.0 the difference passed on is 1.5.
std::string SplitLine::NextMedalText(float time, float nextMedalTime, bool gold) {
    if (nextMedalTime <= 0.0f) return {};
    return LocalizationManager::LocalizedString(gold ? "SplitMedalGold" : "SplitMedalSilver") + " " +
           GhostRunner::DifferenceText(time - nextMedalTime);
}

void SplitLine::Update() {
    // Searches every frame until a following ghost is found, and again if the held one is
    // destroyed.
    if (!_ghost.Get()) {
        if (GhostRunner* ghost = FindObjectOfType<GhostRunner>(); ghost && ghost->Following()) {
            _ghost = Handle<GhostRunner>(ghost);
            _split = ghost->SplitEvent.Add(*this, [this](int index, float time, float best) { OnSplit(index, time, best); });
            PrepareText();
        }
    }
    if (_left <= 0.0f) return;
    _left -= Time::UnscaledDeltaTime();
    if (_left <= 0.0f)
        if (Text* t = _text.Get()) t->GetGameObject().SetActive(false);
}

// Lays the hidden line out once with every character a split shows, and more of them than any
// split has, so that showing the first split mid-run allocates nothing: the glyphs are then in
// the font's cache and the layout's buffers have their size.
void SplitLine::PrepareText() {
    Text* t = _text.Get();
    if (!t) return;
    GameObject& go = t->GetGameObject();
    if (const auto* rect = go.GetComponent<RectTransform>()) rect->UIComponents();
    const Canvas* canvas = Canvas::RootOf(go);
    const std::string shown = t->GetText();
    // Sample text only: the widget's own text is put back after the layout.
    t->SetText("+-0123456789.   " + LocalizationManager::LocalizedString("SplitMedalGold") + " " +
               LocalizationManager::LocalizedString("SplitMedalSilver") + " +00.00");
    t->Layout(canvas ? canvas->ScaleFactor() : 1.0f);
    t->SetText(shown);
    // Show assigns into this string, so lines of up to 64 characters fit without growing it.
    _shown.reserve(64);
}

// A negative index marks the split that also gets the medal part. The level comes from the custom
// level if one is set, otherwise from the data manager, which needs the gameplay manager for the
// numbers; with neither, the line holds the difference alone. The label is gold when the next time
// equals the gold time, otherwise silver.
void SplitLine::OnSplit(int index, float time, float best) {
    std::string line = GhostRunner::DifferenceText(time - best);
    if (index < 0) {
        const GameplayManager* gm = FindObjectOfType<GameplayManager>();
        const auto& custom = MainGameSetup::CustomLevel();
        GameDataManager* data = GameDataManager::Instance();
        const LevelStaticData* level = custom ? &*custom : (gm && data ? &data->LevelStaticData(gm->WorldNum(), gm->LevelNum()) : nullptr);
        if (level) {
            const float next = level->NextMedalTimeForTime(time);
            const std::string medal = NextMedalText(time, next, next == level->TimeForGoldMedal());
            if (!medal.empty()) line += "   " + medal;
        }
    }
    // A tie counts as ahead: against a best of 41.5, a time of 41.5 gets the ahead colour and 41.6
    // the red.
    Show(line, time <= best);
}

// A split arriving while another is shown replaces it and restarts the full display time.
void SplitLine::Show(const std::string& line, bool ahead) {
    _shown = line;
    _left = kShowSeconds;
    if (Text* t = _text.Get()) {
        t->SetText(line);
        t->SetColor(ahead ? kAhead : ArtPalette::kRed);
        t->GetGameObject().SetActive(true);
    }
}

}  // namespace zorbin
