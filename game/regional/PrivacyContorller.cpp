#include "game/regional/PrivacyContorller.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/data/ContentRoot.h"
#include "game/regional/AdManager.h"
#include "game/regional/InitContorller.h"

namespace zorbin {

namespace {

constexpr const char* kPolicyResource = "regional/PrivacyPolicy_zh";

GameObject* FindBelow(Transform& root, std::string_view name) {
    if (root.GetGameObject().Name() == name) return &root.GetGameObject();
    for (Transform* c : root.Children())
        if (GameObject* found = FindBelow(*c, name)) return found;
    return nullptr;
}

// One button: a panel with a label, its visibility and input driven by a canvas group.
GameObject& MakeButton(GameObject& parent, const char* name, const char* label, glm::vec2 anchor) {
    GameObject& go = GameObject::Create(name);
    go.GetTransform().SetParent(&parent.GetTransform(), false);
    RectTransform& rt = RectTransform::Of(go);
    rt.SetAnchors(anchor, anchor);
    rt.SetSizeDelta({260.0f, 80.0f});
    auto& image = go.AddComponent<Image>();
    image.SetColor(Color(0.2f, 0.55f, 0.9f, 1.0f));
    go.AddComponent<Button>();
    go.AddComponent<CanvasGroup>();
    GameObject& text = GameObject::Create("Label");
    text.GetTransform().SetParent(&go.GetTransform(), false);
    RectTransform::Of(text).Stretch();
    auto& t = text.AddComponent<Text>();
    t.SetText(label);
    t.SetFontSize(34);
    t.SetAlignment(TextAnchor::MiddleCenter);
    t.SetRaycastTarget(false);
    return go;
}

void BuildScreen(GameObject& root) {
    root.AddComponent<Canvas>().SetReferenceResolution({1280.0f, 720.0f});
    RectTransform::Of(root).Stretch();
    GameObject& back = GameObject::Create("PrivacyBackground");
    back.GetTransform().SetParent(&root.GetTransform(), false);
    RectTransform::Of(back).Stretch();
    back.AddComponent<Image>().SetColor(Color(0.05f, 0.06f, 0.1f, 0.96f));

    GameObject& title = GameObject::Create("PrivacyTitle");
    title.GetTransform().SetParent(&root.GetTransform(), false);
    RectTransform& titleRect = RectTransform::Of(title);
    titleRect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    titleRect.SetPivot({0.5f, 1.0f});
    titleRect.SetSizeDelta({0.0f, 70.0f});
    auto& titleText = title.AddComponent<Text>();
    titleText.SetText("个人信息保护政策");
    titleText.SetFontSize(40);
    titleText.SetAlignment(TextAnchor::MiddleCenter);

    GameObject& content = GameObject::Create("PrivacyContent");
    content.GetTransform().SetParent(&root.GetTransform(), false);
    RectTransform::Of(content).Stretch({60.0f, 130.0f}, {-60.0f, -80.0f});
    content.AddComponent<CanvasGroup>();
    auto& layout = content.AddComponent<VerticalLayoutGroup>();
    layout.spacing = 6.0f;
    for (int i = 0; i < PrivacyContorller::kParagraphs; ++i) {
        GameObject& p = GameObject::Create("Paragraph" + std::to_string(i + 1));
        p.GetTransform().SetParent(&content.GetTransform(), false);
        RectTransform::Of(p);
        auto& t = p.AddComponent<Text>();
        t.SetFontSize(16);
        t.SetRaycastTarget(false);
    }

    GameObject& tips = GameObject::Create("PrivacyLoadTips");
    tips.GetTransform().SetParent(&root.GetTransform(), false);
    RectTransform::Of(tips).Stretch();
    auto& tipsText = tips.AddComponent<Text>();
    tipsText.SetText("加载中……");
    tipsText.SetFontSize(30);
    tipsText.SetAlignment(TextAnchor::MiddleCenter);

    MakeButton(root, "PrivacyYesBtn", "同意", {0.68f, 0.09f});
    MakeButton(root, "PrivacyNoBtn", "不同意", {0.32f, 0.09f});
    MakeButton(root, "PrivacyContinueBtn", "关闭", {0.5f, 0.09f});
    root.AddComponent<PrivacyContorller>();
}

void SetButtonShown(GameObject* button, bool shown) {
    if (!button) return;
    if (auto* group = button->GetComponent<CanvasGroup>()) {
        group->SetAlpha(shown ? 1.0f : 0.0f);
        group->SetInteractable(shown);
        group->SetBlocksRaycasts(shown);
    }
}

}  // namespace

PrivacyContorller::PrivacyContorller() {
    // The policy is content; a missing or broken file leaves the paragraphs empty with a warning.
    ContentRoot::EnsureDefault();
    auto text = Resources::LoadText(kPolicyResource);
    if (!text) return;
    const nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    const nlohmann::json* list = j.is_object() && j.contains("paragraphs") ? &j["paragraphs"] : nullptr;
    if (!list || !list->is_array() || list->size() != kParagraphs) {
        Log::Warning(std::string(kPolicyResource) + ".json: \"paragraphs\" must be an array of " +
                     std::to_string(kParagraphs) + " strings");
        return;
    }
    auto paragraphs = Paragraphs();
    for (int i = 0; i < kParagraphs; ++i) {
        const auto& p = (*list)[static_cast<size_t>(i)];
        if (p.is_string()) *paragraphs[static_cast<size_t>(i)] = p.get<std::string>();
    }
}

std::array<std::string*, PrivacyContorller::kParagraphs> PrivacyContorller::Paragraphs() {
    return {&str1, &str2, &str3, &str4, &str5, &str6, &str7, &str8, &str9};
}

void PrivacyContorller::RegisterPrefab() { Prefab::Register(kPrefabName, BuildScreen); }

void PrivacyContorller::Awake() {
    Transform& root = GetTransform();
    yesBtn = FindBelow(root, "PrivacyYesBtn");
    noBtn = FindBelow(root, "PrivacyNoBtn");
    continueBtn = FindBelow(root, "PrivacyContinueBtn");
    content = FindBelow(root, "PrivacyContent");
    loadTips = FindBelow(root, "PrivacyLoadTips");
    if (content) contengGroup = content->GetComponent<CanvasGroup>();
}

void PrivacyContorller::Start() {
    if (loadTips) loadTips->SetActive(true);
    if (contengGroup) contengGroup->SetAlpha(0.0f);
    if (content) {
        if (auto* layout = content->GetComponent<VerticalLayoutGroup>()) layout->SetEnabled(false);
        auto paragraphs = Paragraphs();
        const auto& children = content->GetTransform().Children();
        for (size_t i = 0; i < children.size() && i < paragraphs.size(); ++i)
            if (auto* t = children[i]->GetGameObject().GetComponent<Text>()) t->SetText(*paragraphs[i]);
    }
    StartCoroutine(Reveal());
    auto connect = [this](GameObject* go, void (PrivacyContorller::*action)()) {
        if (Button* b = go ? go->GetComponent<Button>() : nullptr) b->onClick.Add([this, action] { (this->*action)(); });
    };
    connect(yesBtn, &PrivacyContorller::Click_YesBtn);
    connect(noBtn, &PrivacyContorller::Click_NoBtn);
    connect(continueBtn, &PrivacyContorller::Click_ContinueBtn);
}

Routine PrivacyContorller::Reveal() {
    co_await WaitForSeconds(0.25f);
    if (content)
        if (auto* layout = content->GetComponent<VerticalLayoutGroup>()) layout->SetEnabled(true);
    co_await WaitForSeconds(1.0f);
    if (loadTips) loadTips->SetActive(false);
    if (contengGroup) contengGroup->SetAlpha(1.0f);
}

void PrivacyContorller::ShowInit(bool isAactive) {
    SetButtonShown(yesBtn, !isAactive);
    SetButtonShown(noBtn, !isAactive);
    SetButtonShown(continueBtn, isAactive);
}

void PrivacyContorller::Click_YesBtn() {
    NextScene();
    PreferenceStore::Shared().SetInt(kPrivacyKey, 1);
}

void PrivacyContorller::Click_NoBtn() {
    AdManager::PrintLog("点击退出游戏");
    if (AdManager* bridge = AdManager::instance()) bridge->QuitGame();
}

void PrivacyContorller::Click_ContinueBtn() { Destroy(&GetGameObject()); }

void PrivacyContorller::NextScene() {
    if (GameObject* canvas = GameObject::Find("Canvas"))
        if (auto* init = canvas->GetComponent<InitContorller>()) init->LoadScene();
}

}  // namespace zorbin
