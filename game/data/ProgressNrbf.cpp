/*
 * Converts the progress tree, the leaderboard cache and the achievement record to generic NRBF
 * values and back. Schema describes the classes once; ToValue builds objects whose values are
 * listed by position, so their order has to follow the member order in Schema, while the reading
 * side looks members up by name. Failures on the way in are thrown, and Guard turns them into an
 * empty result with a reason. The progress tree takes a detour through JSON on reading; the other
 * two records are filled through their own methods.
 */
#include "game/data/ProgressNrbf.h"

#include <stdexcept>

#include "game/data/ProgressJson.h"

namespace zorbin {

namespace {

using P = NrbfPrimitiveEnum;
using T = NrbfMemberType;
using V = NrbfValue;
using O = LevelDynamicData::ObjectiveEnum;

// Part of the generic class names built below. Cls looks classes up by their full name, so schema
// and conversions have to build it from this one text.
constexpr const char* kMscorlib = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

std::string SystemType(const char* name) { return std::string("[") + name + ", " + kMscorlib + "]"; }

std::string DictionaryName(const char* valueType) {
    return "System.Collections.Generic.Dictionary`2[" + SystemType("System.String") + "," + SystemType(valueType) + "]";
}
std::string PairName(const char* valueType) {
    return "System.Collections.Generic.KeyValuePair`2[" + SystemType("System.String") + "," + SystemType(valueType) + "]";
}
// Set during static initialisation, so Schema and the conversions must not run from a static
// initialiser in another source file, where this string may still be unbuilt.
const std::string kComparerName =
    "System.Collections.Generic.GenericEqualityComparer`1[" + SystemType("System.String") + "]";

// Adds the two classes a map needs. The pair and dictionary names depend on the value type, so
// each value type used by a record needs its own call, with valueType and primitive naming the
// same type.
void AddDictionary(NrbfSchema& s, const char* valueType, P primitive) {
    s.Add({PairName(valueType), true, {{"key", T::String()}, {"value", T::Primitive(primitive)}}, true});
    s.Add({DictionaryName(valueType),
           true,
           {{"Version", T::Primitive(P::Int32)},
            {"Comparer", T::Class(kComparerName)},
            {"HashSize", T::Primitive(P::Int32)},
            {"KeyValuePairs", T::ClassArray(PairName(valueType)), true}}});
}

[[noreturn]] void Bad(const std::string& what) { throw std::runtime_error(what); }

// Throws only when the member is absent. A member that is present but null is returned, so callers
// that need a value check IsNull themselves.
const NrbfValue& M(const NrbfValue& v, const char* name) {
    const NrbfValue* m = v.Member(name);
    if (!m) Bad(std::string("no member ") + name);
    return *m;
}

const NrbfClass* Cls(const std::string& name) { return ProgressNrbf::Schema().Find(name); }

// .NET sizes a dictionary's buckets to a prime at least its count.
std::int32_t HashSize(std::size_t count) {
    // An empty map gets 0; otherwise the search starts at the count, but at least at 3. For 8
    // entries, 8 is even, 9 divides by 3, 10 is even, and 11 is the result.
    if (count == 0) return 0;
    for (std::size_t n = std::max<std::size_t>(count, 3);; ++n) {
        bool prime = n % 2 == 1;
        for (std::size_t d = 3; prime && d * d <= n; d += 2) prime = n % d != 0;
        if (prime) return static_cast<std::int32_t>(n);
    }
}

template <class Map, class Make>
V Dictionary(const char* valueType, const Map& map, Make makeValue) {
    std::vector<V> pairs;
    for (const auto& [key, value] : map) pairs.push_back(V::Object(Cls(PairName(valueType)), {V::Text(key), makeValue(value)}));
    // Taken before pairs is moved away. It is stored as Version and also feeds HashSize, so two
    // entries give Version 2 and HashSize 3.
    const std::size_t count = pairs.size();
    return V::Object(Cls(DictionaryName(valueType)),
                     {V::Int(static_cast<std::int32_t>(count)), V::Object(Cls(kComparerName), {}),
                      V::Int(HashSize(count)), V::ObjectArray(Cls(PairName(valueType)), std::move(pairs))});
}

// Hands each pair to put and ignores Version, Comparer and HashSize, since only the pairs carry
// data. A null dictionary or one without KeyValuePairs reads as empty; .NET leaves that member out
// for a dictionary that never held an entry.
template <class Put>
void ReadDictionary(const V& dict, Put put) {
    if (dict.IsNull()) return;
    const V* pairs = dict.Member("KeyValuePairs");
    if (!pairs || pairs->IsNull()) return;
    for (const V& pair : pairs->items) {
        if (pair.IsNull()) Bad("a dictionary holds a null entry");
        const V& key = M(pair, "key");
        if (key.IsNull()) Bad("a dictionary key is null");
        put(key.string, M(pair, "value"));
    }
}

// The values follow the Schema order of _objectives, _progress, _time and _finished; two floats
// stand side by side, so a swap would compile and store each under the other's name.
V Level(const LevelDynamicData& r) {
    return V::Object(Cls("LevelDynamicData"),
                     {V::PrimitiveArray(P::Boolean, {V::Bool(r.Objective(O::Coins)), V::Bool(r.Objective(O::Crystals)),
                                                     V::Bool(r.Objective(O::NoColorSwitch))}),
                      V::Float(r.Progress()), V::Float(r.Time()), V::Bool(r.IsFinished())});
}

// Empty slots are written as null rather than left out, so each level keeps its index.
V Levels(const WorldDynamicData::LevelSlots& slots) {
    std::vector<V> items;
    for (const auto& s : slots) items.push_back(s ? Level(*s) : V::Null());
    return V::ObjectArray(Cls("LevelDynamicData"), std::move(items));
}

// Takes the fields by name, because the constructor wants them in another order than the schema:
// finished, progress, the three objectives, time. A missing member is an error here, where the
// JSON form would keep a default.
LevelDynamicData LevelFrom(const V& v) {
    const V& objectives = M(v, "_objectives");
    if (objectives.IsNull() || objectives.items.size() != 3) Bad("_objectives is not an array of three");
    return LevelDynamicData(M(v, "_finished").boolean, M(v, "_progress").single, objectives.items[0].boolean,
                            objectives.items[1].boolean, objectives.items[2].boolean, M(v, "_time").single);
}

void CheckLength(const V& array, std::size_t limit, const char* what) {
    if (array.items.size() > limit) Bad(std::string(what) + " has too many entries");
}

// The result type follows from what f returns, so each reader's lambda can return a plain record
// and signal failure by throwing.
template <class F>
auto Guard(std::string& error, F f) -> std::optional<decltype(f())> {
    try {
        return f();
    } catch (const std::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

}  // namespace

const NrbfSchema& ProgressNrbf::Schema() {
    // Built once, on first use, and shared by the conversions. Members refer to classes by name,
    // and GameDynamicData already names a class that is added only after it. The member order
    // inside a class is what ToValue depends on.
    static const NrbfSchema schema = [] {
        NrbfSchema s(kLibraryName);
        s.Add({"GameDynamicData",
               false,
               {{"_players", T::ClassArray("PlayerDynamicData")}, {"_currentPlayerNum", T::Primitive(P::Int32)}}});
        s.Add({"PlayerDynamicData",
               false,
               {{"_worlds", T::ClassArray("WorldDynamicData")},
                {"_lastPlayedLevelNum", T::Primitive(P::Int32)},
                {"_lastPlayedWorldNum", T::Primitive(P::Int32)},
                {"_speedUpPickupsHintWasShown", T::Primitive(P::Boolean)},
                {"_lateColorSwitchHintWasShown", T::Primitive(P::Boolean)},
                {"_firstGameStart", T::Primitive(P::Boolean)}}});
        s.Add({"WorldDynamicData",
               false,
               {{"_levelsData", T::ClassArray("LevelDynamicData")},
                {"_presentedLevelsData", T::ClassArray("LevelDynamicData")},
                {"_unlockWasShown", T::Primitive(P::Boolean)}}});
        s.Add({"LevelDynamicData",
               false,
               {{"_objectives", T::PrimitiveArray(P::Boolean)},
                {"_progress", T::Primitive(P::Single)},
                {"_time", T::Primitive(P::Single)},
                {"_finished", T::Primitive(P::Boolean)}}});
        s.Add({"GameCenterDynamicData",
               false,
               {{"_nonSubmittedScores", T::Class(DictionaryName("System.Int32"))},
                {"_lastLoadedAchievements", T::ClassArray("Achievement")}}});
        s.Add({"Achievement", false, {{"_identifier", T::String()}, {"_percentComplete", T::Primitive(P::Single)}}});
        s.Add({"AchievementsDynamicData", false, {{"_reportedAchievements", T::Class(DictionaryName("System.Single"))}}});
        s.Add({kComparerName, true, {}});
        AddDictionary(s, "System.Int32", P::Int32);
        AddDictionary(s, "System.Single", P::Single);
        return s;
    }();
    return schema;
}

// An empty slot becomes null at each depth, so player, world and level numbers survive as array
// positions.
NrbfValue ProgressNrbf::ToValue(const GameDynamicData& root) {
    std::vector<V> players;
    for (const auto& p : root.Players()) {
        if (!p) {
            players.push_back(V::Null());
            continue;
        }
        std::vector<V> worlds;
        for (const auto& w : p->Worlds()) {
            if (!w) {
                worlds.push_back(V::Null());
                continue;
            }
            // Both level arrays have the same type, so only the order keeps _levelsData and
            // _presentedLevelsData apart.
            worlds.push_back(V::Object(Cls("WorldDynamicData"),
                                       {Levels(w->LevelsData()), Levels(w->PresentedLevelsData()), V::Bool(w->UnlockWasShown())}));
        }
        players.push_back(V::Object(Cls("PlayerDynamicData"),
                                    {V::ObjectArray(Cls("WorldDynamicData"), std::move(worlds)), V::Int(p->LastPlayedLevelNum()),
                                     V::Int(p->LastPlayedWorldNum()), V::Bool(p->SpeedUpPickupsHintWasShown()),
                                     V::Bool(p->LateColorSwitchHintWasShown()), V::Bool(p->FirstGameStart())}));
    }
    return V::Object(Cls("GameDynamicData"),
                     {V::ObjectArray(Cls("PlayerDynamicData"), std::move(players)), V::Int(root.CurrentPlayerNum())});
}

NrbfValue ProgressNrbf::ToValue(const GameCenterDynamicData& record) {
    std::vector<V> achievements;
    for (const auto& a : record.LastLoadedAchievements())
        achievements.push_back(V::Object(Cls("Achievement"), {V::Text(a.Identifier()), V::Float(a.PercentComplete())}));
    return V::Object(Cls("GameCenterDynamicData"),
                     {Dictionary("System.Int32", record.NonSubmittedScores(), [](std::int32_t s) { return V::Int(s); }),
                      V::ObjectArray(Cls("Achievement"), std::move(achievements))});
}

NrbfValue ProgressNrbf::ToValue(const AchievementsDynamicData& record) {
    return V::Object(Cls("AchievementsDynamicData"),
                     {Dictionary("System.Single", record.ReportedAchievements(), [](float p) { return V::Float(p); })});
}

std::optional<GameDynamicData> ProgressNrbf::GameDynamicDataFromValue(const NrbfValue& value, std::string& error) {
    // Rebuilt through the JSON form's reader, which owns the records' private fields and their limits.
    return Guard(error, [&] {
        // The kind and the class pointer are tested before the name is read, so a null or
        // primitive root ends in an error.
        if (value.kind != V::KindEnum::Object || !value.cls || value.cls->name != "GameDynamicData") Bad("not a GameDynamicData");
        nlohmann::ordered_json root = nlohmann::ordered_json::object();
        nlohmann::ordered_json players = nlohmann::ordered_json::array();
        const V& playerArray = M(value, "_players");
        // The limits are tested here too, before a JSON copy of the array is built;
        // ProgressJson::Read would refuse it only afterwards.
        CheckLength(playerArray, ProgressJson::kMaxPlayers, "_players");
        for (const V& p : playerArray.items) {
            if (p.IsNull()) {
                players.push_back(nullptr);
                continue;
            }
            nlohmann::ordered_json player = nlohmann::ordered_json::object();
            nlohmann::ordered_json worlds = nlohmann::ordered_json::array();
            const V& worldArray = M(p, "_worlds");
            CheckLength(worldArray, ProgressJson::kMaxWorlds, "_worlds");
            for (const V& w : worldArray.items) {
                if (w.IsNull()) {
                    worlds.push_back(nullptr);
                    continue;
                }
                nlohmann::ordered_json world = nlohmann::ordered_json::object();
                // The two arrays differ only in name, and that name is the same in both forms, so
                // key serves for reading and writing.
                for (const char* key : {"_levelsData", "_presentedLevelsData"}) {
                    const V& levels = M(w, key);
                    CheckLength(levels, ProgressJson::kMaxLevels, key);
                    nlohmann::ordered_json a = nlohmann::ordered_json::array();
                    // push_back turns the LevelDynamicData into JSON through the to_json hook, and
                    // ProgressJson::Read later builds it again.
                    for (const V& l : levels.items) {
                        if (l.IsNull()) a.push_back(nullptr);
                        else a.push_back(LevelFrom(l));
                    }
                    world[key] = std::move(a);
                }
                world["_unlockWasShown"] = M(w, "_unlockWasShown").boolean;
                worlds.push_back(std::move(world));
            }
            // These keys must match the ones ProgressJson::Read looks for: it skips unknown
            // members and keeps defaults for missing ones, so a misspelt key would lose the value
            // without an error.
            player["_worlds"] = std::move(worlds);
            player["_lastPlayedLevelNum"] = M(p, "_lastPlayedLevelNum").int32;
            player["_lastPlayedWorldNum"] = M(p, "_lastPlayedWorldNum").int32;
            player["_speedUpPickupsHintWasShown"] = M(p, "_speedUpPickupsHintWasShown").boolean;
            player["_lateColorSwitchHintWasShown"] = M(p, "_lateColorSwitchHintWasShown").boolean;
            player["_firstGameStart"] = M(p, "_firstGameStart").boolean;
            players.push_back(std::move(player));
        }
        root["_players"] = std::move(players);
        root["_currentPlayerNum"] = M(value, "_currentPlayerNum").int32;
        GameDynamicData out;
        // Also checks that _currentPlayerNum lies in range; its throw reaches Guard like those
        // from Bad.
        ProgressJson::Read(root, out);
        return out;
    });
}

std::optional<GameCenterDynamicData> ProgressNrbf::GameCenterDynamicDataFromValue(const NrbfValue& value,
                                                                                  std::string& error) {
    return Guard(error, [&] {
        if (value.kind != V::KindEnum::Object || !value.cls || value.cls->name != "GameCenterDynamicData")
            Bad("not a GameCenterDynamicData");
        GameCenterDynamicData out;
        ReadDictionary(M(value, "_nonSubmittedScores"),
                       [&](const std::string& key, const V& v) { out.AddNonSubmittedScore(key, v.int32); });
        std::vector<Achievement> achievements;
        for (const V& a : M(value, "_lastLoadedAchievements").items) {
            if (a.IsNull()) continue;  // a hole carries no achievement
            achievements.emplace_back(M(a, "_identifier").string, M(a, "_percentComplete").single);
        }
        out.SetLastLoadedAchievements(std::move(achievements));
        return out;
    });
}

std::optional<AchievementsDynamicData> ProgressNrbf::AchievementsDynamicDataFromValue(const NrbfValue& value,
                                                                                      std::string& error) {
    return Guard(error, [&] {
        if (value.kind != V::KindEnum::Object || !value.cls || value.cls->name != "AchievementsDynamicData")
            Bad("not an AchievementsDynamicData");
        AchievementsDynamicData out;
        // This map is stored with Single values, so single is the field to read; the score map
        // above uses Int32 and int32.
        ReadDictionary(M(value, "_reportedAchievements"),
                       [&](const std::string& key, const V& v) { out.SetAchievementProgress(key, v.single); });
        return out;
    });
}

}  // namespace zorbin
