/*
 * Keeps a names string and a scores string for each of the two scopes, fills all four from one
 * load, and shows the pair that the scope setting selects. The scope buttons only write that
 * setting; its change event then leads back to RefreshLeaderboardTexts, which swaps the texts and
 * dims the other button. A load may be answered late, so the answer is matched with the last
 * requested leaderboard before it touches the strings.
 */
#include "game/ui/hud/LevelCompleteLeaderboard.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/Check.h"
#include "game/data/LocalSettings.h"
#include "game/services/LeaderboardsManager.h"

namespace zorbin {

namespace {

// The first `count` characters of UTF-8 text (a cut never splits a character).
std::string FirstCharacters(const std::string& text, std::size_t count) {
    // i counts bytes and n characters: each round takes a lead byte, then its continuation bytes
    // (10xxxxxx). With count 1, a two-byte letter followed by "a" is cut at byte 2, not 1.
    std::size_t i = 0;
    for (std::size_t n = 0; i < text.size() && n < count; ++n) {
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
    }
    return text.substr(0, i);
}

void Dim(Button* button, bool current) {
    if (!button) return;
    ColorBlock colors = button->Colors();
    Color c = colors.normalColor;
    c.a = current ? 1.0f : LevelCompleteLeaderboard::kDimmedAlpha;
    // Highlighted and disabled take the same colour as normal, so the dimming holds in those
    // states too; the pressed and selected tints stay as they were.
    colors.normalColor = c;
    colors.highlightedColor = c;
    colors.disabledColor = c;
    button->SetColors(colors);
}

}  // namespace

void LevelCompleteLeaderboard::Awake() {
    Check::Null(_leaderboardNamesText);
    Check::Null(_leaderboardTimesText);
    Check::Null(_friendsButton);
    Check::Null(_everyoneButton);
    RefreshLeaderboardTexts();
}

void LevelCompleteLeaderboard::Start() {
    // Awake has already set the buttons' dimming from the saved scope; only the two texts are
    // blanked here, not the strings behind them.
    if (Text* t = _leaderboardNamesText.Get()) t->SetText("");
    if (Text* t = _leaderboardTimesText.Get()) t->SetText("");
    _scopeToken = LocalSettings::LevelSelelectionLeaderboardScopeHasChangedEvent().Add(*this,
        [this](LeaderboardScope) { RefreshLeaderboardTexts(); });
    _subscribed = true;
}

void LevelCompleteLeaderboard::OnDestroy() {
    // The flag covers a component destroyed before Start ran, when there is no subscription to
    // reset.
    if (_subscribed) _scopeToken.Reset();
    _subscribed = false;
}

void LevelCompleteLeaderboard::LoadLeaderboardData(const std::string& leaderboardID, bool onlyFromCache,
                                                   std::function<void(bool)> completion) {
    LeaderboardsManager* manager = LeaderboardsManager::Instance();
    if (!manager) {
        if (completion) completion(false);
        return;
    }
    // Stored before the call, so even an answer given during it finds a matching ID. A newer
    // request for another leaderboard replaces the ID, and the older answer is then dropped
    // without calling its completion.
    _requestedLeaderboardID = leaderboardID;
    const Handle<LevelCompleteLeaderboard> self(this);
    manager->Load3ScoresAroundCurrentPlayerInLeaderboard(
        leaderboardID, onlyFromCache,
        [self, completion = std::move(completion)](bool error, const std::string& loadedID, const CombinedLeaderboard* board) {
            LevelCompleteLeaderboard* me = self.Get();
            if (!me || loadedID != me->_requestedLeaderboardID) return;
            if (error || !board) {
                if (completion) completion(false);
                return;
            }
            CreateNamesAndScores(&board->FriendsLeaderboard, me->_friendsLeaderboardNames, me->_friendsLeaderboardScores);
            CreateNamesAndScores(&board->EveryoneLeaderboard, me->_everyoneLeaderboardNames, me->_everyoneLeaderboardScores);
            me->RefreshLeaderboardTexts();
            if (completion) completion(true);
        });
}

void LevelCompleteLeaderboard::FriendsButtonPressed() { LocalSettings::SetLevelSelelectionLeaderboardScope(LeaderboardScope::Friends); }

void LevelCompleteLeaderboard::EveryoneButtonPressed() { LocalSettings::SetLevelSelelectionLeaderboardScope(LeaderboardScope::Everyone); }

void LevelCompleteLeaderboard::CreateNamesAndScores(const std::vector<GameServiceScore>* entries, std::string& names,
                                                    std::string& scores) {
    names.clear();
    scores.clear();
    if (!entries) return;
    // Numbers are positions in this excerpt, not ranks. Two entries give "1 - A\n2 - B" and two
    // score lines; both strings get their newlines together so the rows match.
    int i = 1;
    for (const GameServiceScore& e : *entries) {
        if (i > 1) {
            names += '\n';
            scores += '\n';
        }
        names += std::to_string(i) + " - " + FirstCharacters(e.playerDisplayName, kMaxNameLength);
        scores += e.formattedScore;
        ++i;
    }
}

void LevelCompleteLeaderboard::RefreshLeaderboardTexts() {
    const LeaderboardScope scope = LocalSettings::LevelSelelectionLeaderboardScope();
    const bool everyone = scope == LeaderboardScope::Everyone;
    Dim(_friendsButton.Get(), !everyone);
    Dim(_everyoneButton.Get(), everyone);
    if (Text* t = _leaderboardNamesText.Get()) t->SetText(everyone ? _everyoneLeaderboardNames : _friendsLeaderboardNames);
    if (Text* t = _leaderboardTimesText.Get()) t->SetText(everyone ? _everyoneLeaderboardScores : _friendsLeaderboardScores);
}

}  // namespace zorbin
