/*
 * Checks how anchors, offsets, canvas scaling and vertical layout turn into screen rectangles. The
 * tests set up RectTransforms under a UITestScene canvas, run Canvas::ForceUpdateCanvases instead
 * of stepping a frame, then compare ScreenRect with values worked out by hand. Screen y grows
 * upwards from the bottom, so distances from the top are subtracted from the screen height or the
 * parent's top edge.
 */
#include <gtest/gtest.h>

#include "UITestScene.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace zorbin {
namespace {

using test::UITestScene;

// The tolerance absorbs rounding from scales such as 2/3, which a float cannot hold exactly.
void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

// A canvas authored for 1920x1080, matching the height: the same layout on several screens.
TEST(RectLayoutTest, AnchorsAndOffsetsGiveScreenRectanglesAtSeveralScreenSizes) {
    struct Case {
        int w, h;
        float scale;
    };
    // Matching the height makes the scale h / 1080, so 720 gives 2/3 whatever the width.
    const Case screens[] = {{1920, 1080, 1.0f}, {1280, 720, 2.0f / 3.0f}, {2400, 1080, 1.0f}, {960, 720, 2.0f / 3.0f}};
    for (const Case& sc : screens) {
        SCOPED_TRACE(std::to_string(sc.w) + "x" + std::to_string(sc.h));
        UITestScene ui(sc.w, sc.h);
        ui.canvas->SetReferenceResolution({1920, 1080});
        ui.canvas->SetMatchWidthOrHeight(1.0f);
        const float s = sc.scale;
        // The height is always 1080 units here while the width varies: 960 / (2/3) = 1440 units on
        // the last screen.
        const float cw = static_cast<float>(sc.w) / s;  // canvas width in units

        GameObject& go = GameObject::Create("panel");
        go.GetTransform().SetParent(&ui.canvasObject->GetTransform(), false);
        // Stretched across the top with 50-unit side margins, 200 units tall.
        RectTransform& bar = RectTransform::Of(go);
        bar.SetAnchors({0, 1}, {1, 1});
        bar.SetPivot({0.5f, 1});
        // With the anchors stretched in x, -100 is added to the canvas width; in y the anchors
        // coincide, so 200 is the height itself.
        bar.SetSizeDelta({-100, 200});
        bar.SetAnchoredPosition({0, -20});
        // A 100x50 button centred in the bar, offset right by 30.
        GameObject& child = GameObject::Create("button");
        child.GetTransform().SetParent(&go.GetTransform(), false);
        RectTransform& button = RectTransform::Of(child);
        button.SetSizeDelta({100, 50});
        button.SetAnchoredPosition({30, 0});
        // Bottom-right corner by offsets.
        GameObject& corner = GameObject::Create("corner");
        corner.GetTransform().SetParent(&ui.canvasObject->GetTransform(), false);
        RectTransform& c = RectTransform::Of(corner);
        c.SetAnchors({1, 0}, {1, 0});
        // Offsets are measured from the anchor point, here the bottom-right corner, so negative x
        // values reach into the canvas.
        c.SetOffsetMin({-120, 10});
        c.SetOffsetMax({-20, 60});
        Canvas::ForceUpdateCanvases();

        EXPECT_NEAR(ui.canvas->ScaleFactor(), s, 1e-5f);
        ExpectRect(bar.ScreenRect(), 50 * s, sc.h - 220 * s, (cw - 100) * s, 200 * s);
        // The bar's centre lies 20 + 100 = 120 units below the top, and half the button's size is
        // taken off to reach its lower-left corner. At 1280x720, x is (960 + 30 - 50) * 2/3, about
        // 626.7.
        ExpectRect(button.ScreenRect(), (cw / 2 + 30 - 50) * s, sc.h - 120 * s - 25 * s, 100 * s, 50 * s);
        ExpectRect(c.ScreenRect(), (cw - 120) * s, 10 * s, 100 * s, 50 * s);
        // Setting both offsets also fixes the size: (-20 + 120, 60 - 10).
        EXPECT_EQ(c.SizeDelta(), glm::vec2(100, 50));
    }
}

TEST(RectLayoutTest, ScaleModesMatchWidthHeightOrBoth) {
    UITestScene ui(1600, 600);
    Canvas& c = *ui.canvas;
    c.SetReferenceResolution({800, 600});  // the screen is twice as wide, as tall
    c.SetMatchWidthOrHeight(0.0f);
    EXPECT_FLOAT_EQ(c.ScaleFactor(), 2.0f);
    c.SetMatchWidthOrHeight(1.0f);
    EXPECT_FLOAT_EQ(c.ScaleFactor(), 1.0f);
    c.SetMatchWidthOrHeight(0.5f);
    // The halfway match is the geometric mean of the ratios 2 and 1, about 1.414, not their
    // average of 1.5.
    EXPECT_NEAR(c.ScaleFactor(), std::sqrt(2.0f), 1e-5f);
    // Expand takes the smaller ratio and Shrink the larger; the match value of 0.5 still set above
    // has no effect on either.
    c.SetScreenMatchMode(Canvas::ScreenMatchMode::Expand);
    EXPECT_FLOAT_EQ(c.ScaleFactor(), 1.0f);
    c.SetScreenMatchMode(Canvas::ScreenMatchMode::Shrink);
    EXPECT_FLOAT_EQ(c.ScaleFactor(), 2.0f);
}

TEST(RectLayoutTest, MovingTheTransformMovesTheAnchoredPosition) {
    UITestScene ui;
    GameObject& go = ui.Element("e", {10, 10}, {50, 50});
    RectTransform& rt = *go.GetComponent<RectTransform>();
    go.GetTransform().SetLocalPosition(go.GetTransform().LocalPosition() + glm::vec3(5, -3, 0));
    // The anchored position follows at once, before any canvas update: 10 + 5 and 10 - 3.
    EXPECT_EQ(rt.AnchoredPosition(), glm::vec2(15, 7));
    Canvas::ForceUpdateCanvases();
    ExpectRect(rt.ScreenRect(), 15, 7, 50, 50);
}

TEST(RectLayoutTest, VerticalLayoutStacksChildrenAndFitterSizesTheContent) {
    UITestScene ui;
    GameObject& list = ui.Element("list", {100, 100}, {200, 10});
    auto& layout = list.AddComponent<VerticalLayoutGroup>();
    // The first two values pad the sides and the last two the top and bottom, leaving items 200 -
    // 5 - 5 = 190 wide.
    layout.padding = {5, 5, 10, 10};
    layout.spacing = 4;
    auto& fitter = list.AddComponent<ContentSizeFitter>();
    fitter.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    const float heights[] = {30, 50, 20};
    RectTransform* items[3];
    for (int i = 0; i < 3; ++i) {
        GameObject& item = ui.Element("item" + std::to_string(i), {0, 0}, {10, 10}, &list);
        item.AddComponent<LayoutElement>().preferredHeight = heights[i];
        items[i] = item.GetComponent<RectTransform>();
    }
    GameObject& hidden = ui.Element("hidden", {0, 0}, {10, 99}, &list);
    // Were this child counted, the list would grow by its 99 units and another gap of 4.
    hidden.AddComponent<LayoutElement>().ignoreLayout = true;
    Canvas::ForceUpdateCanvases();

    // Comes to 128, replacing the authored height of 10. The list's bottom stays at 100, so it
    // grows upwards to 228.
    const float total = 10 + 30 + 4 + 50 + 4 + 20 + 10;
    ExpectRect(list.GetComponent<RectTransform>()->ScreenRect(), 100, 100, 200, total);
    const float top = 100 + total;
    ExpectRect(items[0]->ScreenRect(), 105, top - 10 - 30, 190, 30);
    ExpectRect(items[1]->ScreenRect(), 105, top - 10 - 30 - 4 - 50, 190, 50);
    // Stacking down from 228 puts the items at 188, 134 and 110, and the last one ends exactly on
    // the bottom padding.
    ExpectRect(items[2]->ScreenRect(), 105, 110, 190, 20);
}

}  // namespace
}  // namespace zorbin
