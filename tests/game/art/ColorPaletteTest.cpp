#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/core/FindObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Color32.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "game/art/ArtMaterials.h"
#include "game/art/ArtPalette.h"
#include "game/art/ColorPalette.h"
#include "game/art/PlatformVisual.h"
#include "game/art/ZorbinArt.h"
#include "game/data/LocalSettings.h"
#include "game/scenes/LevelArt.h"
#include "tests/game/gameplay/LevelFixture.h"

namespace zorbin {
namespace {

using Rgb = std::array<float, 3>;
using Matrix = std::array<Rgb, 3>;

// Dichromat views on linear RGB (Machado, Oliveira and Fernandes 2009, severity 1), as the
// screenshot tool draws them.
struct View {
    const char* name;
    Matrix m;
};
constexpr View kViews[] = {
    {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia", {{{0.152286f, 1.052583f, -0.204868f}, {0.114503f, 0.786281f, 0.099216f}, {-0.003882f, -0.048116f, 1.051998f}}}},
    {"deuteranopia", {{{0.367322f, 0.860646f, -0.227968f}, {0.280085f, 0.672501f, 0.047413f}, {-0.011820f, 0.042940f, 0.968881f}}}},
    {"tritanopia", {{{1.255528f, -0.076749f, -0.178779f}, {-0.078411f, 0.930809f, 0.147602f}, {0.004733f, 0.691367f, 0.303900f}}}},
};

float Linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

Rgb Seen(const Color& c, const View& v) {
    const Rgb l{Linear(c.r), Linear(c.g), Linear(c.b)};
    Rgb out{};
    for (int i = 0; i < 3; ++i)
        out[i] = std::clamp(v.m[i][0] * l[0] + v.m[i][1] * l[1] + v.m[i][2] * l[2], 0.0f, 1.0f);
    return out;
}

float Luminance(const Rgb& l) { return 0.2126f * l[0] + 0.7152f * l[1] + 0.0722f * l[2]; }

float LuminanceRatio(const Rgb& a, const Rgb& b) {
    const float x = Luminance(a) + 0.05f, y = Luminance(b) + 0.05f;
    return std::max(x, y) / std::min(x, y);
}

// CIE 1976 colour difference, D65.
float DeltaE(const Rgb& a, const Rgb& b) {
    const auto lab = [](const Rgb& l) {
        const float x = (0.4124f * l[0] + 0.3576f * l[1] + 0.1805f * l[2]) / 0.95047f;
        const float y = 0.2126f * l[0] + 0.7152f * l[1] + 0.0722f * l[2];
        const float z = (0.0193f * l[0] + 0.1192f * l[1] + 0.9505f * l[2]) / 1.08883f;
        const auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f; };
        return Rgb{116.0f * f(y) - 16.0f, 500.0f * (f(x) - f(y)), 200.0f * (f(y) - f(z))};
    };
    const Rgb p = lab(a), q = lab(b);
    return std::sqrt((p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]) + (p[2] - q[2]) * (p[2] - q[2]));
}

// Every palette keeps red and blue apart by brightness, and both apart from the deadly blocks
// and the water, for normal vision and each dichromacy.
TEST(ColorPalette, RedAndBlueStayApartInEveryPaletteAndView) {
    constexpr float kMinRatio = 1.6f;
    constexpr float kMinDelta = 20.0f;  // well beyond a just noticeable difference
    const Color backgrounds[] = {ArtPalette::kDeadly, ArtPalette::kOceanWater, ArtPalette::kJungleWater};
    for (int p = 0; p < ColorPalette::kCount; ++p) {
        const ColorPalette::Colors& c = ColorPalette::Of(p);
        for (const View& v : kViews) {
            SCOPED_TRACE(testing::Message() << "palette " << p << ", " << v.name);
            EXPECT_GE(LuminanceRatio(Seen(c.red, v), Seen(c.blue, v)), kMinRatio) << "surfaces";
            EXPECT_GE(LuminanceRatio(Seen(c.zorbinRed, v), Seen(c.zorbinBlue, v)), kMinRatio) << "zorbin";
            EXPECT_GT(Luminance(Seen(c.red, v)), Luminance(Seen(c.blue, v))) << "red is the lighter one";
            for (const Color& back : backgrounds)
                for (const Color& own : {c.red, c.blue, c.zorbinRed, c.zorbinBlue})
                    EXPECT_GE(DeltaE(Seen(own, v), Seen(back, v)), kMinDelta)
                        << own.r << "," << own.g << "," << own.b << " against " << back.r << "," << back.g << "," << back.b;
        }
    }
    // The zorbin's tint keeps one brightness for both colours: both are of full brightness.
    for (int p = 0; p < ColorPalette::kCount; ++p) {
        const ColorPalette::Colors& c = ColorPalette::Of(p);
        EXPECT_FLOAT_EQ(std::max({c.zorbinRed.r, c.zorbinRed.g, c.zorbinRed.b}), 1.0f) << p;
        EXPECT_FLOAT_EQ(std::max({c.zorbinBlue.r, c.zorbinBlue.g, c.zorbinBlue.b}), 1.0f) << p;
    }
    EXPECT_EQ(&ColorPalette::Of(-1), &ColorPalette::Of(0));
    EXPECT_EQ(&ColorPalette::Of(ColorPalette::kCount), &ColorPalette::Of(0));
}

// By colour only: a surface's alpha byte holds its pattern.
bool Wears(const Mesh& mesh, const Color& c) {
    const Color32 want = Color32::FromColor(c);
    const auto& colors = mesh.Colors();
    return std::any_of(colors.begin(), colors.end(),
                       [want](Color32 v) { return v.r == want.r && v.g == want.g && v.b == want.b; });
}

// The setting is read when a level is built: its platforms, the zorbin and a level built later
// take the chosen palette; a change in between does not repaint the level already built.
TEST(ColorPalette, ALevelIsBuiltInThePaletteOfTheSettings) {
    const std::string level = test::Level(test::Box(10, 0, 30, 0.5f, "RedGround") + "," + test::Box(40, 0, 30, 0.5f, "BlueGround"));
    for (int p = 0; p < ColorPalette::kCount; ++p) {
        SCOPED_TRACE(testing::Message() << "palette " << p);
        PreferenceStore::ResetShared(test::LevelRun::SettingsFolder());
        PreferenceStore::Shared().DeleteAll();
        LocalSettings::SetColorPalette(p);
        PreferenceStore::Shared().Save();
        LevelArt::Install();
        test::LevelRun run(level, false);
        ASSERT_NE(run.player, nullptr);
        const ColorPalette::Colors& c = ColorPalette::Of(p);
        EXPECT_EQ(ColorPalette::CurrentIndex(), p);
        std::vector<PlatformVisual*> visuals;
        FindObjectsOfType(visuals);
        ASSERT_EQ(visuals.size(), 2u);
        for (PlatformVisual* v : visuals) {
            const Mesh& mesh = *v->GetComponent<MeshFilter>()->SharedMesh();
            const bool red = v->Look() == PlatformLook::Red;
            EXPECT_TRUE(Wears(mesh, red ? c.red : c.blue)) << (red ? "red" : "blue");
            EXPECT_FALSE(Wears(mesh, red ? c.blue : c.red)) << (red ? "red" : "blue");
        }
        // A change of the setting waits for the next scene.
        LocalSettings::SetColorPalette((p + 1) % ColorPalette::kCount);
        run.Run(2);
        EXPECT_EQ(ColorPalette::CurrentIndex(), p);
    }
}

// The zorbin wears a two-tone rim beyond its silhouette, drawn from inside so only the rim shows.
TEST(ColorPalette, ZorbinWearsARimBeyondItsSilhouette) {
    HeadlessBackend backend;
    GameObject& root = GameObject::Create("Zorbin");
    ZorbinParts parts = ZorbinArt::Build(root);
    Transform* rim = parts.body->GetTransform().Find("Outline");
    ASSERT_NE(rim, nullptr);
    auto* renderer = rim->GetGameObject().GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_EQ(renderer->SharedMaterial(), ArtMaterials::Outline());
    // Drawn from inside: with back faces culled, its triangles wind the other way round from
    // the body's, so only the inner faces show.
    EXPECT_EQ(renderer->SharedMaterial()->GetShader()->Pass(0).cull, CullMode::Back);
    const auto winding = [](const Mesh& m) {
        const auto& v = m.Vertices();
        const auto& n = m.Normals();
        const auto& t = m.Triangles();
        int outward = 0, inward = 0;
        for (size_t i = 0; i + 2 < t.size(); i += 3) {
            const glm::vec3 face = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
            const float d = glm::dot(face, n[t[i]] + n[t[i + 1]] + n[t[i + 2]]);
            if (d > 0) ++outward;
            if (d < 0) ++inward;
        }
        return std::pair{outward, inward};
    };
    const Mesh& rimMesh = *rim->GetGameObject().GetComponent<MeshFilter>()->SharedMesh();
    const auto [bodyOut, bodyIn] = winding(*parts.body->GetComponent<MeshFilter>()->SharedMesh());
    const auto [rimOut, rimIn] = winding(rimMesh);
    EXPECT_EQ(bodyOut == 0, rimIn == 0);
    EXPECT_EQ(bodyIn == 0, rimOut == 0);
    EXPECT_NE(bodyOut == 0, bodyIn == 0);  // the body winds one way throughout
    // Unlit, as a rim in the interface's ink and light must read the same in sun and shade.
    for (const Color32& c : rimMesh.Colors()) ASSERT_EQ(c.a, ArtMaterials::kUnlitSurface);
    EXPECT_GT(renderer->WorldBounds().Size().x, parts.bodyRenderer->WorldBounds().Size().x * 1.15f);
    // A light and a dark shade, so one of them parts the body from any background.
    const auto& colors = rim->GetGameObject().GetComponent<MeshFilter>()->SharedMesh()->Colors();
    const auto [lo, hi] = std::minmax_element(colors.begin(), colors.end(), [](Color32 a, Color32 b) { return a.g < b.g; });
    EXPECT_LT(lo->g, 60);
    EXPECT_GT(hi->g, 220);
}

}  // namespace
}  // namespace zorbin
