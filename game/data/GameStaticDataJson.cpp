/*
 * Turns the authored JSON text into the tree of worlds and levels. Load fetches the text and
 * passes it to FromText, which walks the root, its worlds and their levels with typed readers. A
 * reader that meets a wrong type throws through Bad, and the catch in FromText turns that into an
 * error text and no result. Load then logs the text and returns empty data.
 */
#include "game/data/GameStaticDataJson.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/platform/Json.h"
#include "engine/platform/Resources.h"
#include "game/data/ContentRoot.h"

namespace zorbin {

namespace {

using nlohmann::json;

[[noreturn]] void Bad(const std::string& what) { throw std::runtime_error(what); }

// Gives nullptr for an absent key and for a JSON null alike, so null in the content means keeping
// the default. The result points into obj and is valid only while obj lives.
const json* Find(const json& obj, const char* key) {
    auto it = obj.find(key);
    return it == obj.end() || it->is_null() ? nullptr : &*it;
}

// Leaves out untouched when the key is missing, so the field's initial value serves as the
// default.
void Read(const json& obj, const char* key, std::string& out) {
    if (const json* v = Find(obj, key)) {
        if (!v->is_string()) Bad(std::string(key) + " is not a string");
        out = v->get<std::string>();
    }
}
void Read(const json& obj, const char* key, bool& out) {
    if (const json* v = Find(obj, key)) {
        if (!v->is_boolean()) Bad(std::string(key) + " is not a boolean");
        out = v->get<bool>();
    }
}
void Read(const json& obj, const char* key, float& out) {
    if (const json* v = Find(obj, key))
        if (!Json::ToFloat(*v, out)) Bad(std::string(key) + " is not a number");
}
void Read(const json& obj, const char* key, std::int32_t& out) {
    if (const json* v = Find(obj, key))
        if (!Json::ToInt32(*v, out)) Bad(std::string(key) + " is not a 32-bit integer");
}
const json& Array(const json& obj, const char* key) {
    // Static because a reference to it is returned; a missing list then loops zero times.
    static const json empty = json::array();
    const json* v = Find(obj, key);
    if (!v) return empty;
    if (!v->is_array()) Bad(std::string(key) + " is not an array");
    return *v;
}
void RequireObject(const json& v, const char* what) {
    if (!v.is_object()) Bad(std::string(what) + " is not an object");
}

}  // namespace

std::optional<GameStaticData> GameStaticDataJson::FromText(std::string_view text, std::string& error) {
    std::string why;
    auto root = Json::Parse(text, why, 16);
    if (!root) {
        error = why;
        return std::nullopt;
    }
    // The readers and the JSON library both report by throwing, so the whole walk sits inside the
    // try and callers see only an empty result.
    try {
        RequireObject(*root, "the root");
        GameStaticData data;
        Read(*root, "_version", data._version);
        for (const json& w : Array(*root, "_worlds")) {
            RequireObject(w, "a world");
            WorldStaticData world;
            Read(w, "_name", world._name);
            for (const json& l : Array(w, "_levels")) {
                RequireObject(l, "a level");
                LevelStaticData level;
                Read(l, "_sceneName", level._sceneName);
                Read(l, "_levelID", level._levelID);
                Read(l, "_isTutorial", level._isTutorial);
                // A level that leaves out both medal times keeps 0 for them, so every positive
                // time earns bronze there.
                Read(l, "_timeForGoldMedal", level._timeForGoldMedal);
                Read(l, "_timeForSilverMedal", level._timeForSilverMedal);
                Read(l, "_zorbinsToUnlock", level._zorbinsToUnlock);
                Read(l, "_leaderboardID", level._leaderboardID);
                Read(l, "_androidLeaderboardID", level._androidLeaderboardID);
                world._levels.push_back(std::move(level));
            }
            // Worlds are appended as they are read, so the order in the text sets their index in
            // Worlds().
            data._worlds.push_back(std::move(world));
        }
        return data;
    } catch (const std::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

GameStaticData GameStaticDataJson::Load(std::string_view resourceName) {
    ContentRoot::EnsureDefault();
    auto text = Resources::LoadText(resourceName);
    if (!text) return {};
    std::string error;
    auto data = FromText(*text, error);
    if (!data) {
        Log::Warning("GameStaticData: cannot read \"" + std::string(resourceName) + "\": " + error);
        return {};
    }
    // Moved out of the optional, since returning *data plainly would copy the whole tree.
    return std::move(*data);
}

}  // namespace zorbin
