/*
 * Holds one leaderboard entry and strips three invisible direction marks from the display name as
 * it is built.
 */
#include "game/services/LeaderboardItem.h"

#include <string_view>

namespace zorbin {

LeaderboardItem::LeaderboardItem(const std::string& playerDisplayName, int32_t score, std::string formattedScore,
                                 bool isLocalPlayer, int32_t rank)
    : _playerDisplayName(WithoutDirectionMarks(playerDisplayName)),
      _score(score),
      _formattedScore(std::move(formattedScore)),
      _isLocalPlayer(isLocalPlayer),
      _rank(rank) {}

std::string LeaderboardItem::WithoutDirectionMarks(const std::string& name) {
    // UTF-8 of U+202A, U+200E and U+202C.
    static constexpr std::string_view kMarks[] = {"\xE2\x80\xAA", "\xE2\x80\x8E", "\xE2\x80\xAC"};
    std::string out;
    out.reserve(name.size());
    // Each mark is three bytes and is skipped whole; other bytes are copied singly. U+202A, "Ann",
    // U+202C is 9 bytes in and 3 out. Marks in a row all go, since the search restarts after each.
    for (std::size_t i = 0; i < name.size();) {
        bool mark = false;
        for (std::string_view m : kMarks)
            if (std::string_view(name).substr(i, m.size()) == m) {
                i += m.size();
                mark = true;
                break;
            }
        if (!mark) out += name[i++];
    }
    return out;
}

}  // namespace zorbin
