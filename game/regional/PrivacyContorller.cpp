/*
 * Runs the policy screen that PrivacyScreenBuilder lays out, either asking for consent or
 * read-only. The constructor loads the nine paragraphs, Awake finds the widgets by name, and Start
 * fills in the text and wires the buttons while the content is transparent. Reveal uncovers the
 * text about 1.25 s later and focuses the button of the current mode. ShowInit sets that mode
 * through the buttons' canvas groups, so it has to run after Awake has found them.
 */
#include "game/regional/PrivacyContorller.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/input/Input.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/data/ContentRoot.h"
#include "game/regional/AdManager.h"
#include "game/regional/InitContorller.h"
#include "game/regional/PrivacyScreenBuilder.h"

namespace zorbin {

namespace {

constexpr const char* kPolicyResource = "regional/PrivacyPolicy_zh";

// Depth-first from the root itself, so with a repeated name the first match in child order wins.
// No match gives null, which the code using the widgets checks for.
GameObject* FindBelow(Transform& root, std::string_view name) {
    if (root.GetGameObject().Name() == name) return &root.GetGameObject();
    for (Transform* c : root.Children())
        if (GameObject* found = FindBelow(*c, name)) return found;
    return nullptr;
}

// Alpha alone would leave an unseen button clickable, and the buttons overlap: each is 240 wide,
// so continue at x = 0 covers -120 to 120 while accept at 150 covers 30 to 270.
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
    // With exceptions off, bad syntax yields a discarded value, which is not an object and so ends
    // in the warning below. The contains test comes first because the const operator[] must not be
    // given a missing key.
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
        // An entry that is not a string leaves its own paragraph empty without shifting the
        // others.
        if (p.is_string()) *paragraphs[static_cast<size_t>(i)] = p.get<std::string>();
    }
}

// One order serves three places: index 0 is the first JSON entry, str1 and the content's first
// child.
std::array<std::string*, PrivacyContorller::kParagraphs> PrivacyContorller::Paragraphs() {
    return {&str1, &str2, &str3, &str4, &str5, &str6, &str7, &str8, &str9};
}

void PrivacyContorller::RegisterPrefab() { Prefab::Register(kPrefabName, PrivacyScreenBuilder::Build); }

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
        // Matching is by child index, so a child without a Text still uses up its paragraph.
        for (size_t i = 0; i < children.size() && i < paragraphs.size(); ++i)
            if (auto* t = children[i]->GetGameObject().GetComponent<Text>()) t->SetText(*paragraphs[i]);
    }
    StartCoroutine(Reveal());
    // A missing button, or one without a Button component, gives an empty subscription and the
    // rest of the screen still works.
    auto connect = [this](GameObject* go, void (PrivacyContorller::*action)()) {
        Button* b = go ? go->GetComponent<Button>() : nullptr;
        return b ? b->onClick.Add(*this, [this, action] { (this->*action)(); }) : Subscription();
    };
    _yesClick = connect(yesBtn, &PrivacyContorller::Click_YesBtn);
    _noClick = connect(noBtn, &PrivacyContorller::Click_NoBtn);
    _continueClick = connect(continueBtn, &PrivacyContorller::Click_ContinueBtn);
}

// The layout comes back after 0.25 s and has one more second under the loading hint before the
// text is shown.
Routine PrivacyContorller::Reveal() {
    co_await WaitForSeconds(0.25f);
    if (content)
        if (auto* layout = content->GetComponent<VerticalLayoutGroup>()) layout->SetEnabled(true);
    co_await WaitForSeconds(1.0f);
    if (loadTips) loadTips->SetActive(false);
    if (contengGroup) contengGroup->SetAlpha(1.0f);
    FocusMainButton();
}

void PrivacyContorller::FocusMainButton() {
    // Hidden buttons stay active, since their groups merely make them transparent and inert; the
    // mode, not the active check, tells which one is on show.
    GameObject* main = _readOnly ? continueBtn : yesBtn;
    if (EventSystem* events = EventSystem::Current(); events && main && main->ActiveInHierarchy())
        events->SetSelectedGameObject(main);
}

void PrivacyContorller::Update() {
    if (_readOnly && Input::GetButtonDown("Cancel")) Click_ContinueBtn();
}

void PrivacyContorller::ShowInit(bool isAactive) {
    _readOnly = isAactive;
    SetButtonShown(yesBtn, !isAactive);
    SetButtonShown(noBtn, !isAactive);
    SetButtonShown(continueBtn, isAactive);
}

// The acceptance is stored even when NextScene finds nothing to load from.
void PrivacyContorller::Click_YesBtn() {
    NextScene();
    PreferenceStore::Shared().SetInt(kPrivacyKey, 1);
}

// A refusal is not stored. Without an AdManager instance the click is just logged.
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
