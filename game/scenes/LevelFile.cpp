/*
 * Turns the text of a level into a LevelFile or a one-line error. Load reads the file under a size
 * cap and passes it to Parse, which checks the nesting, builds the JSON tree, has ParseRoot walk
 * it and finally applies LevelBudget. The small readers share one convention: they take a value
 * with its key path and either return it checked or throw a LevelError, so the first problem ends
 * the walk. The seam search stands apart and runs only through SeamProblem.
 */
#include "game/scenes/LevelFile.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include <nlohmann/json.hpp>

#include "engine/platform/FileIO.h"
#include "engine/platform/Json.h"
#include "game/scenes/LevelBudget.h"

namespace zorbin {

namespace {

using Json = nlohmann::json;

constexpr int kMaxNesting = 64;
// The physics merges points closer than 0.00375 and drops shapes left without an area; sizes
// and point spacing keep clear of that wherever a level lies.
constexpr float kMinFeature = 0.01f;

// Thrown inside the parser only; Parse turns it into the one-line message.
struct LevelError {
    // The full route to the value, such as "platforms[2].size".
    std::string path;
    std::string problem;
};

// Being marked as not returning lets functions such as OneOf end in a call to it without a return
// value.
[[noreturn]] void Fail(const std::string& path, const std::string& problem) { throw LevelError{path, problem}; }

// Top-level keys have an empty parent and so get no leading dot: "finish" stays as it is, and
// "pos" below it becomes "finish.pos".
std::string Key(const std::string& parent, const std::string& key) { return parent.empty() ? key : parent + "." + key; }
std::string Index(const std::string& parent, size_t i) { return parent + "[" + std::to_string(i) + "]"; }

const Json& Object(const Json& j, const std::string& path) {
    if (!j.is_object()) Fail(path, "expected an object");
    return j;
}

// Rejecting unknown keys means that a misspelt optional key is reported instead of silently
// leaving the default in place.
void AllowOnly(const Json& obj, const std::string& path, std::initializer_list<const char*> keys) {
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        bool known = false;
        for (const char* k : keys) known = known || it.key() == k;
        if (!known) Fail(Key(path, it.key()), "unknown key");
    }
}

// The pointer leads into the tree and lasts as long as the tree does. A key set to null counts as
// found, so a caller that takes null for absence has to test for it.
const Json* Find(const Json& obj, const char* key) {
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

const Json& Require(const Json& obj, const std::string& path, const char* key) {
    const Json* j = Find(obj, key);
    if (!j) Fail(Key(path, key), "missing required key");
    return *j;
}

float Number(const Json& j, const std::string& path) {
    if (!j.is_number()) Fail(path, "expected a number");
    const double v = j.get<double>();
    // Tested as a double, before narrowing, so the conversion to float cannot overflow.
    if (!std::isfinite(v) || std::fabs(v) > 1e7) Fail(path, "expected a finite number of at most 1e7 in size");
    return static_cast<float>(v);
}

float PositiveNumber(const Json& j, const std::string& path) {
    const float v = Number(j, path);
    // Tested after narrowing to float, so a tiny value such as 1e-60, which becomes zero, is
    // refused too.
    if (!(v > 0.0f)) Fail(path, "expected a positive number");
    return v;
}

bool Bool(const Json& j, const std::string& path) {
    if (!j.is_boolean()) Fail(path, "expected true or false");
    return j.get<bool>();
}

// Every text of a level is a name or a tag: a line of its own in messages and files.
std::string String(const Json& j, const std::string& path) {
    if (!j.is_string()) Fail(path, "expected a string");
    std::string s = j.get<std::string>();
    // Unsigned, because with a signed char the bytes of non-ASCII UTF-8 text would be negative and
    // fail the test below.
    for (unsigned char c : s)
        if (c < 0x20 || c == 0x7f) Fail(path, "expected text without control characters");
    return s;
}

// The match is exact, including case. The list of choices is put together along the way and is
// complete when the loop ends without a match, ready for the message.
std::string OneOf(const Json& j, const std::string& path, std::initializer_list<const char*> values) {
    const std::string s = String(j, path);
    std::string list;
    for (const char* v : values) {
        if (s == v) return s;
        list += list.empty() ? std::string("\"") + v + "\"" : std::string(", \"") + v + "\"";
    }
    Fail(path, "expected one of " + list + ", not \"" + s + "\"");
}

glm::vec2 Vec2(const Json& j, const std::string& path) {
    if (!j.is_array() || j.size() != 2) Fail(path, "expected an array of 2 numbers");
    return {Number(j[0], Index(path, 0)), Number(j[1], Index(path, 1))};
}

glm::vec2 Size(const Json& j, const std::string& path) {
    const glm::vec2 v = Vec2(j, path);
    if (!(v.x > 0.0f) || !(v.y > 0.0f)) Fail(path, "expected positive sizes");
    // A separate test so that the message fits the mistake: -1 is told to be positive, 0.005 to be
    // at least 0.01.
    if (v.x < kMinFeature || v.y < kMinFeature) Fail(path, "expected sizes of at least 0.01");
    return v;
}

const Json& Array(const Json& j, const std::string& path) {
    if (!j.is_array()) Fail(path, "expected an array");
    // Caps the length before the entries are visited. This also covers lists that LevelBudget does
    // not count, such as the points of a polygon and the types of an area.
    if (j.size() > 100000) Fail(path, "too many entries");
    return j;
}

LevelFile::Box ParseBox(const Json& j, const std::string& path) {
    Object(j, path);
    AllowOnly(j, path, {"pos", "size"});
    // Braces evaluate from left to right, so a problem in the position is reported before one in
    // the size.
    return {Vec2(Require(j, path, "pos"), Key(path, "pos")), Size(Require(j, path, "size"), Key(path, "size"))};
}

// Box2D needs convex polygons of 3 to 8 points with a real area.
void CheckPolygon(const std::vector<glm::vec2>& pts, const std::string& path) {
    if (pts.size() < 3 || pts.size() > 8) Fail(path, "a polygon needs 3 to 8 points");
    // Compares all pairs, not just neighbours, so a point repeated further round the outline is
    // found as well. With at most 8 points that is 28 distances.
    for (size_t i = 0; i < pts.size(); ++i)
        for (size_t j = i + 1; j < pts.size(); ++j)
            if (glm::distance(pts[i], pts[j]) < kMinFeature) Fail(path, "the polygon has points closer than 0.01");
    double area = 0;
    int sign = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        const glm::vec2 a = pts[i], b = pts[(i + 1) % pts.size()], c = pts[(i + 2) % pts.size()];
        // Sums twice the signed area. The corners (0,0), (1,0), (1,1), (0,1) add 0, 1, 1 and 0,
        // which makes 2 and halves to an area of 1.
        area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
        const double cross = static_cast<double>(b.x - a.x) * (c.y - b.y) - static_cast<double>(b.y - a.y) * (c.x - b.x);
        // Three points in a line make no turn. They are allowed and leave the direction seen so
        // far alone.
        if (std::fabs(cross) < 1e-9) continue;
        const int s = cross > 0 ? 1 : -1;
        // The first real turn sets the direction and later ones must agree with it. Clockwise and
        // counter-clockwise outlines are therefore both accepted.
        if (sign != 0 && s != sign) Fail(path, "the polygon is not convex");
        sign = s;
    }
    // The sign depends only on the winding, so the size alone is tested. The bound 1e-4 is the
    // area of a square with sides of 0.01.
    if (std::fabs(area) * 0.5 < 1e-4) Fail(path, "the polygon has no area");
}

LevelFile::Platform ParsePlatform(const Json& j, const std::string& path) {
    Object(j, path);
    AllowOnly(j, path, {"shape", "pos", "size", "angle", "points", "tag", "lock"});
    LevelFile::Platform p;
    // Read first because it decides which of the other keys are required and which are refused.
    const std::string shape = OneOf(Require(j, path, "shape"), Key(path, "shape"), {"box", "polygon"});
    p.tag = String(Require(j, path, "tag"), Key(path, "tag"));
    if (const Json* a = Find(j, "angle")) p.angle = Number(*a, Key(path, "angle"));
    if (shape == "box") {
        p.shape = LevelFile::Platform::Shape::Box;
        // AllowOnly lets the keys of both shapes through, so a key of the other shape gets this
        // clearer message instead of "unknown key".
        if (Find(j, "points")) Fail(Key(path, "points"), "only polygons have points");
        p.pos = Vec2(Require(j, path, "pos"), Key(path, "pos"));
        p.size = Size(Require(j, path, "size"), Key(path, "size"));
    } else {
        p.shape = LevelFile::Platform::Shape::Polygon;
        if (Find(j, "size")) Fail(Key(path, "size"), "polygons have points, not a size");
        // Optional for polygons. Without it the position stays at (0, 0) and the points are plain
        // level coordinates, apart from the angle.
        if (const Json* pos = Find(j, "pos")) p.pos = Vec2(*pos, Key(path, "pos"));
        const std::string pp = Key(path, "points");
        const Json& pts = Array(Require(j, path, "points"), pp);
        for (size_t i = 0; i < pts.size(); ++i) p.points.push_back(Vec2(pts[i], Index(pp, i)));
        // Runs on the unrotated points, which is enough because turning and moving a polygon
        // changes neither its shape nor its area.
        CheckPolygon(p.points, pp);
    }
    if (const Json* lock = Find(j, "lock")) {
        const std::string lp = Key(path, "lock");
        Object(*lock, lp);
        AllowOnly(*lock, lp, {"lockedTag", "hideOnUnlock"});
        // An empty lock object still locks the platform, with the defaults of Lock. Only leaving
        // out the key keeps p.lock empty.
        LevelFile::Lock l;
        if (const Json* t = Find(*lock, "lockedTag")) l.lockedTag = String(*t, Key(lp, "lockedTag"));
        if (const Json* h = Find(*lock, "hideOnUnlock")) l.hideOnUnlock = Bool(*h, Key(lp, "hideOnUnlock"));
        p.lock = l;
    }
    return p;
}

// Corners of a platform in level space, as the scene places its collider.
std::vector<glm::vec2> Outline(const LevelFile::Platform& p) {
    std::vector<glm::vec2> local;
    if (p.shape == LevelFile::Platform::Shape::Box) {
        const glm::vec2 h = p.size * 0.5f;
        // The corners go round the box in order, since Touch takes each pair of neighbours as an
        // edge.
        local = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    } else {
        local = p.points;
    }
    const double a = static_cast<double>(p.angle) * 3.14159265358979323846 / 180.0;
    const float c = static_cast<float>(std::cos(a)), s = static_cast<float>(std::sin(a));
    // Rotates about the platform's own origin first and moves it afterwards. With an angle of 90
    // and pos (10, 0), the corner (2, 1) turns to (-1, 2) and lands on (9, 2).
    for (auto& v : local) v = p.pos + glm::vec2(c * v.x - s * v.y, s * v.x + c * v.y);
    return local;
}

// Convex outlines that overlap or come within `gap` of each other on every edge normal.
bool Touch(const std::vector<glm::vec2>& a, const std::vector<glm::vec2>& b, float gap) {
    // The edges of both outlines have to be tried, since the direction that separates them may
    // belong to either one.
    for (const auto* poly : {&a, &b}) {
        for (size_t i = 0; i < poly->size(); ++i) {
            const glm::vec2 e = (*poly)[(i + 1) % poly->size()] - (*poly)[i];
            const float len = std::hypot(e.x, e.y);
            // An edge without length has no direction, and dividing by it below would spoil the
            // normal.
            if (len < 1e-6f) continue;
            // Unit length keeps the projections in level units, so they can be compared with
            // `gap`.
            const glm::vec2 n{-e.y / len, e.x / len};
            float amin = INFINITY, amax = -INFINITY, bmin = INFINITY, bmax = -INFINITY;
            for (const auto& v : a) amin = std::min(amin, glm::dot(v, n)), amax = std::max(amax, glm::dot(v, n));
            for (const auto& v : b) bmin = std::min(bmin, glm::dot(v, n)), bmax = std::max(bmax, glm::dot(v, n));
            // One direction with a wide enough gap proves the outlines apart. With a gap of 0.02,
            // upright boxes 0.01 apart touch and those 0.03 apart do not. Near corners this is
            // slightly generous: an offset of 0.015 on both axes still counts as touching, though
            // the corners are about 0.021 apart.
            if (bmin - amax > gap || amin - bmax > gap) return false;
        }
    }
    return true;
}

// Tags are free text in the file. Those not listed here are left out of the seam search.
bool SurfaceTag(const std::string& t) {
    return t == "RedGround" || t == "BlueGround" || t == "NeutralGround" || t == "Random";
}

// Touching two surfaces of different tags at once kills, so a seam between two such platforms
// is a trap the player cannot see. Random platforms draw their colours one by one and may differ
// even from each other. Deadly pieces may sit on anything: touching them kills anyway.
std::optional<std::string> FindSeam(const std::vector<LevelFile::Platform>& platforms) {
    constexpr float kGap = 0.02f;
    // Worked out once per platform, because the loops below may use each outline against many
    // others.
    std::vector<std::vector<glm::vec2>> outlines;
    for (const auto& p : platforms) outlines.push_back(Outline(p));
    for (size_t i = 0; i < platforms.size(); ++i) {
        const std::string& ti = platforms[i].tag;
        if (!SurfaceTag(ti)) continue;
        for (size_t j = i + 1; j < platforms.size(); ++j) {
            const std::string& tj = platforms[j].tag;
            // Equal tags may touch, except for two Random ones. RedGround against RedGround is
            // skipped, while Random against Random goes on to the distance test.
            if (!SurfaceTag(tj) || (ti == tj && ti != "Random")) continue;
            if (Touch(outlines[i], outlines[j], kGap))
                return Index("platforms", j) + ": touches platforms[" + std::to_string(i) + "] (" + tj + " against " + ti +
                       "): the zorbin dies on a seam of two tags";
        }
    }
    return std::nullopt;
}

template <typename F>
void EachOf(const Json& root, const char* key, F&& f) {
    // A missing key means no calls at all, so the level's list stays empty.
    const Json* j = Find(root, key);
    if (!j) return;
    const Json& arr = Array(*j, key);
    for (size_t i = 0; i < arr.size(); ++i) f(arr[i], Index(key, i));
}

// Reads the keys in a fixed order, which decides the problem that is reported when a level has
// several.
LevelFile ParseRoot(const Json& root) {
    Object(root, "(top level)");
    AllowOnly(root, "", {"format", "name", "environment", "playerStart", "playerStartColor", "finish", "debug",
                         "platforms", "coins", "crystals", "checkpoints", "areas", "switchGates", "speedUpPickups",
                         "tutorial", "tutorialRegions", "medals"});
    const std::string format = String(Require(root, "", "format"), "format");
    if (format != LevelFile::kFormat) Fail("format", std::string("expected \"") + LevelFile::kFormat + "\", not \"" + format + "\"");
    LevelFile lv;
    lv.name = String(Require(root, "", "name"), "name");
    if (lv.name.empty()) Fail("name", "must not be empty");
    if (const Json* e = Find(root, "environment")) lv.environment = OneOf(*e, "environment", {"Ocean", "Jungle"});
    lv.playerStart = Vec2(Require(root, "", "playerStart"), "playerStart");
    if (const Json* c = Find(root, "playerStartColor")) lv.playerStartColor = OneOf(*c, "playerStartColor", {"Red", "Blue"});
    lv.finish = ParseBox(Require(root, "", "finish"), "finish");
    if (const Json* d = Find(root, "debug")) {
        Object(*d, "debug");
        AllowOnly(*d, "debug", {"showAllSpeedUpPickups", "hideAllObjectivePickups", "unlockAllPlatforms"});
        if (const Json* v = Find(*d, "showAllSpeedUpPickups")) lv.showAllSpeedUpPickups = Bool(*v, "debug.showAllSpeedUpPickups");
        if (const Json* v = Find(*d, "hideAllObjectivePickups")) lv.hideAllObjectivePickups = Bool(*v, "debug.hideAllObjectivePickups");
        if (const Json* v = Find(*d, "unlockAllPlatforms")) lv.unlockAllPlatforms = Bool(*v, "debug.unlockAllPlatforms");
    }
    // EachOf accepts a missing key, so this line is what makes the platforms required. An empty
    // array passes.
    Array(Require(root, "", "platforms"), "platforms");
    EachOf(root, "platforms", [&](const Json& j, const std::string& p) { lv.platforms.push_back(ParsePlatform(j, p)); });
    EachOf(root, "coins", [&](const Json& j, const std::string& p) { lv.coins.push_back(Vec2(j, p)); });
    EachOf(root, "crystals", [&](const Json& j, const std::string& p) { lv.crystals.push_back(Vec2(j, p)); });
    EachOf(root, "checkpoints", [&](const Json& j, const std::string& p) {
        Object(j, p);
        AllowOnly(j, p, {"pos", "size", "color"});
        LevelFile::Checkpoint c;
        c.pos = Vec2(Require(j, p, "pos"), Key(p, "pos"));
        // A missing size or colour leaves the default of Checkpoint.
        if (const Json* s = Find(j, "size")) c.size = Size(*s, Key(p, "size"));
        if (const Json* col = Find(j, "color")) c.color = OneOf(*col, Key(p, "color"), {"Red", "Blue"});
        lv.checkpoints.push_back(c);
    });
    EachOf(root, "areas", [&](const Json& j, const std::string& p) {
        Object(j, p);
        AllowOnly(j, p, {"pos", "size", "types", "force"});
        LevelFile::Area a;
        a.pos = Vec2(Require(j, p, "pos"), Key(p, "pos"));
        a.size = Size(Require(j, p, "size"), Key(p, "size"));
        const std::string tp = Key(p, "types");
        const Json& types = Array(Require(j, p, "types"), tp);
        for (size_t i = 0; i < types.size(); ++i) {
            const std::string t = OneOf(types[i], Index(tp, i), {"NoAcceleration", "NoFriction", "NoGravity"});
            // The bits are combined, so NoAcceleration with NoGravity gives 1 | 4 = 5, and naming
            // a type twice changes nothing. An empty list leaves the mask at 0.
            a.typeMask |= t == "NoAcceleration" ? 1 : t == "NoFriction" ? 2 : 4;
        }
        if (const Json* f = Find(j, "force")) a.force = Vec2(*f, Key(p, "force"));
        lv.areas.push_back(a);
    });
    EachOf(root, "switchGates", [&](const Json& j, const std::string& p) { lv.switchGates.push_back(ParseBox(j, p)); });
    EachOf(root, "speedUpPickups", [&](const Json& j, const std::string& p) {
        Object(j, p);
        AllowOnly(j, p, {"pos", "type", "objectivesToUnlock"});
        LevelFile::SpeedUp s;
        s.pos = Vec2(Require(j, p, "pos"), Key(p, "pos"));
        if (const Json* t = Find(j, "type")) s.type = OneOf(*t, Key(p, "type"), {"Bolt", "Skate"});
        if (const Json* o = Find(j, "objectivesToUnlock")) {
            const std::string op = Key(p, "objectivesToUnlock");
            // A number written as 2.0 is refused because it is not stored as an integer. The range
            // is tested on the wide type, before the value is narrowed to int.
            if (!o->is_number_integer() || o->get<long long>() < 0 || o->get<long long>() > 3)
                Fail(op, "expected a whole number from 0 to 3");
            s.objectivesToUnlock = static_cast<int>(o->get<long long>());
        }
        lv.speedUpPickups.push_back(s);
    });
    if (const Json* m = Find(root, "medals")) {
        Object(*m, "medals");
        AllowOnly(*m, "medals", {"gold", "silver"});
        LevelFile::Medals md;
        md.gold = PositiveNumber(Require(*m, "medals", "gold"), "medals.gold");
        md.silver = PositiveNumber(Require(*m, "medals", "silver"), "medals.silver");
        // Times count downwards in merit, so silver has to be at least as long as gold. Equal
        // times are accepted.
        if (md.silver < md.gold) Fail("medals.silver", "must not be faster than the gold time");
        lv.medals = md;
    }
    // An explicit null means the same as leaving out the key.
    if (const Json* t = Find(root, "tutorial"); t && !t->is_null())
        lv.tutorial = OneOf(*t, "tutorial", {"IntroTutorial", "Tutorial1", "Tutorial2"});
    EachOf(root, "tutorialRegions", [&](const Json& j, const std::string& p) {
        Object(j, p);
        AllowOnly(j, p, {"id", "x", "width", "timeScale", "key"});
        LevelFile::TutorialRegion r;
        r.id = String(Require(j, p, "id"), Key(p, "id"));
        r.x = Number(Require(j, p, "x"), Key(p, "x"));
        if (const Json* w = Find(j, "width")) r.width = PositiveNumber(*w, Key(p, "width"));
        if (const Json* s = Find(j, "timeScale")) {
            r.timeScale = Number(*s, Key(p, "timeScale"));
            // Both ends are allowed, so a region may set a time scale of 0.
            if (r.timeScale < 0.0f || r.timeScale > 10.0f) Fail(Key(p, "timeScale"), "expected a number from 0 to 10");
        }
        // With null or no key, r.key stays empty and the region is not a text region.
        if (const Json* k = Find(j, "key"); k && !k->is_null()) r.key = String(*k, Key(p, "key"));
        lv.tutorialRegions.push_back(r);
    });
    return lv;
}

}  // namespace

