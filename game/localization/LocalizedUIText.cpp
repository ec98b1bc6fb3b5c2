/*
 * Looks up `_key` once, in Awake, and sets the text before the font; an object without a Text
 * component is left alone.
 */
#include "game/localization/LocalizedUIText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/LocalizedUITextFont.h"

namespace zorbin {

void LocalizedUIText::Awake() {
    auto* text = GetGameObject().GetComponent<Text>();
    if (!text) return;
    text->SetText(LocalizationManager::LocalizedString(_key));
    LocalizedUITextFont::ApplyFont(*text);
}

}  // namespace zorbin
