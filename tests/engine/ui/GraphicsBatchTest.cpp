/*
 * Builds small UI scenes and checks the geometry batched from them: vertex alpha, draw commands,
 * filled areas and border quads. The tests arrange images through UITestScene, call BuildBatch and
 * inspect the UIBatch it returns, building a fresh batch after changing an image. Checks that
 * index into the vertices rely on a plain box giving four of them, in hierarchy order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "UITestScene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"

namespace zorbin {
namespace {

using test::UITestScene;

// Sums half the absolute cross product of two edges per triangle, so winding does not matter but
// overlapping triangles count twice. An empty batch gives 0.
float Area(const UIBatch& b) {
    float area = 0;
    for (size_t i = 0; i + 2 < b.indices.size(); i += 3) {
        const glm::vec2 p0 = b.vertices[b.indices[i]].position, p1 = b.vertices[b.indices[i + 1]].position,
                        p2 = b.vertices[b.indices[i + 2]].position;
        area += std::fabs((p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y)) * 0.5f;
    }
    return area;
}

TEST(GraphicsBatchTest, GroupAlphasMultiplyIntoVertexColours) {
    UITestScene ui;
    GameObject& outer = ui.Element("outer", {0, 0}, {100, 100});
    outer.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    GameObject& inner = ui.Element("inner", {0, 0}, {100, 100}, &outer);
    inner.AddComponent<CanvasGroup>().SetAlpha(0.4f);
    Image& img = ui.Box("img", {0, 0}, {10, 10}, &inner);
    img.SetColor(Color(1, 1, 1, 0.5f));
    GameObject& loner = ui.Element("loner", {0, 0}, {100, 100}, &inner);
    auto& own = loner.AddComponent<CanvasGroup>();
    own.SetAlpha(0.9f);
    own.SetIgnoreParentGroups(true);
    ui.Box("lonerImg", {0, 0}, {10, 10}, &loner);
    UIBatch batch = ui.BuildBatch();
    ASSERT_EQ(batch.vertices.size(), 8u);
    // Both groups and the image's own alpha multiply: 0.5 * 0.4 * 0.5 = 0.1.
    EXPECT_NEAR(batch.vertices[0].color.a, 0.5f * 0.4f * 0.5f, 1e-6f);
    // Vertex 4 starts the second quad, lonerImg. Its group ignores the groups above it, so 0.9
    // stands alone instead of becoming 0.18.
    EXPECT_NEAR(batch.vertices[4].color.a, 0.9f, 1e-6f);
    // EffectOn reports the groups' share only, 0.5 * 0.4, without the image's own 0.5.
    EXPECT_NEAR(CanvasGroup::EffectOn(img.GetGameObject()).alpha, 0.2f, 1e-6f);
}

TEST(GraphicsBatchTest, SameTextureAndClipShareOneCommand) {
    UITestScene ui;
    auto tex = std::make_shared<Texture>(4, 4);
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = tex;
    sprite->size = {4, 4};
    for (int i = 0; i < 3; ++i) ui.Box("a" + std::to_string(i), {float(i) * 10, 0}, {10, 10}).SetSprite(sprite);
    ui.Element("raw", {0, 0}, {10, 10}).AddComponent<RawImage>().SetTexture(tex);
    ui.Box("plain", {0, 0}, {10, 10});
    GameObject& viewport = ui.Element("viewport", {100, 100}, {50, 50});
    viewport.AddComponent<RectMask2D>();
    ui.Box("clipped", {0, 0}, {10, 10}, &viewport);
    UIBatch batch = ui.BuildBatch();
    ASSERT_EQ(batch.commands.size(), 3u);
    EXPECT_EQ(batch.commands[0].texture, tex.get());
    // Three sprite boxes and the raw image are four quads of six indices, merged although their
    // component types differ.
    EXPECT_EQ(batch.commands[0].indexCount, 24u);
    EXPECT_EQ(batch.commands[1].texture, nullptr);
    // The clipped box has no texture, just like the plain one before it, so the clip rectangle
    // alone forces this third command. It holds position, then size.
    EXPECT_EQ(batch.commands[2].clipRect, glm::vec4(100, 100, 50, 50));
}

TEST(GraphicsBatchTest, FilledImagesCoverTheirFillAmount) {
    UITestScene ui;
    Image& img = ui.Box("img", {0, 0}, {100, 50});
    img.SetType(Image::Type::Filled);
    struct Case {
        Image::FillMethod method;
        int origin;
        float amount;
        float area;
    };
    // Areas are shares of the full 100 * 50 = 5000, so 0.3 gives 1500. The zero amount must leave
    // no area at all.
    const Case cases[] = {
        {Image::FillMethod::Horizontal, Image::kOriginLeft, 0.3f, 1500},
        {Image::FillMethod::Vertical, Image::kOriginTop, 0.5f, 2500},
        {Image::FillMethod::Radial360, 0, 0.25f, 1250},  // a quarter turn from the bottom
        {Image::FillMethod::Radial360, 2, 0.5f, 2500},
        {Image::FillMethod::Radial360, 0, 1.0f, 5000},
        {Image::FillMethod::Radial180, 0, 0.5f, 2500},
        {Image::FillMethod::Radial90, 0, 1.0f, 5000},
        {Image::FillMethod::Radial360, 0, 0.0f, 0},
    };
    for (const Case& c : cases) {
        img.SetFillMethod(c.method);
        img.SetFillOrigin(c.origin);
        img.SetFillAmount(c.amount);
        EXPECT_NEAR(Area(ui.BuildBatch()), c.area, 1.0f)
            << static_cast<int>(c.method) << " origin " << c.origin << " amount " << c.amount;
    }
    // Horizontal from the right: the kept part is the right 30 %.
    img.SetFillMethod(Image::FillMethod::Horizontal);
    img.SetFillOrigin(Image::kOriginRight);
    img.SetFillAmount(0.3f);
    UIBatch b = ui.BuildBatch();
    EXPECT_NEAR(b.vertices[0].position.x, 70, 1e-3f);
    // The texture coordinate is cut along with the position, so the image is cropped rather than
    // squeezed into the remaining 30 units.
    EXPECT_NEAR(b.vertices[0].uv.x, 0.7f, 1e-5f);
}

TEST(GraphicsBatchTest, SlicedImageKeepsItsBorders) {
    UITestScene ui;
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = std::make_shared<Texture>(30, 30);
    sprite->size = {30, 30};
    sprite->border = {10, 10, 10, 10};
    Image& img = ui.Box("img", {0, 0}, {200, 100});
    img.SetSprite(sprite);
    img.SetType(Image::Type::Sliced);
    UIBatch b = ui.BuildBatch();
    // Nine quads with four vertices apiece; dropping the centre below leaves eight, hence 32.
    ASSERT_EQ(b.vertices.size(), 36u);
    // The bottom-left corner quad spans 10 units and a third of the sprite.
    EXPECT_EQ(b.vertices[2].position, glm::vec2(10, 10));
    EXPECT_NEAR(b.vertices[2].uv.x, 1.0f / 3.0f, 1e-5f);
    img.SetFillCenter(false);
    EXPECT_EQ(ui.BuildBatch().vertices.size(), 32u);
}

}  // namespace
}  // namespace zorbin
