#pragma once

namespace zorbin {

class GameObject;

// The consent screen's hierarchy: a dimmed full-screen backdrop with a card holding the
// title, the policy column in a scroll view (mouse wheel and drag), its scroll bar, the
// loading hint and the accept, refuse and close buttons. As authored it is in the
// first-start mode: accept and refuse shown, close hidden.
class PrivacyScreenBuilder final {
public:
    static constexpr const char* kTitle = "个人信息保护政策";
    static constexpr const char* kSubtitle = "请您仔细阅读以下内容，向下滑动可查看全文";
    static constexpr const char* kLoadTips = "加载中……";
    static constexpr const char* kAcceptLabel = "同意";
    static constexpr const char* kRefuseLabel = "不同意";
    static constexpr const char* kCloseLabel = "关闭";
    static constexpr int kParagraphFontSize = 21;
    static constexpr float kWheelStep = 64.0f;  // canvas units per wheel notch: about two lines

    static void Build(GameObject& root);
};

}  // namespace zorbin
