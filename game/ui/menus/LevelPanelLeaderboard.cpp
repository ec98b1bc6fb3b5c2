/*
 * Loads a short score list and shows it for friends or for everyone. LoadLeaderboardData remembers
 * the identifier and asks _scoresSource; HandleLeaderboardAnswer turns both lists into text, so a
 * change of scope needs no new load. The scope buttons only write the shared setting, and its
 * change event leads back to RefreshLeaderboardTexts. The animator is switched on by a load and
 * off again by an error or at the end of the show animation.
 */
#include "game/ui/menus/LevelPanelLeaderboard.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/Check.h"
#include "game/data/LocalSettings.h"

namespace zorbin {

namespace {
constexpr float kInactiveScopeAlpha = 0.3f;

// Only the alpha changes; red, green and blue come from the normal colour. The pressed and
// selected colours stay as they were.
void SetScopeLook(Button* button, bool current) {
    if (!button) return;
    ColorBlock colors = button->Colors();
    Color c = colors.normalColor;
    c.a = current ? 1.0f : kInactiveScopeAlpha;
    colors.normalColor = c;
    colors.highlightedColor = c;
    colors.disabledColor = c;
    button->SetColors(colors);
}
}  // namespace

void LevelPanelLeaderboard::Awake() {
    Check::Null(_canvasGroup);
    Check::Null(_leaderboardNamesText);
    Check::Null(_leaderboardTimesText);
    Check::Null(_friendsButton);
    Check::Null(_everyoneButton);
    Check::Null(_animator);
    RegisterMessage("ShowAnimationDidFinish", [this](const std::string&) { ShowAnimationDidFinish(); });
    // A source assigned before Awake is kept.
    if (!_scoresSource) _scoresSource = RequestScores;
}

void LevelPanelLeaderboard::Start() {
    if (Text* t = _leaderboardNamesText.Get()) t->SetText("");
    if (Text* t = _leaderboardTimesText.Get()) t->SetText("");
    RefreshLeaderboardTexts();
    // Excerpts on other panels write the same setting, so this one follows their buttons as well
    // as its own.
    _scopeSubscription = LocalSettings::LevelSelelectionLeaderboardScopeHasChangedEvent().Add(*this, 
        [this](LeaderboardScope) { RefreshLeaderboardTexts(); });
}

void LevelPanelLeaderboard::OnDestroy() {
    _scopeSubscription.Reset();
}

// The leaderboard service cannot load scores in this build yet. It answers as it would with
// nobody signed in: a cache-only request finds no cached copy and gets no answer, a full one
// fails at once.
void LevelPanelLeaderboard::RequestScores(const std::string& leaderboardID, bool onlyFromCache, Answer answer) {
    if (!onlyFromCache && answer) answer(true, leaderboardID, nullptr, nullptr);
}

void LevelPanelLeaderboard::LoadLeaderboardData(const std::string& leaderboardID, bool onlyFromCache) {
    if (Animator* a = _animator.Get()) {
        // The prefab starts with the animator disabled, and the end of a show animation disables
        // it again, so each load has to switch it on.
        a->SetEnabled(true);
        if (!onlyFromCache) a->SetBool(kLoadingBool, true);
    }
    // Stored before the source is asked, because the source may answer within the call, as
    // RequestScores does, and the answer is compared with this identifier.
    _leaderboardID = leaderboardID;
    // The answer may come after the screen has gone.
    const Handle<LevelPanelLeaderboard> self(this);
    if (_scoresSource)
        _scoresSource(leaderboardID, onlyFromCache,
                      [self](bool error, const std::string& id, const Entries* friends, const Entries* everyone) {
                          if (LevelPanelLeaderboard* l = self.Get()) l->HandleLeaderboardAnswer(error, id, friends, everyone);
                      });
}

void LevelPanelLeaderboard::HandleLeaderboardAnswer(bool error, const std::string& loadedID, const Entries* friends,
                                                    const Entries* everyone) {
    // Returns before touching the animator, so a late answer to an earlier request does not end
    // the loading display of the current one.
    if (loadedID != _leaderboardID) return;
    Animator* a = _animator.Get();
    if (a) {
        a->SetBool(kLoadingBool, false);
        // A small step lets the animator act on the cleared bool before an error disables it
        // below.
        a->Update(0.01f);
    }
    if (error) {
        if (a) a->SetEnabled(false);
        // The texts keep what they showed before the failed load.
        return;
    }
    CreateNamesAndScores(friends, _friendsLeaderboardNames, _friendsLeaderboardScores);
    CreateNamesAndScores(everyone, _everyoneLeaderboardNames, _everyoneLeaderboardScores);
    RefreshLeaderboardTexts();
    if (a) a->SetBool(kShowBool, true);
}

// Both strings get one line per entry, so line n of the scores belongs to line n of the names. A
// null list leaves both empty, the same as a list without entries.
void LevelPanelLeaderboard::CreateNamesAndScores(const Entries* entries, std::string& names, std::string& scores) {
    names.clear();
    scores.clear();
    if (!entries) return;
    int i = 1;
    for (const LeaderboardExcerptEntry& e : *entries) {
        // The break goes before each entry but the first, so no blank line trails the list.
        if (i > 1) {
            names += '\n';
            scores += '\n';
        }
        names += std::to_string(i) + " - " + e.playerDisplayName.substr(0, kMaxNameLength);
        scores += e.formattedScore;
        ++i;
    }
}

const std::string& LevelPanelLeaderboard::ShownNames() const {
    return LocalSettings::LevelSelelectionLeaderboardScope() == LeaderboardScope::Everyone ? _everyoneLeaderboardNames
                                                                                            : _friendsLeaderboardNames;
}

void LevelPanelLeaderboard::RefreshLeaderboardTexts() {
    const bool everyone = LocalSettings::LevelSelelectionLeaderboardScope() == LeaderboardScope::Everyone;
    SetScopeLook(_friendsButton.Get(), !everyone);
    SetScopeLook(_everyoneButton.Get(), everyone);
    if (Text* t = _leaderboardNamesText.Get()) t->SetText(everyone ? _everyoneLeaderboardNames : _friendsLeaderboardNames);
    if (Text* t = _leaderboardTimesText.Get()) t->SetText(everyone ? _everyoneLeaderboardScores : _friendsLeaderboardScores);
    // Every entry adds at least its number and dash, even with a blank player name, so an empty
    // string means an empty list.
    if (GameObject* go = _emptyStateGO.Get()) go->SetActive(ShownNames().empty());
}

void LevelPanelLeaderboard::FriendsButtonPressed() {
    LocalSettings::SetLevelSelelectionLeaderboardScope(LeaderboardScope::Friends);
}

void LevelPanelLeaderboard::EveryoneButtonPressed() {
    LocalSettings::SetLevelSelelectionLeaderboardScope(LeaderboardScope::Everyone);
}

void LevelPanelLeaderboard::LeaderboardButtonPressed() {
    if (LeaderboardButtonPressedEvent.HasSubscribers()) LeaderboardButtonPressedEvent.Invoke();
}

void LevelPanelLeaderboard::ShowAnimationDidFinish() {
    // Nothing is left to animate; the next load enables it again.
    if (Animator* a = _animator.Get()) a->SetEnabled(false);
}

void LevelPanelLeaderboard::SetAlpha(float alpha) {
    if (CanvasGroup* g = _canvasGroup.Get()) g->SetAlpha(alpha);
}

}  // namespace zorbin
