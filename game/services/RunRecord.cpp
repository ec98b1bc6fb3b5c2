/*
 * Converts a finished run to JSON and back. ToJson writes the record as it stands, while FromJson
 * tests each member before using it and gives up at the first problem, so a caller gets a complete
 * record or none. Positions travel as Base64 of raw floats, and both directions must agree on that
 * layout of 8 bytes per position.
 */
#include "game/services/RunRecord.h"

#include <cmath>
#include <cstring>

#include "engine/platform/Base64.h"
#include "engine/platform/Json.h"

namespace zorbin {

namespace {

// FromJson refuses the whole run over one name not listed here, so a new action has to be added
// here as well.
bool IsAction(const std::string& s) {
    return s == "jump_down" || s == "jump_up" || s == "switch" || s == "pause" || s == "resume";
}

// The finite test matters because NaN compares false with everything and would slip through range
// checks such as t < 0.
bool FiniteFloat(const nlohmann::json& j, float& out) { return Json::ToFloat(j, out) && std::isfinite(out); }

}  // namespace

nlohmann::json RunRecord::ToJson() const {
    nlohmann::json j;
    j["format"] = kFormat;
    // The record's own version and not the current constant, so an old run written again still
    // counts as old in Matches.
    j["simulation"] = simulation;
    j["levelHash"] = levelHash;
    j["stepDelta"] = Json::FromFloat(stepDelta);
    j["finishTime"] = Json::FromFloat(finishTime);
    nlohmann::json in = nlohmann::json::array();
    for (const Input& i : inputs) in.push_back({i.frame, i.action});
    j["inputs"] = std::move(in);
    nlohmann::json sp = nlohmann::json::array();
    for (float s : splits) sp.push_back(Json::FromFloat(s));
    j["splits"] = std::move(sp);
    // Positions as little-endian float pairs: a third of the size of JSON numbers, and exact.
    std::string bytes(path.size() * 8, '\0');
    // Position k takes bytes k * 8 to k * 8 + 7, x before y; position 2 fills bytes 16 to 23.
    for (std::size_t k = 0; k < path.size(); ++k) {
        std::memcpy(&bytes[k * 8], &path[k].x, 4);
        std::memcpy(&bytes[k * 8 + 4], &path[k].y, 4);
    }
    if (!path.empty()) j["path"] = Base64::Encode(std::string_view(bytes));
    return j;
}

std::optional<RunRecord> RunRecord::FromJson(const nlohmann::json& j, std::string& error) {
    auto fail = [&](const std::string& why) -> std::optional<RunRecord> {
        error = why;
        return std::nullopt;
    };
    if (!j.is_object()) return fail("a run is not an object");
    if (!j.contains("format") || !j["format"].is_string() || j["format"].get<std::string>() != kFormat)
        return fail(std::string("a run is not \"") + kFormat + "\"");
    RunRecord r;
    if (!j.contains("simulation") || !Json::ToInt32(j["simulation"], r.simulation) || r.simulation < 1)
        return fail("a run's simulation is not a version number");
    // Read as 64 bits first, because a direct cast would cut 4294967296 down to 0 and accept it.
    if (!j.contains("levelHash") || !j["levelHash"].is_number_unsigned() || j["levelHash"].get<std::uint64_t>() > 0xFFFFFFFFull)
        return fail("a run's level hash is not a 32-bit number");
    r.levelHash = static_cast<std::uint32_t>(j["levelHash"].get<std::uint64_t>());
    if (!j.contains("stepDelta") || !FiniteFloat(j["stepDelta"], r.stepDelta) || r.stepDelta <= 0.0f || r.stepDelta > 1.0f)
        return fail("a run's step time is not a time");
    if (!j.contains("finishTime") || !FiniteFloat(j["finishTime"], r.finishTime) || r.finishTime < 0.0f)
        return fail("a run's finish time is not a time");
    if (!j.contains("inputs") || !j["inputs"].is_array() || j["inputs"].size() > kMaxEvents)
        return fail("a run's inputs are not a list");
    std::int32_t last = 0;
    // Frames may repeat but not go back: 5, 5, 9 passes and 5, 4 fails. Starting from 0 also rules
    // out a negative first frame.
    for (const auto& e : j["inputs"]) {
        Input in;
        if (!e.is_array() || e.size() != 2 || !Json::ToInt32(e[0], in.frame) || in.frame < last || !e[1].is_string() ||
            !IsAction(e[1].get<std::string>()))
            return fail("a run's input is not [frame, action] in frame order");
        in.action = e[1].get<std::string>();
        last = in.frame;
        r.inputs.push_back(std::move(in));
    }
    if (!j.contains("splits") || !j["splits"].is_array() || j["splits"].size() > kMaxSplits)
        return fail("a run's splits are not a list");
    for (const auto& s : j["splits"]) {
        float t = 0.0f;
        if (!FiniteFloat(s, t) || t < 0.0f) return fail("a run's split is not a time");
        r.splits.push_back(t);
    }
    if (j.contains("path")) {
        // Bounds the text before it is decoded. 216,000 positions are 1,728,000 bytes or 2,304,000
        // Base64 characters, and the limit comes to 2,304,016.
        if (!j["path"].is_string() || j["path"].get<std::string>().size() > (kMaxSteps * 8 / 3 + 4) * 4)
            return fail("a run's path is not text of its size");
        auto bytes = Base64::Decode(j["path"].get<std::string>());
        // 24 bytes make 3 positions, 20 are refused. Empty data is refused too, as ToJson leaves
        // the member out when there are no positions.
        if (!bytes || bytes->empty() || bytes->size() % 8 != 0) return fail("a run's path is not whole positions");
        r.path.resize(bytes->size() / 8);
        for (std::size_t k = 0; k < r.path.size(); ++k) {
            std::memcpy(&r.path[k].x, bytes->data() + k * 8, 4);
            std::memcpy(&r.path[k].y, bytes->data() + k * 8 + 4, 4);
            // Raw bytes can spell NaN or infinity, so each decoded position is tested.
            if (!std::isfinite(r.path[k].x) || !std::isfinite(r.path[k].y)) return fail("a run's path has a position that is not a number");
        }
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        if (k != "format" && k != "simulation" && k != "levelHash" && k != "stepDelta" && k != "finishTime" &&
            k != "inputs" && k != "splits" && k != "path")
            return fail("a run has the unknown member \"" + k + "\"");
    }
    return r;
}

}  // namespace zorbin
