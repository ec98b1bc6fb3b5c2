#include "game/ui/hud/SavedMark.h"

#include "engine/core/Time.h"
#include "game/data/ProgressStore.h"
#include "game/localization/LocalizationManager.h"
#include "game/ui/hud/HUDFadeText.h"

namespace zorbin {

void SavedMark::Awake() {
    _saved = ProgressStore::SavedEvent().Add(*this, [this] { OnSaved(); });
}

void SavedMark::OnSaved() {
    // A second save while the label shows only keeps it up longer.
    if (_left <= 0.0f)
        if (HUDFadeText* fade = _fade.Get()) fade->PresentText(LocalizationManager::LocalizedString("SavedMark"));
    _left = kShowSeconds;
}

void SavedMark::Update() {
    if (_left <= 0.0f) return;
    _left -= Time::UnscaledDeltaTime();
    if (_left <= 0.0f)
        if (HUDFadeText* fade = _fade.Get()) fade->HideText();
}

}  // namespace zorbin
