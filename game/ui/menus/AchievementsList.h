#pragma once

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace zorbin {

class Achievement;
class Button;
class EventSystem;
class Image;
class Text;

// The game service's achievements view as this build shows it: every achievement with its
// state as the service last reported it, over the menu until it is closed (its button, or
// the back key). The menu's focus goes to the close button and comes back afterwards.
class AchievementsList final : public Component {
public:
    static constexpr int kCount = 13;

    // Builds the view under `root` (a child of a menu canvas, drawn over the menu), hidden.
    static AchievementsList& Build(GameObject& root);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void Show();
    void Hide();
    bool IsShown() const { return _shown; }
    // Shown, or closed by the back key in this frame: the menu must not take that key too.
    bool HoldsBackKey() const;
    // The row's state text as shown.
    const Text* StateText(int row) const { return _states[static_cast<size_t>(row)].Get(); }

    Handle<Button> _closeButton;
    Handle<EventSystem> _eventSystem;

private:
    void Refresh(const std::vector<Achievement>& achievements);

    std::array<Handle<Text>, kCount> _states;
    std::array<Handle<Image>, kCount> _marks;
    Handle<GameObject> _returnFocus;
    bool _shown = false;
    int _shownFrame = -1;
    int _hiddenFrame = -1;
    Subscription _loadedToken;
    Subscription _closeClick;
};

}  // namespace zorbin
