/*
 * Fades a label by driving its CanvasGroup alpha from a coroutine. Showing and hiding share one
 * routine name and one routine; an empty text means fade out and stay disabled.
 */
#include "game/ui/hud/HUDFadeText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/Check.h"
#include "game/core/ExtensionMethods.h"

namespace zorbin {

void HUDFadeText::Awake() {
    Check::Null(_text);
    Check::Null(_canvasGroup);
    if (Text* t = _text.Get()) t->SetText("");
}

void HUDFadeText::PresentText(const std::string& text) {
    Text* t = _text.Get();
    // Nothing is visible to fade, but a routine under way is stopped so it cannot bring its text
    // in later.
    if (text.empty() && (!t || !t->Enabled())) {
        ExtensionMethods::StopUniqueCoroutine(*this, kPresentRoutine);
        return;
    }
    ExtensionMethods::StartUniqueCoroutine(*this, kPresentRoutine, PresentTextRoutine(text));
}

void HUDFadeText::HideText() {
    Text* t = _text.Get();
    const bool shown = t && t->Enabled();
    ExtensionMethods::StopUniqueCoroutine(*this, kPresentRoutine);
    if (shown) ExtensionMethods::StartUniqueCoroutine(*this, kPresentRoutine, PresentTextRoutine(std::string()));
}

// The text is taken by value because the routine outlives the caller's string.
Routine HUDFadeText::PresentTextRoutine(std::string text) {
    Text* t = _text.Get();
    CanvasGroup* group = _canvasGroup.Get();
    if (!t || !group) co_return;
    // Animations over the label may write its colour; the fade owns it while it runs.
    const Color color = t->GetColor();
    // Starts from the present alpha, so a request in mid-fade does not jump: from 0.5 the fade-out
    // takes about 0.17 s.
    float a = group->Alpha();
    while (a > 0.0f) {
        group->SetAlpha(a);
        t->SetColor(color);
        a -= kFadeSpeed * Time::UnscaledDeltaTime();
        co_await WaitForEndOfFrame();
        // Either object may be destroyed during the wait; the raw pointers are used again only
        // after this check.
        if (!_text.IsAlive() || !_canvasGroup.IsAlive()) co_return;
    }
    group->SetAlpha(0.0f);
    t->SetColor(color);
    t->SetText(std::move(text));
    if (t->GetText().empty()) {
        // PresentText and HideText read the disabled label as nothing shown.
        t->SetEnabled(false);
        co_return;
    }
    t->SetEnabled(true);
    a = 0.0f;
    while (a < 1.0f) {
        group->SetAlpha(a);
        t->SetColor(color);
        a += kFadeSpeed * Time::UnscaledDeltaTime();
        co_await WaitForEndOfFrame();
        if (!_text.IsAlive() || !_canvasGroup.IsAlive()) co_return;
    }
    group->SetAlpha(1.0f);
    t->SetColor(color);
}

}  // namespace zorbin