std::optional<LevelFile> LevelFile::Parse(const std::string& text, const std::string& file, std::string& error) {
    using Json = nlohmann::json;
    // A level nests five deep; a deeper text is refused before it is turned into a tree.
    if (zorbin::Json::MaxNesting(text) > kMaxNesting) {
        error = file + ": nested deeper than " + std::to_string(kMaxNesting) + " levels";
        return std::nullopt;
    }
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::parse_error& e) {
        // This handler has to come before the next one, which catches the base class and would
        // otherwise take syntax errors as well.
        error = file + ": not valid JSON (byte " + std::to_string(e.byte) + ")";
        return std::nullopt;
    } catch (const Json::exception&) {
        // Reached for well-formed text with a number too large for a double, such as 1e999.
        error = file + ": not valid JSON (a number is out of range)";
        return std::nullopt;
    }
    std::optional<LevelFile> level;
    try {
        level = ParseRoot(root);
    } catch (const LevelError& e) {
        error = file + ": " + (e.path.empty() ? std::string("(top level)") : e.path) + ": " + e.problem;
        return std::nullopt;
    }
    std::string path, problem;
    // The level is set here, since ParseRoot either returns one or throws. The budget comes last
    // because its boxes rely on the sizes and points checked during the walk.
    if (!LevelBudget::Check(*level, path, problem)) {
        error = file + ": " + path + ": " + problem;
        return std::nullopt;
    }
    return level;
}

std::optional<std::string> LevelFile::SeamProblem() const { return FindSeam(platforms); }

std::optional<LevelFile> LevelFile::Load(const std::string& path, std::string& error) {
    // 16 shifted left by 20 bits is 16777216 bytes, or 16 MiB.
    constexpr std::size_t kMaxBytes = 16u << 20;
    FileIO::ReadResult read = FileIO::Read(path, kMaxBytes);
    if (read.status != FileIO::ReadResult::Status::Ok) {
        error = FileIO::CannotRead(path, read, kMaxBytes);
        return std::nullopt;
    }
    // The path doubles as the source name at the start of each message from Parse.
    return Parse(read.bytes, path, error);
}

}  // namespace zorbin
