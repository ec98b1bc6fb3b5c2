#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "UITestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/UISystem.h"

namespace zorbin {
namespace {

using test::UITestScene;

// The root canvas (order 0) holds a small widget with a popup canvas inside it, then a later
// sibling; two more root canvases sit at orders 10 and 100. Every image covers the same point
// and is a button, so draw order, hit order and the tap's receiver can all be read.
class NestedCanvasScene {
public:
    NestedCanvasScene() {
        Add("widget", nullptr);
        GameObject& popup = ui.Element("popup", {0, 0}, {100, 100}, &Find("widget"));
        nested = &popup.AddComponent<Canvas>();
        AddImage(popup);
        Add("popupInner", &popup);
        Add("after", nullptr);
        RootCanvas("hud", 10);
        RootCanvas("overlay", 100);
    }

    // Names in the order the overlay batch draws them (each simple image is one quad).
    std::vector<std::string> DrawOrder() {
        UIBatch batch = ui.BuildBatch();
        std::vector<std::string> out;
        for (size_t v = 0; v < batch.vertices.size(); v += 4) {
            const int id = static_cast<int>(std::lround(batch.vertices[v].color.r * 100.0f));
            out.push_back(id >= 0 && id < static_cast<int>(_names.size()) ? _names[size_t(id)] : "?");
        }
        return out;
    }
    // Names under the shared point, front to back.
    std::vector<std::string> HitOrder() {
        std::vector<RaycastResult> hits;
        UISystem::Get().RaycastAll(kPoint, hits);
        std::vector<std::string> out;
        for (const RaycastResult& r : hits) out.push_back(r.gameObject->Name());
        return out;
    }

    static constexpr glm::vec2 kPoint{50.0f, 50.0f};
    UITestScene ui;
    Canvas* nested = nullptr;
    std::vector<std::string> clicks;

private:
    GameObject& Find(const std::string& name) { return *GameObject::Find(name); }
    void AddImage(GameObject& go) {
        // The red channel names the image in the batch.
        go.AddComponent<Image>().SetColor(Color(static_cast<float>(_names.size()) / 100.0f, 0, 0, 1));
        _names.push_back(go.Name());
        _clicks.push_back(go.AddComponent<Button>().onClick.Add([this, name = go.Name()] { clicks.push_back(name); }));
    }
    void Add(const std::string& name, GameObject* parent) { AddImage(ui.Element(name, {0, 0}, {100, 100}, parent)); }
    void RootCanvas(const std::string& name, int order) {
        GameObject& root = GameObject::Create(name + "Canvas");
        root.AddComponent<Canvas>().SetSortingOrder(order);
        Add(name, &root);
    }
    std::vector<std::string> _names;
    std::vector<Subscription> _clicks;
};

struct NestedCase {
    const char* what;
    bool overrideSorting;
    int order;
    std::vector<std::string> drawn;  // back to front
};

class NestedCanvasOrder : public ::testing::TestWithParam<NestedCase> {};

TEST_P(NestedCanvasOrder, DrawsHitsAndTapsInTheCanvasOrder) {
    const NestedCase& c = GetParam();
    NestedCanvasScene scene;
    scene.nested->SetOverrideSorting(c.overrideSorting);
    scene.nested->SetSortingOrder(c.order);
    scene.ui.Step();
    EXPECT_EQ(scene.DrawOrder(), c.drawn) << c.what;
    const std::vector<std::string> frontToBack(c.drawn.rbegin(), c.drawn.rend());
    EXPECT_EQ(scene.HitOrder(), frontToBack) << c.what;

    // Without the overlay the top-most of the rest takes the tap.
    GameObject::Find("overlayCanvas")->SetActive(false);
    scene.ui.Tap(NestedCanvasScene::kPoint);
    std::vector<std::string> expected;
    for (const std::string& name : frontToBack)
        if (name != "overlay") {
            expected.push_back(name);
            break;
        }
    EXPECT_EQ(scene.clicks, expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NestedCanvasOrder,
    ::testing::Values(
        NestedCase{"without the flag the order is the hierarchy's", false, 50,
                   {"widget", "popup", "popupInner", "after", "hud", "overlay"}},
        NestedCase{"between the root canvases by its order", true, 50,
                   {"widget", "after", "hud", "popup", "popupInner", "overlay"}},
        NestedCase{"below its own root canvas", true, -5,
                   {"popup", "popupInner", "widget", "after", "hud", "overlay"}},
        NestedCase{"its root's order keeps its hierarchy place", true, 0,
                   {"widget", "popup", "popupInner", "after", "hud", "overlay"}},
        NestedCase{"above every root canvas", true, 200,
                   {"widget", "after", "hud", "overlay", "popup", "popupInner"}}));

TEST(NestedCanvas, CanvasInsideAnOverridingCanvasSortsOnItsOwnOrInItsParentsPlace) {
    NestedCanvasScene scene;
    scene.nested->SetOverrideSorting(true);
    scene.nested->SetSortingOrder(50);
    // A canvas inside the popup: without the flag it goes with the popup, with it above all.
    GameObject& inner = *GameObject::Find("popupInner");
    Canvas& innerCanvas = inner.AddComponent<Canvas>();
    innerCanvas.SetSortingOrder(150);
    scene.ui.Step();
    EXPECT_EQ(scene.DrawOrder(), (std::vector<std::string>{"widget", "after", "hud", "popup", "popupInner", "overlay"}));
    innerCanvas.SetOverrideSorting(true);
    scene.ui.Step();
    EXPECT_EQ(scene.DrawOrder(), (std::vector<std::string>{"widget", "after", "hud", "popup", "overlay", "popupInner"}));
    // A disabled canvas component sorts nothing: the inner image is back in the popup.
    innerCanvas.SetEnabled(false);
    scene.ui.Step();
    EXPECT_EQ(scene.DrawOrder(), (std::vector<std::string>{"widget", "after", "hud", "popup", "popupInner", "overlay"}));
    EXPECT_EQ(scene.HitOrder().front(), "overlay");
}

}  // namespace
}  // namespace zorbin
