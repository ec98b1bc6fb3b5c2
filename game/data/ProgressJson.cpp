/*
 * Turns the progress tree into JSON text and back. ToText and FromText wrap the Write and Read
 * overloads, one pair per record type, which descend through players, worlds and levels with
 * WriteSlots and ReadSlots. The read helpers throw on bad data and FromText turns that into an
 * error string, so a tree is returned complete or not at all. The member names are the storage
 * format: renaming one in only Write or Read makes the saved field fall back to its default.
 */
#include "game/data/ProgressJson.h"

#include <stdexcept>

#include "engine/platform/Json.h"

namespace zorbin {

namespace {

using nlohmann::ordered_json;
using O = LevelDynamicData::ObjectiveEnum;

[[noreturn]] void Bad(const std::string& what) { throw std::runtime_error(what); }

void RequireObject(const ordered_json& j, const char* what) {
    if (!j.is_object()) Bad(std::string(what) + " is not an object");
}

// The pointer leads into j and lasts only as long as j stays unchanged; null means the key is
// missing, while a JSON null comes back as a value.
const ordered_json* Member(const ordered_json& j, const char* key) {
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}

// A missing key leaves out untouched, so the caller's starting value is the default; ReadFloat and
// ReadInt work the same way.
void ReadBool(const ordered_json& j, const char* key, bool& out) {
    if (const auto* v = Member(j, key)) {
        if (!v->is_boolean()) Bad(std::string(key) + " is not a boolean");
        out = v->get<bool>();
    }
}

void ReadFloat(const ordered_json& j, const char* key, float& out) {
    if (const auto* v = Member(j, key))
        if (!Json::ToFloat(*v, out)) Bad(std::string(key) + " is not a number");
}

void ReadInt(const ordered_json& j, const char* key, std::int32_t& out) {
    if (const auto* v = Member(j, key))
        if (!Json::ToInt32(*v, out)) Bad(std::string(key) + " is not a 32-bit integer");
}

// An array member whose entries are records or null (an empty slot). A null array reads as none.
template <class Slots, class Make>
void ReadSlots(const ordered_json& j, const char* key, std::size_t limit, Slots& out, Make make) {
    const auto* v = Member(j, key);
    if (!v || v->is_null()) return;
    if (!v->is_array()) Bad(std::string(key) + " is not an array");
    // Refused before the resize below, so an oversized array costs no slots.
    if (v->size() > limit) Bad(std::string(key) + " has too many entries");
    // Clearing first drops the records out already held; resize alone would keep an old one where
    // the text has null. The entries [null, {...}] then give two slots, the first empty and the
    // second filled by make.
    out.clear();
    out.resize(v->size());
    for (std::size_t i = 0; i < v->size(); ++i)
        if (!(*v)[i].is_null()) make((*v)[i], out[i]);
}

template <class Slots>
ordered_json WriteSlots(const Slots& slots) {
    ordered_json a = ordered_json::array();
    for (const auto& s : slots) {
        if (!s) {
            a.push_back(nullptr);
            continue;
        }
        ordered_json e;
        // The type of the record picks the overload, which calls WriteSlots again for the records
        // below it, until level records end the descent.
        ProgressJson::Write(e, *s);
        a.push_back(std::move(e));
    }
    return a;
}

}  // namespace

void ProgressJson::Write(ordered_json& j, const LevelDynamicData& r) {
    j = ordered_json::object();
    // Three booleans in braces become a JSON array; Read hands them to the constructor in this
    // same order.
    j["_objectives"] = {r.Objective(O::Coins), r.Objective(O::Crystals), r.Objective(O::NoColorSwitch)};
    j["_progress"] = Json::FromFloat<ordered_json>(r.Progress());
    j["_time"] = Json::FromFloat<ordered_json>(r.Time());
    j["_finished"] = r.IsFinished();
}

void ProgressJson::Write(ordered_json& j, const WorldDynamicData& r) {
    j = ordered_json::object();
    j["_levelsData"] = WriteSlots(r._levelsData);
    j["_presentedLevelsData"] = WriteSlots(r._presentedLevelsData);
    j["_unlockWasShown"] = r._unlockWasShown;
}

void ProgressJson::Write(ordered_json& j, const PlayerDynamicData& r) {
    j = ordered_json::object();
    j["_worlds"] = WriteSlots(r._worlds);
    j["_lastPlayedLevelNum"] = r._lastPlayedLevelNum;
    j["_lastPlayedWorldNum"] = r._lastPlayedWorldNum;
    j["_speedUpPickupsHintWasShown"] = r._speedUpPickupsHintWasShown;
    j["_lateColorSwitchHintWasShown"] = r._lateColorSwitchHintWasShown;
    j["_firstGameStart"] = r._firstGameStart;
}

void ProgressJson::Write(ordered_json& j, const GameDynamicData& r) {
    j = ordered_json::object();
    j["_players"] = WriteSlots(r._players);
    j["_currentPlayerNum"] = r._currentPlayerNum;
}

void ProgressJson::Read(const ordered_json& j, LevelDynamicData& r) {
    RequireObject(j, "a level record");
    // Without an _objectives member all three stay false; a null one is refused, unlike a null
    // slot array.
    bool objectives[3] = {false, false, false};
    if (const auto* v = Member(j, "_objectives")) {
        if (!v->is_array() || v->size() != 3) Bad("_objectives is not an array of three");
        for (std::size_t i = 0; i < 3; ++i) {
            if (!(*v)[i].is_boolean()) Bad("_objectives holds a non-boolean");
            objectives[i] = (*v)[i].get<bool>();
        }
    }
    float progress = 0.0f, time = 0.0f;
    bool finished = false;
    ReadFloat(j, "_progress", progress);
    ReadFloat(j, "_time", time);
    ReadBool(j, "_finished", finished);
    // The record is replaced in one step after its members have been read, so a throw above leaves
    // r as it was. The other Read overloads fill r in place and can leave it half read.
    r = LevelDynamicData(finished, progress, objectives[0], objectives[1], objectives[2], time);
}

void ProgressJson::Read(const ordered_json& j, WorldDynamicData& r) {
    RequireObject(j, "a world record");
    // The slot needs a record before Read can assign to it; entries that are null do not get here
    // and stay empty.
    auto level = [](const ordered_json& e, std::optional<LevelDynamicData>& slot) {
        slot.emplace();
        Read(e, *slot);
    };
    ReadSlots(j, "_levelsData", kMaxLevels, r._levelsData, level);
    ReadSlots(j, "_presentedLevelsData", kMaxLevels, r._presentedLevelsData, level);
    ReadBool(j, "_unlockWasShown", r._unlockWasShown);
}

void ProgressJson::Read(const ordered_json& j, PlayerDynamicData& r) {
    RequireObject(j, "a player record");
    ReadSlots(j, "_worlds", kMaxWorlds, r._worlds, [](const ordered_json& e, std::unique_ptr<WorldDynamicData>& slot) {
        slot = std::make_unique<WorldDynamicData>();
        Read(e, *slot);
    });
    ReadInt(j, "_lastPlayedLevelNum", r._lastPlayedLevelNum);
    ReadInt(j, "_lastPlayedWorldNum", r._lastPlayedWorldNum);
    ReadBool(j, "_speedUpPickupsHintWasShown", r._speedUpPickupsHintWasShown);
    ReadBool(j, "_lateColorSwitchHintWasShown", r._lateColorSwitchHintWasShown);
    ReadBool(j, "_firstGameStart", r._firstGameStart);
}

void ProgressJson::Read(const ordered_json& j, GameDynamicData& r) {
    RequireObject(j, "the progress root");
    ReadSlots(j, "_players", kMaxPlayers, r._players, [](const ordered_json& e, std::unique_ptr<PlayerDynamicData>& slot) {
        slot = std::make_unique<PlayerDynamicData>();
        Read(e, *slot);
    });
    // The allowed numbers are 0 to 63, whatever the length of _players; the check also covers a
    // number kept because the member is missing.
    ReadInt(j, "_currentPlayerNum", r._currentPlayerNum);
    // Only player numbers from 0 on address a record.
    if (r._currentPlayerNum < 0 || static_cast<std::size_t>(r._currentPlayerNum) >= kMaxPlayers)
        Bad("_currentPlayerNum is out of range");
}

std::string ProgressJson::ToText(const GameDynamicData& root) {
    ordered_json j;
    Write(j, root);
    return Json::Dump(j, 2);
}

std::optional<GameDynamicData> ProgressJson::FromText(std::string_view text, std::string& error) {
    if (text.size() > kMaxTextBytes) {
        error = "text too large";
        return std::nullopt;
    }
    std::string why;
    // Progress nests six deep (root, players, player, worlds, world, levels, level, objectives).
    auto j = Json::Parse<ordered_json>(text, why, 16);
    if (!j) {
        error = why;
        return std::nullopt;
    }
    // Read fills a local tree, so on a throw the partly read records are dropped with it and the
    // caller sees only the reason.
    try {
        GameDynamicData root;
        Read(*j, root);
        return root;
    } catch (const std::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

// These hooks must stay in the namespace of the records, as nlohmann-json finds them by
// argument-dependent lookup.
void to_json(nlohmann::ordered_json& j, const LevelDynamicData& r) { ProgressJson::Write(j, r); }
void to_json(nlohmann::ordered_json& j, const WorldDynamicData& r) { ProgressJson::Write(j, r); }
void to_json(nlohmann::ordered_json& j, const PlayerDynamicData& r) { ProgressJson::Write(j, r); }
void to_json(nlohmann::ordered_json& j, const GameDynamicData& r) { ProgressJson::Write(j, r); }
void from_json(const nlohmann::ordered_json& j, LevelDynamicData& r) { ProgressJson::Read(j, r); }
void from_json(const nlohmann::ordered_json& j, WorldDynamicData& r) { ProgressJson::Read(j, r); }
void from_json(const nlohmann::ordered_json& j, PlayerDynamicData& r) { ProgressJson::Read(j, r); }
void from_json(const nlohmann::ordered_json& j, GameDynamicData& r) { ProgressJson::Read(j, r); }

}  // namespace zorbin
