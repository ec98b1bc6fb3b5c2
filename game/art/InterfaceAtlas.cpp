/*
 * Paints the interface's small pictures from signed distance shapes into one 1024 by 512 texture
 * and hands out a sprite for each. Painters() lists the pictures in cell order; Paint() runs each
 * over its own cell and turns the blended result into straight alpha bytes. SavePainted writes
 * those bytes behind a header, and TheAtlas, on first use, loads them back through ReadPainted or
 * calls Paint itself. Get and GetTexture go through that one shared atlas. A painter's place in
 * the list fixes its cell in both the pixels and the sprite rectangles, so the two loops must
 * count cells alike.
 */
#include "game/art/InterfaceAtlas.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/core/Color.h"
#include "engine/core/Log.h"
#include "engine/platform/FileIO.h"
#include "engine/platform/GeneratedContent.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "game/art/ArtPalette.h"

namespace zorbin {

namespace {

// 8 by 4 gives 32 cells, and the painters take 26. A 33rd would need another row: Paint would
// write past the end of its pixels without one.
constexpr int kCols = 8;
constexpr int kRows = 4;

// Signed distances in cell units (the cell is -1..1 on both axes, y up).
float Circle(glm::vec2 p, glm::vec2 c, float r) { return glm::length(p - c) - r; }

// `half` is the full half-size with the rounding included: the box is shrunk by `round` first and
// the distance then grown by it, so rounding cuts the corners without moving the sides. It must
// not exceed the smaller half-size, or the shape grows past it.
float Box(glm::vec2 p, glm::vec2 c, glm::vec2 half, float round = 0.0f) {
    const glm::vec2 d = glm::abs(p - c) - half + glm::vec2(round);
    return glm::length(glm::max(d, glm::vec2(0.0f))) + std::min(std::max(d.x, d.y), 0.0f) - round;
}

// A line with round ends: p is projected on a-b and held between the ends, so beyond them the
// distance is to the end point itself. a and b must differ, as their squared distance is the
// divisor.
float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float r) {
    const glm::vec2 pa = p - a, ba = b - a;
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - r;
}

// Works for convex and concave outlines in either winding. It needs at least one point, and
// neighbouring points must differ because each edge's squared length is a divisor.
float Polygon(glm::vec2 p, const std::vector<glm::vec2>& v) {
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const glm::vec2 e = v[j] - v[i], w = p - v[i];
        const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        // Kept squared through the loop, so one square root at the end is enough.
        d = std::min(d, glm::dot(b, b));
        const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        // Flips the sign at each edge that a horizontal ray from p crosses; an odd number of
        // crossings leaves it negative, which means inside. Testing one end with >= and the other
        // with < counts a corner shared by two edges once.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

// Paints over `dst` the colour `c` where the distance is inside, smoothed over one texel.
void Over(Color& dst, float dist, const Color& c, float texel) {
    // Half covered on the edge itself, full from half a texel inside and nothing from half a texel
    // outside. The sums below leave dst with its colour multiplied by its alpha, which Paint
    // divides out again at the end.
    const float a = std::clamp(0.5f - dist / texel, 0.0f, 1.0f) * c.a;
    dst.r = c.r * a + dst.r * (1.0f - a);
    dst.g = c.g * a + dst.g * (1.0f - a);
    dst.b = c.b * a + dst.b * (1.0f - a);
    dst.a = a + dst.a * (1.0f - a);
}

using Painter = std::function<void(glm::vec2 p, Color& out, float texel)>;

// Later shapes cover earlier ones: the discs hide the lower ends of the ribbon, and the smaller
// disc leaves a darker rim 0.12 wide, about 7 texels.
void Medal(glm::vec2 p, Color& o, float t, const Color& metal) {
    const Color ribbon(0.20f, 0.45f, 0.95f, 1.0f);
    Over(o, std::min(Segment(p, {-0.3f, 0.9f}, {-0.05f, 0.1f}, 0.14f), Segment(p, {0.3f, 0.9f}, {0.05f, 0.1f}, 0.14f)),
         ribbon, t);
    Over(o, Circle(p, {0, -0.25f}, 0.62f), metal * 0.8f, t);
    Over(o, Circle(p, {0, -0.25f}, 0.5f), metal, t);
    std::vector<glm::vec2> star;
    for (int i = 0; i < 10; ++i) {
        // Ten points 36 degrees apart, starting straight up, with the even ones on the outer
        // radius: five tips and five notches.
        const float a = glm::half_pi<float>() + glm::pi<float>() * static_cast<float>(i) / 5.0f;
        const float r = i % 2 ? 0.13f : 0.32f;
        star.push_back({std::cos(a) * r, -0.25f + std::sin(a) * r});
    }
    Over(o, Polygon(p, star), Color::Lerp(metal, Color::White(), 0.55f), t);
}

const std::vector<std::pair<std::string, Painter>>& Painters() {
    using namespace ArtPalette;
    // The order is the cell order, and the names go into the painted file's header, so adding,
    // renaming or moving an entry makes older files refused. Each painter starts on a clear colour
    // and lays its shapes from back to front.
    static const std::vector<std::pair<std::string, Painter>> painters = {
        {"White", [](glm::vec2, Color& o, float) { o = Color::White(); }},
        {"Circle", [](glm::vec2 p, Color& o, float t) { Over(o, Circle(p, {0, 0}, 0.95f), Color::White(), t); }},
        {"RoundedRect", [](glm::vec2 p, Color& o, float t) { Over(o, Box(p, {0, 0}, {0.95f, 0.95f}, 0.4f), Color::White(), t); }},
        {"Pause",
         [](glm::vec2 p, Color& o, float t) {
             Over(o, Circle(p, {0, 0}, 0.95f), Color(0.1f, 0.1f, 0.16f, 0.55f), t);
             Over(o, std::min(Box(p, {-0.25f, 0}, {0.12f, 0.45f}, 0.06f), Box(p, {0.25f, 0}, {0.12f, 0.45f}, 0.06f)),
                  Color::White(), t);
         }},
        {"Play",
         [](glm::vec2 p, Color& o, float t) {
             Over(o, Circle(p, {0, 0}, 0.95f), Color(0.1f, 0.1f, 0.16f, 0.55f), t);
             Over(o, Polygon(p, {{-0.25f, -0.45f}, {-0.25f, 0.45f}, {0.5f, 0.0f}}), Color::White(), t);
         }},
        {"MedalBronze", [](glm::vec2 p, Color& o, float t) { Medal(p, o, t, kBronze); }},
        {"MedalSilver", [](glm::vec2 p, Color& o, float t) { Medal(p, o, t, kSilver); }},
        {"MedalGold", [](glm::vec2 p, Color& o, float t) { Medal(p, o, t, kGold); }},
        {"MedalNone",
         [](glm::vec2 p, Color& o, float t) {
             // The absolute value of a distance, less a half-width, is a ring along the shape's
             // edge: here from 0.51 to 0.61, close to the 0.62 of the real medals so they swap
             // without a jump in size.
             Over(o, std::abs(Circle(p, {0, -0.25f}, 0.56f)) - 0.05f, Color(1, 1, 1, 0.6f), t);
         }},
        {"Lock",
         [](glm::vec2 p, Color& o, float t) {
             // A full rounded loop; its lower part, down to y = -0.17, disappears under the body
             // painted next, which reaches up to 0.15.
             Over(o, std::abs(Box(p, {0, 0.3f}, {0.3f, 0.38f}, 0.3f)) - 0.09f, kSilver, t);
             Over(o, Box(p, {0, -0.3f}, {0.58f, 0.45f}, 0.12f), Color(0.95f, 0.78f, 0.25f, 1.0f), t);
             Over(o, std::min(Circle(p, {0, -0.2f}, 0.12f), Box(p, {0, -0.42f}, {0.05f, 0.15f})), kInk, t);
         }},
        {"Checkmark",
         [](glm::vec2 p, Color& o, float t) {
             Over(o, std::min(Segment(p, {-0.6f, 0.0f}, {-0.15f, -0.45f}, 0.14f),
                              Segment(p, {-0.15f, -0.45f}, {0.65f, 0.5f}, 0.14f)),
                  Color(0.30f, 0.85f, 0.40f, 1.0f), t);
         }},
        {"Zorbin",
         [](glm::vec2 p, Color& o, float t) {
             Over(o, Circle(p, {0, -0.05f}, 0.8f), kBlue, t);
             Over(o, Circle(p, {-0.25f, 0.12f}, 0.22f), Color::White(), t);
             Over(o, Circle(p, {0.25f, 0.12f}, 0.22f), Color::White(), t);
             Over(o, Circle(p, {-0.2f, 0.1f}, 0.1f), kInk, t);
             Over(o, Circle(p, {0.3f, 0.1f}, 0.1f), kInk, t);
             Over(o, Segment(p, {-0.18f, -0.35f}, {0.18f, -0.35f}, 0.05f), kInk, t);
         }},
        {"Coin",
         [](glm::vec2 p, Color& o, float t) {
             Over(o, Circle(p, {0, 0}, 0.9f), kGoldDark, t);
             Over(o, Circle(p, {0, 0}, 0.72f), kGold, t);
             Over(o, Box(p, {0, 0}, {0.12f, 0.45f}, 0.1f), Color(1.0f, 0.93f, 0.55f, 1.0f), t);
         }},
        {"Crystal",
         [](glm::vec2 p, Color& o, float t) {
             // The three facets share their corner points, so the two lighter ones stay within the
             // outline of the first.
             Over(o, Polygon(p, {{0, 0.9f}, {0.6f, 0.25f}, {0, -0.9f}, {-0.6f, 0.25f}}), kCrystalDeep, t);
             Over(o, Polygon(p, {{0, 0.9f}, {0.6f, 0.25f}, {0, 0.1f}, {-0.6f, 0.25f}}), kCrystal, t);
             Over(o, Polygon(p, {{0, 0.9f}, {0.22f, 0.25f}, {0, 0.1f}, {-0.22f, 0.25f}}),
                  Color::Lerp(kCrystal, Color::White(), 0.5f), t);
         }},
        {"ArrowLeft",
         [](glm::vec2 p, Color& o, float t) {
             Over(o, std::min(Segment(p, {0.3f, 0.6f}, {-0.3f, 0.0f}, 0.14f), Segment(p, {-0.3f, 0.0f}, {0.3f, -0.6f}, 0.14f)),
                  Color::White(), t);
         }},
        {"ArrowRight",
         [](glm::vec2 p, Color& o, float t) {
             Over(o, std::min(Segment(p, {-0.3f, 0.6f}, {0.3f, 0.0f}, 0.14f), Segment(p, {0.3f, 0.0f}, {-0.3f, -0.6f}, 0.14f)),
                  Color::White(), t);
         }},
        {"RadialCountdown",
         [](glm::vec2 p, Color& o, float t) { Over(o, std::abs(Circle(p, {0, 0}, 0.8f)) - 0.13f, Color::White(), t); }},
        {"Star",
         [](glm::vec2 p, Color& o, float t) {
             std::vector<glm::vec2> star;
             for (int i = 0; i < 10; ++i) {
                 const float a = glm::half_pi<float>() + glm::pi<float>() * static_cast<float>(i) / 5.0f;
                 const float r = i % 2 ? 0.38f : 0.92f;
                 star.push_back({std::cos(a) * r, std::sin(a) * r});
             }
             Over(o, Polygon(p, star), Color::White(), t);
         }},
        {"Home",
         [](glm::vec2 p, Color& o, float t) {
             const float roof = Polygon(p, {{-0.78f, 0.05f}, {0.0f, 0.78f}, {0.78f, 0.05f}});
             const float body = Box(p, {0, -0.3f}, {0.5f, 0.42f}, 0.04f);
             const float door = Box(p, {0, -0.48f}, {0.15f, 0.26f}, 0.04f);
             // The smaller of two distances joins shapes, and the larger of one and the other's
             // negative cuts the second out. The door reaches down to -0.74, just below the body's
             // -0.72, so no strip of white closes it at the bottom.
             Over(o, std::max(std::min(roof, body), -door), Color::White(), t);
         }},
        {"Restart",
         [](glm::vec2 p, Color& o, float t) {
             // Three quarters of a ring, open at the top right, with the arrowhead at its end.
             const float ring = std::abs(Circle(p, {0, 0}, 0.55f)) - 0.12f;
             const float gap = std::max(p.x - 0.02f, -p.y - 0.02f);
             Over(o, std::max(ring, -gap), Color::White(), t);
             Over(o, Polygon(p, {{0.02f, 0.88f}, {0.02f, 0.22f}, {0.42f, 0.55f}}), Color::White(), t);
         }},
        {"Continue",
         [](glm::vec2 p, Color& o, float t) {
             // Taking 0.08 off the distance grows the triangle on all sides and rounds its
             // corners.
             Over(o, Polygon(p, {{-0.3f, -0.52f}, {-0.3f, 0.52f}, {0.55f, 0.0f}}) - 0.08f, Color::White(), t);
         }},
        {"Stopwatch",
         [](glm::vec2 p, Color& o, float t) {
             Over(o, Box(p, {0, 0.84f}, {0.16f, 0.1f}, 0.04f), Color::White(), t);
             Over(o, Segment(p, {0, 0.6f}, {0, 0.76f}, 0.08f), Color::White(), t);
             Over(o, Segment(p, {0.5f, 0.5f}, {0.62f, 0.62f}, 0.07f), Color::White(), t);
             Over(o, std::abs(Circle(p, {0, -0.08f}, 0.66f)) - 0.1f, Color::White(), t);
             Over(o, std::min(Segment(p, {0, -0.08f}, {0, 0.34f}, 0.07f), Segment(p, {0, -0.08f}, {0.26f, -0.2f}, 0.07f)),
                  Color::White(), t);
         }},
        {"Gear",
         [](glm::vec2 p, Color& o, float t) {
             // Eight teeth round a ring.
             const float a = std::atan2(p.y, p.x);
             // The radius swings between 0.46 and 0.78 eight times a turn. Multiplying the cosine
             // by 3 before clamping flattens tips and valleys: above a cosine of 1/3 the radius
             // stays at 0.78.
             const float teeth = 0.62f + 0.16f * std::clamp(std::cos(a * 8.0f) * 3.0f, -1.0f, 1.0f);
             const float gear = glm::length(p) - teeth;
             Over(o, std::max(gear, -Circle(p, {0, 0}, 0.26f)), Color::White(), t);
         }},
        {"Trophy",
         [](glm::vec2 p, Color& o, float t) {
             // The larger distance keeps what both have in common: the part of the circle below y
             // = 0.72, which gives the cup a flat rim.
             const float cup = std::max(Circle(p, {0, 0.3f}, 0.52f), p.y - 0.72f);
             const float handles = std::min(std::abs(Circle(p, {-0.5f, 0.42f}, 0.2f)) - 0.07f,
                                            std::abs(Circle(p, {0.5f, 0.42f}, 0.2f)) - 0.07f);
             const float stem = Box(p, {0, -0.38f}, {0.08f, 0.2f});
             const float base = Box(p, {0, -0.68f}, {0.36f, 0.1f}, 0.04f);
             Over(o, std::min(std::min(cup, handles), std::min(stem, base)), Color::White(), t);
         }},
        {"NoSwitch",
         [](glm::vec2 p, Color& o, float t) {
             const float disc = Circle(p, {0, 0}, 0.82f);
             // The cell's centre lies between two texels, so the nearest texel centres are half a
             // texel from x = 0. Each is fully covered by one half and not at all by the other,
             // and the colours meet without a gap.
             Over(o, std::max(disc, p.x), kRed, t);
             Over(o, std::max(disc, -p.x), kBlue, t);
             Over(o, std::abs(disc) - 0.06f, Color::White(), t);
             Over(o, Segment(p, {-0.62f, 0.62f}, {0.62f, -0.62f}, 0.16f), Color::White(), t);
             Over(o, Segment(p, {-0.62f, 0.62f}, {0.62f, -0.62f}, 0.08f), kInk, t);
         }},
        {"Hand",
         [](glm::vec2 p, Color& o, float t) {
             // A hand pointing up with its index finger, outlined so it reads over any background.
             const float palm = Box(p, {0.06f, -0.42f}, {0.36f, 0.34f}, 0.2f);
             const float finger = Segment(p, {-0.16f, -0.2f}, {-0.16f, 0.72f}, 0.13f);
             const float knuckles = std::min(std::min(Circle(p, {0.08f, -0.1f}, 0.13f), Circle(p, {0.3f, -0.14f}, 0.12f)),
                                             Circle(p, {0.46f, -0.22f}, 0.1f));
             const float thumb = Segment(p, {-0.26f, -0.5f}, {-0.52f, -0.2f}, 0.11f);
             const float hand = std::min(std::min(palm, finger), std::min(knuckles, thumb));
             // The parts are joined into one distance before drawing. The dark copy, 0.07 larger,
             // therefore shows round the whole hand and leaves no lines where finger, thumb and
             // palm meet.
             Over(o, hand - 0.07f, kInk, t);
             Over(o, hand, Color::White(), t);
         }},
    };
    return painters;
}

// std::less<> lets Get look up a string_view without building a string first.
struct Atlas {
    std::shared_ptr<Texture> texture;
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites;
};

constexpr int kWidth = InterfaceAtlas::kCell * kCols;
constexpr int kHeight = InterfaceAtlas::kCell * kRows;
// Raised whenever a painter draws differently: a painted file of another version is not used.
constexpr uint32_t kPaintVersion = 1;
constexpr char kMagic[4] = {'Z', 'A', 'T', 'L'};
// Must equal the length of Header(): 4 magic bytes and four 4-byte numbers. If the two differ,
// ReadPainted's comparison can't match and it refuses every file.
constexpr size_t kHeaderBytes = 20;

// Names the painters in order, so a file painted for another set of pictures is refused.
uint32_t PaintersHash() {
    // FNV-1a over the names, wrapping at 32 bits by design. It sees the names and their order but
    // not what a painter draws, which is why kPaintVersion exists.
    uint32_t h = 2166136261u;
    for (const auto& [name, painter] : Painters()) {
        for (const char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
        // Ends each name with a byte of its own, so that "ab", "c" and "a", "bc" don't feed in the
        // same bytes.
        h = (h ^ 0xffu) * 16777619u;
    }
    return h;
}

std::string Header() {
    std::string h(kMagic, 4);
    // Lowest byte first whatever the machine's own order: the width 1024 becomes 0, 4, 0, 0.
    for (const uint32_t v : {kPaintVersion, static_cast<uint32_t>(kWidth), static_cast<uint32_t>(kHeight), PaintersHash()})
        for (int i = 0; i < 4; ++i) h.push_back(static_cast<char>((v >> (8 * i)) & 0xffu));
    return h;
}

Atlas& TheAtlas() {
    // Built once, by the first caller. Nothing called in here may ask for TheAtlas again, since
    // re-entering a static's initialisation is undefined; Paint and ReadPainted therefore work
    // without it.
    static Atlas atlas = [] {
        Atlas a;
        const int cell = InterfaceAtlas::kCell;
        a.texture = std::make_shared<Texture>(kWidth, kHeight, TextureFormat::RGBA8);
        a.texture->SetName("InterfaceAtlas");
        const auto painted = GeneratedContent::Find(InterfaceAtlas::kPaintedFile);
        // With no file found, or one refused, the pixels are painted here. ReadPainted leaves them
        // alone when it returns false, so either way they end up whole and from a single source.
        if (!painted || !InterfaceAtlas::ReadPainted(*painted, a.texture->Pixels())) a.texture->Pixels() = InterfaceAtlas::Paint();
        const auto& painters = Painters();
        for (size_t i = 0; i < painters.size(); ++i) {
            const int col = static_cast<int>(i) % kCols, row = static_cast<int>(i) / kCols;
            auto sprite = std::make_shared<Sprite>();
            sprite->name = painters[i].first;
            sprite->texture = a.texture;
            // One texel in from the cell's edge (inside its empty margin), so filtering never
            // reaches the neighbouring cell: the opaque "White" would show as a line.
            const float inset = 1.0f / static_cast<float>(cell);
            // Given as x, y, width, height. For "Circle" in column 1, x is (1 + 1/128) / 8 =
            // 129/1024 and the width 126/1024.
            sprite->uvRect = {(static_cast<float>(col) + inset) / kCols, (static_cast<float>(row) + inset) / kRows,
                              (1.0f - 2.0f * inset) / kCols, (1.0f - 2.0f * inset) / kRows};
            sprite->size = {static_cast<float>(cell), static_cast<float>(cell)};
            // The rounded corner ends 31 texels from the cell's edge, 7 of gap and 0.4 * 60 = 24
            // of radius, so a border of 40 holds it whole and the stretched middle stays plain.
            if (sprite->name == "RoundedRect") sprite->border = {40, 40, 40, 40};
            if (sprite->name == "White") {
                // Sample the middle only, so bilinear filtering never reaches a neighbour.
                sprite->uvRect = {(static_cast<float>(col) + 0.25f) / kCols, (static_cast<float>(row) + 0.25f) / kRows,
                                  0.5f / kCols, 0.5f / kRows};
            }
            a.sprites.emplace(sprite->name, sprite);
        }
        // Has to follow the last write to the pixels, which went in directly through Pixels().
        a.texture->MarkDirty();
        return a;
    }();
    return atlas;
}

}  // namespace

// Returns the atlas's own shared sprite, so a change made through it shows for everyone who asked
// for that name.
std::shared_ptr<Sprite> InterfaceAtlas::Get(std::string_view name) {
    auto& s = TheAtlas().sprites;
    if (auto it = s.find(name); it != s.end()) return it->second;
    Log::Warning("No interface sprite named " + std::string(name));
    return nullptr;
}

const std::shared_ptr<Texture>& InterfaceAtlas::GetTexture() { return TheAtlas().texture; }

// In painting order, not the sorted order of the sprite map, and without building the atlas.
std::vector<std::string> InterfaceAtlas::Names() {
    std::vector<std::string> out;
    for (const auto& [name, painter] : Painters()) out.push_back(name);
    return out;
}

std::vector<uint8_t> InterfaceAtlas::Paint() {
    std::vector<uint8_t> px(static_cast<size_t>(kWidth) * kHeight * 4, 0);
    const int cell = kCell;
    const float texel = 2.0f / static_cast<float>(cell - 8);  // cells keep a 4-texel margin
    const auto& painters = Painters();
    for (size_t i = 0; i < painters.size(); ++i) {
        const int col = static_cast<int>(i) % kCols, row = static_cast<int>(i) / kCols;
        for (int y = 0; y < cell; ++y)
            for (int x = 0; x < cell; ++x) {
                // Measures from the texel's centre to the cell's centre. The scale is 2/120, so
                // texel 4 lands at -0.992 and texel 0 at -1.058: shapes kept within -1..1 leave
                // the outer four texels empty.
                const glm::vec2 p((static_cast<float>(x) + 0.5f - cell * 0.5f) * texel,
                                  (static_cast<float>(y) + 0.5f - cell * 0.5f) * texel);
                Color c = Color::Clear();
                painters[i].second(p, c, texel);
                // Byte offset of the texel, rows counted from the bottom. Cell 9 is column 1, row
                // 1, and starts at (128 * 1024 + 128) * 4 = 524800.
                const size_t at = (static_cast<size_t>(row * cell + y) * static_cast<size_t>(kWidth) +
                                   static_cast<size_t>(col * cell + x)) * 4;
                // Straight alpha; fully transparent texels keep white so filtering stays clean.
                const float inv = c.a > 0.0f ? 1.0f / c.a : 0.0f;
                // Divides out the alpha that Over multiplied in. A white edge texel at half
                // coverage holds 0.5 in all four channels and becomes 255, 255, 255, 128; without
                // this, edges would darken when blended.
                const Color s = c.a > 0.0f ? Color(c.r * inv, c.g * inv, c.b * inv, c.a) : Color(1, 1, 1, 0);
                px[at] = static_cast<uint8_t>(std::lround(std::clamp(s.r, 0.0f, 1.0f) * 255.0f));
                px[at + 1] = static_cast<uint8_t>(std::lround(std::clamp(s.g, 0.0f, 1.0f) * 255.0f));
                px[at + 2] = static_cast<uint8_t>(std::lround(std::clamp(s.b, 0.0f, 1.0f) * 255.0f));
                px[at + 3] = static_cast<uint8_t>(std::lround(std::clamp(s.a, 0.0f, 1.0f) * 255.0f));
            }
    }
    return px;
}

// On false `pixels` is untouched, so the caller can still fill it some other way.
bool InterfaceAtlas::ReadPainted(const std::filesystem::path& path, std::vector<uint8_t>& pixels) {
    const size_t size = static_cast<size_t>(kWidth) * kHeight * 4;
    std::string error;
    const auto bytes = FileIO::ReadFile(path, kHeaderBytes + size, error);
    // The size must match exactly, 20 + 2097152 bytes, so a cut-off or overlong file is refused
    // even when its header is right.
    if (!bytes || bytes->size() != kHeaderBytes + size || bytes->compare(0, kHeaderBytes, Header()) != 0) {
        Log::Warning("Interface atlas: " + path.string() + " is not this build's painting" +
                     (error.empty() ? std::string() : " (" + error + ")") + "; painting it now");
        return false;
    }
    pixels.assign(bytes->begin() + kHeaderBytes, bytes->end());
    return true;
}

// Paints afresh instead of copying TheAtlas, so the result comes from the painters and not from a
// file found earlier.
bool InterfaceAtlas::SavePainted(const std::filesystem::path& path, std::string& error) {
    const auto px = Paint();
    std::string bytes = Header();
    bytes.append(reinterpret_cast<const char*>(px.data()), px.size());
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (!FileIO::WriteAtomically(path, bytes, error)) return false;
    // Content every user of an installed game reads, unlike the private save files.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                           std::filesystem::perms::group_read | std::filesystem::perms::others_read,
                                 ec);
    // True means the bytes were written; `ec` isn't consulted, so a failed permission change
    // doesn't alter the result.
    return true;
}

}  // namespace zorbin
