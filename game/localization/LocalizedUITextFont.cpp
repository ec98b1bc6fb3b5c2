/*
 * Sets the language's font on a text, from its own Awake or for other localized components that
 * call ApplyFont directly.
 */
#include "game/localization/LocalizedUITextFont.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/localization/LocalizationManager.h"

namespace zorbin {

void LocalizedUITextFont::Awake() {
    if (auto* text = GetGameObject().GetComponent<Text>()) ApplyFont(*text);
}

void LocalizedUITextFont::ApplyFont(Text& text) {
    if (const auto& font = LocalizationManager::CurrentLanguageFont()) text.SetFont(font);
}

}  // namespace zorbin
