/*
 * Moves progress between the two preference stores and one JSON document. On export, the stored
 * progress text and the game service file are parsed into a GameDynamicData tree and a
 * ServiceContent, then written out as JSON. On import, ReadDocument builds the same two structures
 * from the document, ReadService and ProgressJson build them from the stores, and the two sides
 * are merged in memory. The stores are touched only after all reading and merging has succeeded,
 * with snapshots at hand for Restore should a save fail.
 */
#include "game/services/ProgressTransfer.h"

#include <map>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/FileIO.h"
#include "engine/platform/Json.h"
#include "engine/platform/PreferenceStore.h"
#include "game/data/GameDataManager.h"
#include "game/data/ProgressJson.h"
#include "game/data/ProgressStore.h"
#include "game/services/LocalGameService.h"
#include "game/services/RunRecord.h"

namespace zorbin {

namespace {

using J = nlohmann::json;

// Holds a score and its run as one item, while the store keeps them in two parallel lists. Merging
// can then append entries without the lists slipping against each other.
struct Entry {
    LocalGameService::StoredScore score;
    J run;  // null for none
};

// What a game service file holds, read strictly: a file this version cannot take is not merged into.
struct ServiceContent {
    // Keyed by the board name without the store's key prefix; entries stay in stored order.
    std::map<std::string, std::vector<Entry>> boards;
    std::map<std::string, float> achievements;
};

// compare() cuts the count to the length of s, so a key shorter than the prefix compares unequal
// and does not throw.
bool StartsWith(const std::string& s, std::string_view prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

// Runs are gathered aside and joined to their scores after the loop, so the order in which the
// keys come does not matter. A score list that cannot be read fails the whole call, while a run
// that cannot be read leaves its entry with a null run.
bool ReadService(const PreferenceStore& store, ServiceContent& out, std::string& error) {
    // The default makes a store without the key, such as one not written yet, count as the current
    // format.
    if (store.GetInt(LocalGameService::kFormatKey, LocalGameService::kFormat) > LocalGameService::kFormat) {
        error = "the game service file here was written by a newer version";
        return false;
    }
    std::map<std::string, J> runs;
    for (const auto& [key, value] : store.Values()) {
        const auto* text = std::get_if<std::string>(&value);
        if (StartsWith(key, LocalGameService::kScoresKeyPrefix)) {
            std::vector<LocalGameService::StoredScore> scores;
            // A value that is not a string fails too. The parser's own message is replaced by one
            // that names the key.
            if (!text || !LocalGameService::ParseScores(*text, scores, error)) {
                error = "the game service file here cannot be read (" + key + ")";
                return false;
            }
            // operator[] creates the board even when its score list is empty, so a board without
            // entries is still carried along.
            auto& board = out.boards[key.substr(LocalGameService::kScoresKeyPrefix.size())];
            for (const auto& s : scores) board.push_back({s, J()});
        } else if (StartsWith(key, LocalGameService::kRunsKeyPrefix) && text) {
            std::string why;
            if (auto j = Json::Parse(*text, why, 8); j && j->is_array()) runs[key.substr(LocalGameService::kRunsKeyPrefix.size())] = std::move(*j);
        } else if (StartsWith(key, LocalGameService::kAchievementKeyPrefix)) {
            if (const auto* f = std::get_if<float>(&value))
                out.achievements[key.substr(LocalGameService::kAchievementKeyPrefix.size())] = *f;
        }
    }
    for (auto& [board, list] : runs) {
        auto it = out.boards.find(board);
        // Runs of a board without a score list have no entry to belong to.
        if (it == out.boards.end()) continue;
        // Runs pair with scores by index. With 3 scores and 2 runs the third entry keeps its null
        // run, and runs past the last score are passed over.
        for (std::size_t i = 0; i < list.size() && i < it->second.size(); ++i) {
            std::string why;
            // FromJson serves only as the check here; the JSON is kept as stored.
            if (list[i].is_object() && RunRecord::FromJson(list[i], why)) it->second[i].run = list[i];
        }
    }
    return true;
}

// Used for achievement names as well. The length counts bytes, not characters. The loop reads
// unsigned char because a signed one would make the UTF-8 bytes from 0x80 negative, and the test
// below 0x20 would then refuse every accented letter.
bool ValidBoardName(const std::string& name) {
    if (name.empty() || name.size() > ProgressTransfer::kMaxBoardNameBytes) return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

// The document's content, every part checked; empty with `error` naming the first problem.
std::optional<std::pair<GameDynamicData, ServiceContent>> ReadDocument(const std::string& text, std::string& error) {
    auto fail = [&](const std::string& why) -> std::optional<std::pair<GameDynamicData, ServiceContent>> {
        error = why;
        return std::nullopt;
    };
    // Import already reads its file under this limit; the check here covers text handed straight
    // to ImportText.
    if (text.size() > ProgressTransfer::kMaxFileBytes) return fail("larger than the limit of 8 MB");
    std::string why;
    auto root = Json::Parse(text, why);
    if (!root) return fail("not a progress document (not valid JSON: truncated or damaged)");
    if (!root->is_object() || !root->contains("format") || !(*root)["format"].is_string() ||
        (*root)["format"].get<std::string>() != ProgressTransfer::kFormat)
        return fail(std::string("not a progress document (no \"format\": \"") + ProgressTransfer::kFormat + "\")");
    std::int32_t version = 0;
    if (!root->contains("version") || !Json::ToInt32((*root)["version"], version) || version < 1)
        return fail("version: expected a whole number from 1");
    // Tested before the member names, so a newer document with additional members is reported as
    // newer and not as having an unknown member.
    if (version > ProgressTransfer::kVersion)
        return fail("written by a newer version of the game (document version " + std::to_string(version) + ", this one reads " +
                    std::to_string(ProgressTransfer::kVersion) + ")");
    for (auto it = root->begin(); it != root->end(); ++it)
        if (it.key() != "format" && it.key() != "version" && it.key() != "progress" && it.key() != "achievements" &&
            it.key() != "leaderboards")
            return fail(it.key() + ": unknown member");
    for (const char* k : {"progress", "achievements", "leaderboards"})
        if (!root->contains(k)) return fail(std::string(k) + ": missing");
    // The member is turned back into text because the progress reader takes text; ImportText reads
    // the stored tree with the same reader, so both pass the same checks.
    auto progress = ProgressJson::FromText(Json::Dump((*root)["progress"], -1), why);
    if (!progress) return fail("progress: " + why);
    ServiceContent service;
    const J& ach = (*root)["achievements"];
    if (!ach.is_object()) return fail("achievements: expected an object");
    for (auto it = ach.begin(); it != ach.end(); ++it) {
        float v = 0.0f;
        if (!ValidBoardName(it.key())) return fail("achievements: a bad achievement name");
        // Written as a negated range so that NaN, for which both comparisons are false, is
        // refused.
        if (!Json::ToFloat(it.value(), v) || !(v >= 0.0f && v <= 100.0f))
            return fail("achievements." + it.key() + ": expected a number from 0 to 100");
        service.achievements[it.key()] = v;
    }
    const J& boards = (*root)["leaderboards"];
    if (!boards.is_object()) return fail("leaderboards: expected an object");
    for (auto it = boards.begin(); it != boards.end(); ++it) {
        const std::string p = "leaderboards." + it.key();
        if (!ValidBoardName(it.key())) return fail("leaderboards: a bad leaderboard name");
        if (!it.value().is_array() || it.value().size() > ProgressTransfer::kMaxEntriesPerBoard)
            return fail(p + ": expected a list of entries");
        auto& list = service.boards[it.key()];
        for (std::size_t i = 0; i < it.value().size(); ++i) {
            const J& e = it.value()[i];
            const std::string ep = p + "[" + std::to_string(i) + "]";
            std::int32_t profile = 0, score = 0;
            // The contains() tests must come first: e is const, and operator[] on a const object
            // is undefined for a key that is not there.
            if (!e.is_object() || !e.contains("profile") || !e.contains("score") || !Json::ToInt32(e["profile"], profile) ||
                !Json::ToInt32(e["score"], score) || profile < 0 || profile >= static_cast<std::int32_t>(ProgressJson::kMaxPlayers) ||
                score < 0)
                return fail(ep + ": expected {\"profile\": 0 to 63, \"score\": milliseconds}");
            for (auto m = e.begin(); m != e.end(); ++m)
                if (m.key() != "profile" && m.key() != "score" && m.key() != "run") return fail(ep + "." + m.key() + ": unknown member");
            Entry entry{{profile, score}, J()};
            // An absent run and a null one mean the same. ExportText writes null for an entry
            // without a run, so null has to be accepted.
            if (e.contains("run") && !e["run"].is_null()) {
                if (!RunRecord::FromJson(e["run"], why)) return fail(ep + ".run: " + why);
                entry.run = e["run"];
            }
            list.push_back(std::move(entry));
        }
    }
    return std::make_pair(std::move(*progress), std::move(service));
}

// Walks the profiles, worlds and levels of the import; an empty slot means no data and leaves its
// counterpart alone. Flags are only ever switched on, so an import cannot make a hint or unlock
// that was already shown here count as unseen.
void MergeProgress(GameDynamicData& into, const GameDynamicData& from) {
    const auto& players = from.Players();
    for (std::size_t p = 0; p < players.size(); ++p) {
        if (!players[p]) continue;
        // Where a profile left off is kept; a profile new here takes it from the import.
        const bool fresh = p >= into.Players().size() || !into.Players()[p];
        // This call has to yield a record even for a profile that was absent, so whether the
        // profile is new is decided before it.
        PlayerDynamicData& target = into.PlayerData(static_cast<int>(p));
        if (fresh) target.SetLastPlayedLevel(players[p]->LastPlayedWorldNum(), players[p]->LastPlayedLevelNum());
        if (players[p]->SpeedUpPickupsHintWasShown()) target.SetSpeedUpPickupsHintWasShown();
        if (players[p]->LateColorSwitchHintWasShown()) target.SetLateColorSwitchHintWasShown();
        const auto& worlds = players[p]->Worlds();
        for (std::size_t w = 0; w < worlds.size(); ++w) {
            if (!worlds[w]) continue;
            WorldDynamicData& world = target.WorldData(static_cast<int>(w));
            if (worlds[w]->UnlockWasShown()) world.MarkUnlockWasShown();
            const auto& levels = worlds[w]->LevelsData();
            for (std::size_t l = 0; l < levels.size(); ++l)
                if (levels[l]) {
                    const int n = static_cast<int>(l);
                    world.SetLevelData(n, GameDataManager::MergeLevelDynamicData(world.LevelData(n), *levels[l]));
                }
            const auto& shown = worlds[w]->PresentedLevelsData();
            for (std::size_t l = 0; l < shown.size(); ++l)
                if (shown[l]) {
                    // Presented data is merged against the presented list, apart from the level
                    // data above, so the two states of a level do not mix.
                    const int n = static_cast<int>(l);
                    world.SetPresentedLevelData(n, GameDataManager::MergeLevelDynamicData(world.PresentedLevelData(n), *shown[l]));
                }
        }
    }
}

// Entries already here (the same profile and score) are not added twice; a run fills in one missing.
// Only each profile's best run keeps its positions, as on a submission.
void MergeService(ServiceContent& into, const ServiceContent& from) {
    // The higher value wins: 40 here and 100 in the import gives 100, and the reverse stays at
    // 100. operator[] starts an unknown achievement at 0, so an imported 0 still creates its
    // entry.
    for (const auto& [id, v] : from.achievements)
        if (into.achievements[id] < v) into.achievements[id] = v;
    for (const auto& [board, entries] : from.boards) {
        auto& list = into.boards[board];
        for (const Entry& e : entries) {
            // The search also covers entries appended earlier in this loop, so a pair listed twice
            // in the import is added once.
            auto same = std::find_if(list.begin(), list.end(), [&](const Entry& x) {
                return x.score.profile == e.score.profile && x.score.score == e.score.score;
            });
            // New entries go to the end, which keeps the existing ones in their order. For a known
            // entry, a run already here is kept over the imported one.
            if (same == list.end()) list.push_back(e);
            else if (same->run.is_null()) same->run = e.run;
        }
        // Maps each profile to the index of its fastest entry that carries positions. Scores are
        // milliseconds, so lower is better. For one profile with positions at 9000, 8000 and 8500,
        // the 8000 takes over and strips the 9000, then the 8500 loses its own. On a tie the
        // earlier entry keeps them. Entries without positions take no part.
        std::map<std::int32_t, std::size_t> best;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (!list[i].run.is_object() || !list[i].run.contains("path")) continue;
            auto it = best.find(list[i].score.profile);
            if (it == best.end()) best[list[i].score.profile] = i;
            else if (list[i].score.score < list[it->second].score.score) {
                // The old holder must be stripped before the index moves on. Only the positions
                // go; the run's inputs and splits stay.
                list[it->second].run.erase("path");
                it->second = i;
            } else {
                list[i].run.erase("path");
            }
        }
    }
}

// Writes two lists of equal length per board, with null in place of a missing run, because
// ReadService pairs them by index. Keys outside the content are left as they are, and saving is up
// to the caller.
void WriteService(PreferenceStore& store, const ServiceContent& content) {
    for (const auto& [board, list] : content.boards) {
        std::vector<LocalGameService::StoredScore> scores;
        J runs = J::array();
        for (const Entry& e : list) {
            scores.push_back(e.score);
            runs.push_back(e.run);
        }
        store.SetString(std::string(LocalGameService::kScoresKeyPrefix) + board, LocalGameService::ScoresText(scores));
        store.SetString(std::string(LocalGameService::kRunsKeyPrefix) + board, Json::Dump(runs, -1));
    }
    for (const auto& [id, v] : content.achievements) store.SetFloat(std::string(LocalGameService::kAchievementKeyPrefix) + id, v);
    store.SetInt(LocalGameService::kFormatKey, LocalGameService::kFormat);
}

// Puts a store back to a snapshot in memory; the caller saves if the file has to follow. DeleteAll
// comes first so that keys added since the snapshot disappear too. The snapshot must be a copy and
// not the store's own map, which DeleteAll empties.
void Restore(PreferenceStore& store, const PreferenceMap& values) {
    store.DeleteAll();
    for (const auto& [key, value] : values) {
        if (const auto* s = std::get_if<std::string>(&value)) store.SetString(key, *s);
        else if (const auto* f = std::get_if<float>(&value)) store.SetFloat(key, *f);
        else if (const auto* i = std::get_if<std::int32_t>(&value)) store.SetInt(key, *i);
    }
}

std::filesystem::path ServicePath() {
    return PreferenceStore::Shared().FilePath().parent_path() / LocalGameService::kFileName;
}

}  // namespace

std::optional<std::string> ProgressTransfer::ExportText(PreferenceStore& progress, PreferenceStore& service, std::string& error) {
    J doc;
    doc["format"] = kFormat;
    doc["version"] = kVersion;
    std::string why;
    const std::string text = progress.GetString(ProgressStore::kGameDynamicDataKey);
    // No stored text means no progress yet and exports as an empty tree; text that is there but
    // cannot be read is an error.
    auto tree = text.empty() ? std::optional<GameDynamicData>(GameDynamicData()) : ProgressJson::FromText(text, why);
    if (!tree) {
        error = "the progress here cannot be read (" + why + ")";
        return std::nullopt;
    }
    // Parsed again so that the tree sits in the document as nested JSON and not as one quoted
    // string.
    doc["progress"] = J::parse(ProgressJson::ToText(*tree));
    ServiceContent content;
    if (!ReadService(service, content, error)) return std::nullopt;
    // Created as an object, as the boards are below and the entries as an array: left null, an
    // empty collection would be written as null, which ReadDocument refuses.
    J ach = J::object();
    for (const auto& [id, v] : content.achievements) ach[id] = Json::FromFloat(v);
    doc["achievements"] = std::move(ach);
    J boards = J::object();
    for (const auto& [board, list] : content.boards) {
        J entries = J::array();
        for (const Entry& e : list) entries.push_back({{"profile", e.score.profile}, {"score", e.score.score}, {"run", e.run}});
        boards[board] = std::move(entries);
    }
    doc["leaderboards"] = std::move(boards);
    return Json::Dump(doc, 1) + "\n";
}

// The merge works on local copies, so every failure before WriteService leaves both stores as they
// were.
bool ProgressTransfer::ImportText(const std::string& text, PreferenceStore& progress, PreferenceStore& service, std::string& error) {
    auto doc = ReadDocument(text, error);
    if (!doc) return false;
    const std::string current = progress.GetString(ProgressStore::kGameDynamicDataKey);
    std::string why;
    // Unreadable progress stops the import, since merging into an empty tree would overwrite it.
    auto tree = current.empty() ? std::optional<GameDynamicData>(GameDynamicData()) : ProgressJson::FromText(current, why);
    if (!tree) {
        error = "the progress here cannot be read (" + why + "); nothing was imported";
        return false;
    }
    ServiceContent content;
    if (!ReadService(service, content, why)) {
        error = why + "; nothing was imported";
        return false;
    }
    MergeProgress(*tree, doc->first);
    MergeService(content, doc->second);
    // Both stores or neither: the service file is put back when the progress cannot be written.
    const PreferenceMap serviceBefore = service.Values();
    // Both snapshots are taken before the first write to either store, as Restore needs the values
    // from before the merge.
    const PreferenceMap progressBefore = progress.Values();
    WriteService(service, content);
    // The service store goes first. If its save fails, the progress store has not been touched and
    // only this one needs putting back.
    if (!service.Save()) {
        Restore(service, serviceBefore);
        error = "the game service file cannot be written; nothing was imported";
        return false;
    }
    progress.SetString(ProgressStore::kGameDynamicDataKey, ProgressJson::ToText(*tree));
    if (!progress.Save()) {
        Restore(progress, progressBefore);
        Restore(service, serviceBefore);
        // The merged service file is already on disk here, so restoring the values in memory is
        // not enough and they are saved once more.
        service.Save();
        error = "the progress cannot be written; nothing was imported";
        return false;
    }
    return true;
}

// Opens the service file through a store of its own, separate from the one LocalGameService holds.
// The whole text is built before the target file is touched, so a failed export does not disturb
// an existing file there.
bool ProgressTransfer::Export(const std::filesystem::path& file, std::string& error) {
    PreferenceStore service(ServicePath());
    std::string why;
    const auto text = ExportText(PreferenceStore::Shared(), service, why);
    if (!text) {
        error = why + "; nothing was exported";
        return false;
    }
    if (FileIO::WriteAtomically(file, *text, why)) return true;
    error = file.string() + ": cannot be written (" + why + ")";
    return false;
}

// Nothing here refreshes a running LocalGameService, which holds scores of its own in memory; its
// Reopen reads the file again after an import.
bool ProgressTransfer::Import(const std::filesystem::path& file, std::string& error) {
    std::string why;
    bool missing = false;
    auto text = FileIO::ReadFile(file, kMaxFileBytes, why, &missing);
    if (!text) {
        // A missing file gets the short message, other failures include the reason.
        error = file.string() + (missing ? ": cannot be read" : ": cannot be read (" + why + ")");
        return false;
    }
    PreferenceStore service(ServicePath());
    if (!ImportText(*text, PreferenceStore::Shared(), service, error)) {
        error = file.string() + ": " + error;
        return false;
    }
    return true;
}

}  // namespace zorbin
