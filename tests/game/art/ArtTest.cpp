/*
 * Checks the art that the game makes in code: meshes and their winding, the splitting of outlines
 * into triangles, surface patterns and the materials using them, and the interface atlas with its
 * painted file. The checks work on the raw vertices, indices and texels, so no picture has to be
 * drawn. Tests that create game objects set up a HeadlessBackend first. Outlines are judged by
 * signed area, where clockwise is negative, and by comparing the total with an area worked out
 * separately.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/GeneratedContent.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "game/art/ArtMaterials.h"
#include "game/art/ArtTextures.h"
#include "game/art/InterfaceAtlas.h"
#include "game/art/MeshBuilder.h"
#include "game/art/PlatformArt.h"
#include "game/art/PlatformVisual.h"
#include "game/art/PropArt.h"
#include "game/art/ZorbinArt.h"
#include "game/gameplay/PlatformLock.h"
#include "game/scenes/EnvironmentArt.h"

namespace zorbin {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// Every triangle of a mesh faces the way its vertex normals say (clockwise as seen from
// its front), so nothing of the art is culled from the side it is seen from.
void ExpectWellFormed(const Mesh& m) {
    // A failed ASSERT here leaves only this helper; the calling test goes on with its next mesh.
    ASSERT_TRUE(m.IsValid()) << m.Name();
    ASSERT_GT(m.IndexCount(), 0) << m.Name();
    const auto& v = m.Vertices();
    const auto& n = m.Normals();
    const auto& t = m.Triangles();
    int wrong = 0;
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        // The cross product points to the side from which the triangle looks clockwise in this
        // coordinate system, and its length is twice the area. Triangles with next to no area have
        // no usable direction and are skipped.
        const glm::vec3 w = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
        if (glm::length(w) < 1e-9f) continue;
        // Only the sign matters, so the three normals are summed without being averaged or
        // normalised.
        if (glm::dot(w, n[t[i]] + n[t[i + 1]] + n[t[i + 2]]) < 0.0f) ++wrong;
    }
    EXPECT_EQ(wrong, 0) << m.Name();
}

TEST(Art, EveryMeshIsWellFormed) {
    HeadlessBackend backend;
    using Env = EnvironmentManager::EnvironmentTypeEnum;
    PlatformShape box;
    box.size = {4, 0.6f};
    PlatformShape ramp;
    ramp.polygon = true;
    // At x = 1.5 the line from (3, 1.5) to (0, 0) is at 0.75, so the last point at 0.5 makes a
    // dent in the outline.
    ramp.points = {{0, 0}, {3, 0}, {3, 1.5f}, {1.5f, 0.5f}};  // concave
    std::vector<std::shared_ptr<Mesh>> meshes = {
        PropArt::Coin(), PropArt::Crystal(), PropArt::Bolt(), PropArt::Skate(),
        PropArt::Checkpoint(Color::Red(), 2.0f), PropArt::FinishPosts(4), PropArt::FinishBanner(4),
        PropArt::SwitchGate({0.3f, 4}), EnvironmentArt::WaterMesh(100, -10, 50), EnvironmentArt::SkyMesh(),
        EnvironmentArt::MountainRange(Env::Ocean, 0, -50, 50, 7), EnvironmentArt::MountainRange(Env::Jungle, 2, -50, 50, 7)};
    // Each look is built on both the box and the concave ramp, since the look is an input to the
    // mesh.
    for (PlatformLook look : {PlatformLook::Red, PlatformLook::Blue, PlatformLook::Neutral, PlatformLook::Deadly,
                              PlatformLook::Locked}) {
        meshes.push_back(PlatformArt::BuildMesh(box, look));
        meshes.push_back(PlatformArt::BuildMesh(ramp, look));
    }
    GameObject& root = GameObject::Create("Zorbin");
    // The body parts' meshes are taken from the built object, including the skateboard's, which
    // starts inactive.
    ZorbinParts parts = ZorbinArt::Build(root, 0.25f);
    for (GameObject* part : {parts.body, parts.eyes, parts.leftFoot, parts.rightFoot, parts.skateboard})
        meshes.push_back(part->GetComponent<MeshFilter>()->SharedMesh());
    for (const auto& m : meshes) ExpectWellFormed(*m);
}

// A very long range comes in pieces small enough to stream, together the same rock and snow as
// the whole range: the same front area and extent. A range of an ordinary level is one piece,
// the whole range itself.
TEST(Art, ALongMountainRangeComesInPiecesOfTheSameRock) {
    HeadlessBackend backend;
    using Env = EnvironmentManager::EnvironmentTypeEnum;
    // Front faces face -z: their area is the range's silhouette (rock and caps).
    const auto frontArea = [](const Mesh& m) {
        // Summed in double, so that adding thousands of small triangles to a large total does not
        // lose area.
        double area = 0.0;
        const auto& p = m.Vertices();
        const auto& n = m.Normals();
        const auto& t = m.Triangles();
        for (size_t i = 0; i + 2 < t.size(); i += 3) {
            // Keeps the triangles whose first vertex faces -z and lies at the front, leaving out
            // faces turned elsewhere or set further back.
            if (n[t[i]].z > -0.5f || p[t[i]].z > 0.01f) continue;
            const glm::vec3 a = p[t[i]], b = p[t[i + 1]], c = p[t[i + 2]];
            // Half the cross product of two edges in the xy plane, which is the area as seen from
            // the front. The abs makes it independent of winding.
            area += std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5;
        }
        return area;
    };
    for (const Env env : {Env::Ocean, Env::Jungle}) {
        SCOPED_TRACE(env == Env::Ocean ? "ocean" : "jungle");
        const auto shortRange = EnvironmentArt::MountainPieces(env, 0, -50, 400, 11);
        ASSERT_EQ(shortRange.size(), 1u);
        // This compares pointers, so both calls have to hand out the very same mesh; an equal copy
        // would fail.
        EXPECT_EQ(shortRange.front(), EnvironmentArt::MountainRange(env, 0, -50, 400, 11));
        const auto whole = EnvironmentArt::MountainRange(env, 1, -100, 6000, 11);
        const auto pieces = EnvironmentArt::MountainPieces(env, 1, -100, 6000, 11);
        // The whole range must exceed the limit for one piece, or the splitting below would prove
        // nothing.
        ASSERT_GT(whole->VertexCount(), MeshRenderer::kMaxSettledBatchVertices);
        ASSERT_GT(pieces.size(), 2u);
        double area = 0.0;
        // The starting values lie far outside the range's -100 to 6000, so the first piece
        // replaces them all.
        float minX = 1e9f, maxX = -1e9f, lastMax = -1e9f;
        for (const auto& m : pieces) {
            ExpectWellFormed(*m);
            EXPECT_LE(m->VertexCount(), MeshRenderer::kMaxSettledBatchVertices);
            area += frontArea(*m);
            const Bounds b = m->GetBounds();
            // Only right edges are compared, so neighbouring pieces may overlap in their bounds
            // but must come in order.
            EXPECT_GT(b.Max().x, lastMax);  // left to right
            lastMax = b.Max().x;
            minX = std::min(minX, b.Min().x), maxX = std::max(maxX, b.Max().x);
        }
        // A gap between pieces would lower the total and rock drawn twice would raise it. The
        // tolerance is relative, because the area grows with the length of the range.
        EXPECT_NEAR(area, frontArea(*whole), frontArea(*whole) * 1e-5);
        EXPECT_FLOAT_EQ(minX, whole->GetBounds().Min().x);
        EXPECT_FLOAT_EQ(maxX, whole->GetBounds().Max().x);
    }
}

TEST(Art, TriangulationCoversAConcaveOutline) {
    const std::vector<glm::vec2> l = {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 3}, {0, 3}};  // an L, area 6
    const auto tris = MeshBuilder::Triangulate(l);
    // An outline of n corners splits into n - 2 triangles: 6 corners give 4 triangles, or 12
    // indices.
    ASSERT_EQ(tris.size(), (l.size() - 2) * 3);
    float area = 0;
    for (size_t i = 0; i < tris.size(); i += 3) {
        const glm::vec2 a = l[tris[i]], b = l[tris[i + 1]], c = l[tris[i + 2]];
        // Twice the signed area of the triangle, negative when it is clockwise with y pointing up.
        const float cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        EXPECT_LT(cross, 0.0f);  // clockwise as seen from the camera
        area += -cross * 0.5f;
    }
    // A triangle laid across the inner corner at (1, 1) would add area outside the L, so the sum
    // has to come to 6.
    EXPECT_NEAR(area, 6.0f, 1e-4f);
    // Three points on one line enclose nothing, and the answer is an empty list instead of a flat
    // triangle.
    EXPECT_TRUE(MeshBuilder::Triangulate(std::vector<glm::vec2>{{0, 0}, {1, 1}, {2, 2}}).empty());
}

// Shoelace formula: the cross products of neighbouring corners add up to twice the signed area.
// For a unit square they are 0, 1, 1 and 0, so the result is 1. The abs drops the sign, which
// makes both windings give the same area.
double OutlineArea(const std::vector<glm::vec2>& l) {
    double area = 0.0;
    for (size_t i = 0; i < l.size(); ++i) {
        const glm::vec2 a = l[i], b = l[(i + 1) % l.size()];
        // Widened to double before multiplying, since x reaches 40000 and float products would
        // lose digits.
        area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return std::abs(area) * 0.5;
}

// Even-odd test: counts the edges crossed by a ray from the point towards +x, and an odd count
// means inside.
bool InsideOutline(const std::vector<glm::vec2>& l, glm::dvec2 p) {
    bool in = false;
    // `j` trails `i` by one and starts at the last corner, so the closing edge is included.
    for (size_t i = 0, j = l.size() - 1; i < l.size(); j = i++) {
        const glm::dvec2 a(l[i]), b(l[j]);
        // An edge counts only if its ends lie on different sides of the point's height. That skips
        // level edges, which would divide by zero, and counts a corner exactly at that height once
        // when the outline passes through it.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

// Outlines as long as a level: a range of peaks as the scenery makes them, a comb of deep
// teeth, and both again wound the other way. The triangles must cover the outline exactly,
// face the camera and lie inside it. A range whose last peak reaches past its end crosses
// itself: it still gets its triangles.
TEST(Art, LongOutlinesSplitIntoTrianglesThatCoverThem) {
    // A fixed seed gives the same peaks on every run.
    Random rnd(3);
    std::vector<glm::vec2> range{{40000.0f, -3.0f}, {0.0f, -3.0f}};
    // Steps run from 6.3 to 11.7 units, always more than the 4.5 from foot to peak, so x keeps
    // rising. The loop condition keeps the last peak short of 40000, and so `range` does not cross
    // itself.
    for (float x = 0.0f; x + 4.5f < 40000.0f; x += 9.0f * rnd.Range(0.7f, 1.3f)) {
        const float h = 7.0f * rnd.Range(0.55f, 1.0f);
        range.push_back({x, h * 0.35f});
        range.push_back({x + 4.5f, h});
    }
    // Copied before the end point is added, so that only this outline gets the extra peak at
    // 40004.4. From there it has to turn back to 40000, which makes it cross itself.
    std::vector<glm::vec2> crossing = range;
    crossing.insert(crossing.end(), {{39999.9f, 0.5f}, {40004.4f, 6.0f}});
    range.push_back({40000.0f, 2.1f});
    crossing.push_back({40000.0f, 2.1f});
    const auto crossed = MeshBuilder::Triangulate(crossing);
    // An outline that crosses itself has no exact split, so nine tenths of the usual n - 2
    // triangles are enough and no area is compared.
    EXPECT_GE(crossed.size(), (crossing.size() - 2) * 3 * 9 / 10);
    std::vector<glm::vec2> comb{{0, 0}, {300, 0}};
    // Runs from right to left, four points a tooth. The first tooth has its top from 300 to 299
    // and drops to a base 1 unit high; the next top starts at 297. With the three other corners
    // that makes 403 points.
    for (int t = 100; t > 0; --t) {
        const float x = static_cast<float>(t) * 3.0f;
        comb.insert(comb.end(), {{x, 50}, {x - 1.0f, 50}, {x - 1.0f, 1}, {x - 2.0f, 1}});
    }
    comb.push_back({0, 50});
    std::vector<std::vector<glm::vec2>> outlines{range, comb};
    // `n` is fixed before the loop because the vector grows inside it; testing against size()
    // would never end. Reversing the points gives the opposite winding.
    for (size_t i = 0, n = outlines.size(); i < n; ++i)
        outlines.emplace_back(outlines[i].rbegin(), outlines[i].rend());
    for (const auto& l : outlines) {
        // Checks that the outline really is longer than kLongOutline, as the test is about long
        // ones.
        ASSERT_GT(l.size(), MeshBuilder::kLongOutline);
        const auto tris = MeshBuilder::Triangulate(l);
        ASSERT_FALSE(tris.empty());
        double area = 0.0;
        int outside = 0;
        for (size_t i = 0; i < tris.size(); i += 3) {
            // Indices are checked before they are used to read the outline.
            ASSERT_LT(std::max({tris[i], tris[i + 1], tris[i + 2]}), l.size());
            const glm::dvec2 a(l[tris[i]]), b(l[tris[i + 1]]), c(l[tris[i + 2]]);
            const double cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
            // Zero is allowed here, unlike in the L test, since corners on one line can give flat
            // triangles.
            EXPECT_LE(cross, 0.0);  // clockwise as seen from the camera
            area += -cross * 0.5;
            // Checks the middle of each triangle. Slivers are left out, because their middle lies
            // so close to an edge that rounding could put it outside.
            if (cross < -1e-6 && !InsideOutline(l, (a + b + c) / 3.0)) ++outside;
        }
        // The right total with no triangle outside means that nothing is missing and no gap
        // between teeth is filled in.
        EXPECT_NEAR(area, OutlineArea(l), OutlineArea(l) * 1e-6);
        EXPECT_EQ(outside, 0);
    }
}

TEST(Art, RedAndBlueDifferByPatternNotOnlyByColour) {
    HeadlessBackend backend;
    const auto& a = ArtTextures::Stripes()->Pixels();
    const auto& b = ArtTextures::Dots()->Pixels();
    ASSERT_EQ(a.size(), b.size());
    // Seen in grey, the two patterns still differ texel by texel.
    int differing = 0;
    // Steps by one RGBA texel of 4 bytes and compares the first channel; a difference of 20 levels
    // or less does not count.
    for (size_t i = 0; i < a.size(); i += 4) differing += std::abs(int(a[i]) - int(b[i])) > 20 ? 1 : 0;
    // More than one texel in ten has to differ.
    EXPECT_GT(differing, static_cast<int>(a.size() / 4 / 10));
}

TEST(Art, SurfaceLayersHoldEachPatternAsItsOwnTexture) {
    HeadlessBackend backend;
    const auto surfaces = ArtTextures::Surfaces();
    ASSERT_TRUE(surfaces->IsArray());
    // Layers are numbered from 0 and the white one is last, so the count is its index plus one.
    ASSERT_EQ(surfaces->Layers(), ArtTextures::kSurfaceWhite + 1);
    const std::pair<PlatformLook, std::shared_ptr<Texture>> looks[] = {
        {PlatformLook::Red, ArtTextures::Stripes()},   {PlatformLook::Blue, ArtTextures::Dots()},
        {PlatformLook::Neutral, ArtTextures::Stone()}, {PlatformLook::Deadly, ArtTextures::Hazard()},
        {PlatformLook::Locked, ArtTextures::Hatch()}};
    const size_t bytes = surfaces->LayerBytes();
    for (const auto& [look, texture] : looks) {
        // The same texels, filtering and wrap: a layer draws exactly as its texture did.
        ASSERT_EQ(texture->Pixels().size(), bytes);
        // Layers lie one after another in the pixel data, so layer k starts at byte k times
        // LayerBytes().
        const auto layer = surfaces->Pixels().begin() + static_cast<std::ptrdiff_t>(bytes * ArtMaterials::SurfaceLayer(look));
        EXPECT_TRUE(std::equal(texture->Pixels().begin(), texture->Pixels().end(), layer)) << texture->Name();
        EXPECT_EQ(texture->Filter(), surfaces->Filter());
        EXPECT_EQ(texture->Wrap(), surfaces->Wrap());
    }
    const auto white = surfaces->Pixels().begin() + static_cast<std::ptrdiff_t>(bytes * ArtTextures::kSurfaceWhite);
    // White is the last layer, so running to the end of the pixels covers that layer and nothing
    // else.
    EXPECT_TRUE(std::all_of(white, surfaces->Pixels().end(), [](uint8_t v) { return v == 255; }));
    // Props (alpha 255) read the last layer, the white one.
    EXPECT_EQ(ArtTextures::kSurfaceWhite, surfaces->Layers() - 1);
    // Props and platforms use one and the same material; which pattern shows depends on the
    // vertices alone.
    EXPECT_EQ(ArtMaterials::Props(), ArtMaterials::Platform());
    EXPECT_EQ(ArtMaterials::Platform()->MainTexture(), surfaces);
}

TEST(Art, PlatformLooksFollowTheTag) {
    struct Case {
        const char* tag;
        PlatformLook look;
    };
    // Two tags, Deadly and Spikes, lead to the same look.
    for (const Case c : {Case{"RedGround", PlatformLook::Red}, Case{"BlueGround", PlatformLook::Blue},
                         Case{"NeutralGround", PlatformLook::Neutral}, Case{"Locked", PlatformLook::Locked},
                         Case{"Deadly", PlatformLook::Deadly}, Case{"Spikes", PlatformLook::Deadly}})
        EXPECT_EQ(PlatformArt::LookForTag(c.tag), c.look) << c.tag;

    HeadlessBackend backend;
    GameObject& go = GameObject::Create("Platform");
    go.SetTag("RedGround");
    PlatformShape shape;
    shape.size = {3, 0.5f};
    PlatformVisual& visual = PlatformArt::Decorate(go, shape);
    auto* renderer = go.GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->SharedMaterial(), ArtMaterials::Platform());
    // The look's pattern is the alpha byte of every vertex of the platform's mesh.
    const auto layerOf = [&go] {
        // The mesh is fetched again on each call, since a new look may come with another mesh.
        const auto& colors = go.GetComponent<MeshFilter>()->SharedMesh()->Colors();
        // The set has a single entry only if all vertices agree, so one vertex left with the old
        // look would show up.
        std::set<int> layers;
        for (const Color32& c : colors) layers.insert(c.a);
        return layers;
    };
    EXPECT_EQ(layerOf(), std::set<int>{ArtMaterials::SurfaceLayer(PlatformLook::Red)});
    // 3 units of platform and 0.08 of lip in all.
    EXPECT_NEAR(go.GetComponent<MeshFilter>()->SharedMesh()->GetBounds().Size().x, 3.08f, 1e-4f);  // with its lip
    go.SetTag("BlueGround");  // a random platform drawn, or a lock opened
    // A changed tag takes effect in the next frame, so a step has to run first. SetLook below
    // changes the mesh at once and needs none.
    backend.Step(kDt);
    EXPECT_EQ(visual.Look(), PlatformLook::Blue);
    EXPECT_EQ(layerOf(), std::set<int>{ArtMaterials::SurfaceLayer(PlatformLook::Blue)});
    PlatformArt::SetLook(go, "Deadly");
    EXPECT_EQ(layerOf(), std::set<int>{ArtMaterials::SurfaceLayer(PlatformLook::Deadly)});
    // The material stays the same through every change of look, as the look lives in the vertex
    // colours.
    EXPECT_EQ(renderer->SharedMaterial(), ArtMaterials::Platform());
}

TEST(Art, ZorbinBodyCarriesItsColourAndPattern) {
    HeadlessBackend backend;
    GameObject& root = GameObject::Create("Zorbin");
    ZorbinParts parts = ZorbinArt::Build(root, 0.25f);
    ASSERT_NE(parts.bodyRenderer, nullptr);
    // The skateboard is built along with the body but starts switched off.
    EXPECT_FALSE(parts.skateboard->ActiveSelf());
    ZorbinArt::SetBodyColor(*parts.bodyRenderer, ZorbinColor::Red);
    const auto& m = parts.bodyRenderer->SharedMaterial();
    EXPECT_NE(m, ArtMaterials::Body());  // its own copy
    EXPECT_EQ(m->MainTexture(), ArtTextures::Stripes());
    ZorbinArt::SetBodyColor(*parts.bodyRenderer, ZorbinColor::Blue);
    EXPECT_EQ(m->MainTexture(), ArtTextures::Dots());
    EXPECT_GT(m->GetColor().b, m->GetColor().r);
    // Feet on the origin, body above them at the asked radius.
    const Bounds b = parts.bodyRenderer->WorldBounds();
    // A radius of 0.25 makes the body 0.5 wide. Its lowest point stays above 0, which leaves room
    // for the feet.
    EXPECT_NEAR(b.Size().x, 0.5f, 0.01f);
    EXPECT_GT(b.Min().y, 0.0f);
}

TEST(Art, InterfaceAtlasHoldsEverySpriteDrawn) {
    const auto names = InterfaceAtlas::Names();
    // These names have to be there; the atlas may hold more, and the loop below checks every one
    // it lists.
    for (const char* wanted : {"Pause", "MedalBronze", "MedalSilver", "MedalGold", "Lock", "Checkmark", "Zorbin",
                               "Coin", "Crystal", "ArrowLeft", "ArrowRight", "RadialCountdown"})
        EXPECT_NE(std::find(names.begin(), names.end(), wanted), names.end()) << wanted;
    const auto& tex = InterfaceAtlas::GetTexture();
    for (const auto& name : names) {
        auto s = InterfaceAtlas::Get(name);
        ASSERT_TRUE(s) << name;
        EXPECT_EQ(s->texture, tex);
        // Some texels of its cell are drawn.
        const int x0 = static_cast<int>(s->uvRect.x * tex->Width()), y0 = static_cast<int>(s->uvRect.y * tex->Height());
        const int w = static_cast<int>(s->uvRect.z * tex->Width()), h = static_cast<int>(s->uvRect.w * tex->Height());
        int drawn = 0;
        // Counts texels whose alpha, the fourth byte, is above 128.
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) drawn += tex->Pixels()[(static_cast<size_t>(y) * tex->Width() + x) * 4 + 3] > 128;
        // More than a twentieth of the cell must be drawn: in a cell of 64 by 64 that is over 204
        // texels.
        EXPECT_GT(drawn, w * h / 20) << name;
    }
    // The capture starts only after the lookups that succeed, so the one expected warning belongs
    // to the unknown name, which gives null.
    LogCapture log;
    EXPECT_EQ(InterfaceAtlas::Get("NoSuchSprite"), nullptr);
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{"No interface sprite named NoSuchSprite"});
}

// A start reads the atlas the build painted; it must be the same picture as painting it, and
// any other file must be refused so that a stale or damaged one never shows.
TEST(Art, InterfaceAtlasReadsTheBuildsPaintingAndRefusesAnyOther) {
    // Three sources must agree byte for byte: a fresh painting, the file made by the build, and
    // the texture in use.
    const auto painted = InterfaceAtlas::Paint();
    const auto file = GeneratedContent::Find(InterfaceAtlas::kPaintedFile);
    ASSERT_TRUE(file) << "the build paints " << InterfaceAtlas::kPaintedFile;
    std::vector<uint8_t> read;
    ASSERT_TRUE(InterfaceAtlas::ReadPainted(*file, read));
    EXPECT_TRUE(read == painted);
    EXPECT_TRUE(InterfaceAtlas::GetTexture()->Pixels() == painted);

    std::ifstream in(*file, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being read as a function
    // declaration.
    const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Each copy gets one changed byte and keeps its length, so the refusal has to come from the
    // content and not from the file size.
    std::string otherVersion = good, otherPictures = good;
    otherVersion[4] = static_cast<char>(otherVersion[4] + 1);
    otherPictures[16] = static_cast<char>(otherPictures[16] ^ 1);
    const Case cases[] = {{"empty", ""},
                          {"truncated", good.substr(0, good.size() - 1)},
                          {"longer", good + "x"},
                          {"other magic", "X" + good.substr(1)},
                          {"other painter version", otherVersion},
                          {"other pictures", otherPictures}};
    // The process id keeps test runs at the same time out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("zorbin-atlas-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (const auto& c : cases) {
        const auto path = dir / "atlas.rgba";
        // The temporary stream closes at the end of this statement, so the file is complete before
        // it is read. Truncating clears the bytes of the previous case.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.bytes;
        LogCapture log;
        // Filled beforehand to show that a refused file leaves the caller's buffer as it was.
        std::vector<uint8_t> px{1, 2, 3};
        EXPECT_FALSE(InterfaceAtlas::ReadPainted(path, px)) << c.what;
        EXPECT_EQ(px, (std::vector<uint8_t>{1, 2, 3})) << c.what;
        // Each refusal logs exactly one warning, the empty file included.
        EXPECT_EQ(log.Warnings().size(), 1u) << c.what;
    }
    // The loop uses only EXPECT, so the directory is removed even after a failed case.
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zorbin
