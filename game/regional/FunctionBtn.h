#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"

namespace zorbin {

class Button;
class GameObject;

// The regional row of up to three buttons — privacy, more games, account cancellation —
// shown by the store channel as it stands when the row starts: Oppo adds more games, Huawei
// account cancellation, every other channel has privacy alone. The visible buttons sit side
// by side from the row's left edge and the row takes their width.
class FunctionBtn final : public Component {
public:
    static constexpr const char* kPrivacyLabel = "隐私政策";
    static constexpr const char* kMoreGameLabel = "更多游戏";
    static constexpr const char* kZhuXiaoLabel = "注销账号";
    static constexpr glm::vec2 kButtonSize{176.0f, 56.0f};
    static constexpr float kSpacing = 14.0f;

    // A row under `parent` (an element of a canvas), its lower-left corner 24 units inside
    // the parent's; move it with its RectTransform. It may be built in any order with the
    // menu's other elements: the privacy screen opens inside the row but its canvas overrides
    // sorting, so it covers and takes the touches of everything on screen below its order.
    static FunctionBtn& Build(GameObject& parent);

    void Start() override;

    Handle<Button> privacyBtn;
    Handle<Button> moreGameBtn;
    Handle<Button> zhuXiaoBtn;

private:
    void OpenPrivacy();
    void Arrange();

    Subscription _privacyClick;
    Subscription _moreGameClick;
    Subscription _zhuXiaoClick;
};

}  // namespace zorbin
