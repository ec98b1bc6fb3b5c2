/*
 * Converts a replay to and from JSON text. Load reads the file and hands its text to Parse, which
 * checks every field before using it and stops at the first problem; Save writes what ToJson
 * produces. Parse accepts only events whose frames never go backwards, and LevelRunner::Run relies
 * on that order when it walks them. The action names appear both in ActionName and in
 * ActionFromName, and the two must agree or a saved replay cannot be loaded.
 */
#include "game/app/ReplayFile.h"

#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/platform/FileIO.h"
#include "engine/platform/Json.h"

namespace zorbin {

namespace {
constexpr int kMaxNesting = 64;
// Limits both maxFrames and the event frames, and fits an int, so the casts in Parse lose nothing.
constexpr int kMaxFrames = 10'000'000;  // about 46 hours at 60 fps

// The reverse of ActionName. The match is exact, including case, and `out` is left alone when the
// name is unknown.
bool ActionFromName(const std::string& s, ReplayFile::Action& out) {
    static const struct {
        const char* name;
        ReplayFile::Action action;
    } kNames[] = {{"jump_down", ReplayFile::Action::JumpDown}, {"jump_up", ReplayFile::Action::JumpUp},
                  {"switch", ReplayFile::Action::Switch},      {"pause", ReplayFile::Action::Pause},
                  {"resume", ReplayFile::Action::Resume}};
    for (auto& n : kNames)
        if (s == n.name) {
            out = n.action;
            return true;
        }
    return false;
}
}  // namespace

const char* ReplayFile::ActionName(Action a) {
    switch (a) {
        case Action::JumpDown: return "jump_down";
        case Action::JumpUp: return "jump_up";
        case Action::Switch: return "switch";
        case Action::Pause: return "pause";
        case Action::Resume: return "resume";
    }
    // Reached only by a value outside the enum; the cases above cover all its names.
    return "jump_down";
}

std::string ReplayFile::ToJson() const {
    // Written by hand to keep the documented key order and the exact float text.
    char delta[32];
    // Nine significant digits bring back the same float, so a replayed run steps by exactly the
    // recorded time; 1/60 is written as 0.0166666675.
    std::snprintf(delta, sizeof delta, "%.9g", static_cast<double>(frameDelta));
    std::string out = "{\n  \"format\": \"";
    out += kFormat;
    // The level name goes through the JSON library so that quotes and backslashes in it are
    // escaped. The action names are plain words and need no escaping.
    out += "\",\n  \"level\": " + nlohmann::json(level).dump() + ",\n  \"seed\": " + std::to_string(seed) +
           ",\n  \"frameDelta\": " + delta + ",\n  \"maxFrames\": " + std::to_string(maxFrames) + ",\n  \"events\": [";
    for (size_t i = 0; i < events.size(); ++i) {
        out += i ? ", " : "";
        out += "[" + std::to_string(events[i].frame) + ", \"" + ActionName(events[i].action) + "\"]";
    }
    out += "]\n}\n";
    return out;
}

std::optional<ReplayFile> ReplayFile::Parse(const std::string& text, const std::string& file, std::string& error) {
    using Json = nlohmann::json;
    // Builds messages such as "run.json: events[3][1]: expected ..." and returns the empty result,
    // so each check can report and leave in one statement.
    auto fail = [&](const std::string& path, const std::string& problem) {
        error = file + ": " + path + ": " + problem;
        return std::nullopt;
    };
    // A replay nests three deep; a deeper text is refused before it is turned into a tree.
    if (zorbin::Json::MaxNesting(text) > kMaxNesting) {
        error = file + ": nested deeper than " + std::to_string(kMaxNesting) + " levels";
        return std::nullopt;
    }
    Json root;
    try {
        // The library throws on malformed text; this turns it into the error string that callers
        // expect.
        root = Json::parse(text);
    } catch (const Json::exception&) {
        error = file + ": not valid JSON";
        return std::nullopt;
    }
    if (!root.is_object()) return fail("(top level)", "expected an object");
    for (auto it = root.begin(); it != root.end(); ++it) {
        const std::string& k = it.key();
        // Unknown keys are refused so that a misspelt optional key, such as "sed", is reported
        // instead of silently leaving the default in place.
        if (k != "format" && k != "level" && k != "seed" && k != "frameDelta" && k != "maxFrames" && k != "events")
            return fail(k, "unknown key");
    }
    // The other keys are optional and fall back to the struct's defaults: seed 1, 1/60 of a second
    // and 6000 frames.
    for (const char* k : {"format", "level", "events"})
        if (!root.contains(k)) return fail(k, "missing required key");
    if (!root["format"].is_string() || root["format"].get<std::string>() != kFormat)
        return fail("format", std::string("expected \"") + kFormat + "\"");
    ReplayFile r;
    if (!root["level"].is_string() || root["level"].get<std::string>().empty())
        return fail("level", "expected a level name");
    r.level = root["level"].get<std::string>();
    if (root.contains("seed")) {
        const Json& s = root["seed"];
        // The range is checked in a 64-bit type before narrowing; otherwise 4294967296 would wrap
        // to seed 0. A number written as 5.0 is a float to the library and is refused.
        if (!s.is_number_integer() || s.get<long long>() < 0 || s.get<long long>() > 0xFFFFFFFFll)
            return fail("seed", "expected a whole number from 0 to 4294967295");
        r.seed = static_cast<uint32_t>(s.get<long long>());
    }
    if (root.contains("frameDelta")) {
        const Json& d = root["frameDelta"];
        if (!d.is_number()) return fail("frameDelta", "expected a number");
        const double v = d.get<double>();
        // Checked as a double, before the conversion to float. The range corresponds to 1000 down
        // to 4 frames a second.
        if (!std::isfinite(v) || v < 0.001 || v > 0.25) return fail("frameDelta", "expected seconds from 0.001 to 0.25");
        r.frameDelta = static_cast<float>(v);
    }
    if (root.contains("maxFrames")) {
        const Json& m = root["maxFrames"];
        if (!m.is_number_integer() || m.get<long long>() < 1 || m.get<long long>() > kMaxFrames)
            return fail("maxFrames", "expected a whole number from 1 to " + std::to_string(kMaxFrames));
        r.maxFrames = static_cast<int>(m.get<long long>());
    }
    const Json& ev = root["events"];
    if (!ev.is_array()) return fail("events", "expected an array");
    int last = 0;
    for (size_t i = 0; i < ev.size(); ++i) {
        const std::string p = "events[" + std::to_string(i) + "]";
        const Json& e = ev[i];
        if (!e.is_array() || e.size() != 2 || !e[0].is_number_integer() || !e[1].is_string())
            return fail(p, "expected [frame, \"action\"]");
        const long long frame = e[0].get<long long>();
        if (frame < 0 || frame > kMaxFrames) return fail(p + "[0]", "expected a frame from 0 to " + std::to_string(kMaxFrames));
        // Equal frames are allowed and keep their order: 5, 5 passes, while 5, 4 fails at the
        // second event.
        if (frame < last) return fail(p + "[0]", "frames must not go backwards");
        Entry entry;
        entry.frame = static_cast<int>(frame);
        if (!ActionFromName(e[1].get<std::string>(), entry.action))
            return fail(p + "[1]", "expected one of \"jump_down\", \"jump_up\", \"switch\", \"pause\", \"resume\"");
        last = entry.frame;
        r.events.push_back(entry);
    }
    return r;
}

std::optional<ReplayFile> ReplayFile::Load(const std::string& path, std::string& error) {
    // 64 MiB, or 67,108,864 bytes.
    constexpr std::size_t kMaxBytes = 64u << 20;
    FileIO::ReadResult read = FileIO::Read(path, kMaxBytes);
    if (read.status != FileIO::ReadResult::Status::Ok) {
        error = FileIO::CannotRead(path, read, kMaxBytes);
        return std::nullopt;
    }
    // The path doubles as the file name in Parse's messages.
    return Parse(read.bytes, path, error);
}

bool ReplayFile::Save(const std::string& path, std::string& error) const {
    std::string why;
    if (FileIO::WriteAtomically(path, ToJson(), why)) return true;
    error = path + ": cannot be written (" + why + ")";
    return false;
}

}  // namespace zorbin
