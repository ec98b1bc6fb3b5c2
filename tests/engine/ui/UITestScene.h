#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/InputFeed.h"
#include "engine/render/UIBatch.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace zorbin::test {

// A headless runtime with one canvas (1:1 pixels unless a test sets a reference resolution)
// and an event system, and helpers to place elements in pixels from the bottom left.
class UITestScene {
public:
    explicit UITestScene(int width = 800, int height = 600) {
        Screen::SetSize(width, height);
        canvasObject = &GameObject::Create("Canvas");
        canvas = &canvasObject->AddComponent<Canvas>();
        eventSystemObject = &GameObject::Create("EventSystem");
        eventSystem = &eventSystemObject->AddComponent<EventSystem>();
    }
    ~UITestScene() { Screen::SetSize(1280, 720); }

    // An element under `parent` (the canvas by default) anchored at the parent's bottom-left
    // corner, with its bottom-left corner at `pos` and the given size.
    GameObject& Element(const std::string& name, glm::vec2 pos, glm::vec2 size, GameObject* parent = nullptr) {
        GameObject& go = GameObject::Create(name);
        go.GetTransform().SetParent(&(parent ? *parent : *canvasObject).GetTransform(), false);
        RectTransform& rt = RectTransform::Of(go);
        rt.SetAnchors({0, 0}, {0, 0});
        rt.SetPivot({0, 0});
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(pos);
        return go;
    }
    // An element with an Image, a raycast target.
    Image& Box(const std::string& name, glm::vec2 pos, glm::vec2 size, GameObject* parent = nullptr) {
        return Element(name, pos, size, parent).AddComponent<Image>();
    }

    void Step(int frames = 1) { backend.RunFrames(frames, 1.0f / 60.0f); }
    // A finger down in one frame and up in the next.
    void Tap(glm::vec2 p, int64_t finger = 1) {
        InputFeed::TouchDown(finger, p);
        Step();
        InputFeed::TouchUp(finger, p);
        Step();
    }
    UIBatch BuildBatch() {
        UIBatch batch;
        batch.screenWidth = Screen::Width();
        batch.screenHeight = Screen::Height();
        UIOverlayBuildEvent().Invoke(batch);
        return batch;
    }

    HeadlessBackend backend;
    GameObject* canvasObject;
    Canvas* canvas;
    GameObject* eventSystemObject;
    EventSystem* eventSystem;
};

}  // namespace zorbin::test
