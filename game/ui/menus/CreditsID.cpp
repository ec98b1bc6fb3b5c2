/*
 * Holds one identifier source shared by all instances and polls it from FixedUpdate.
 */
#include "game/ui/menus/CreditsID.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/localization/LocalizationManager.h"

namespace zorbin {

std::function<std::string()>& CreditsID::SupportIdentifierSource() {
    static std::function<std::string()> source;
    return source;
}

void CreditsID::FixedUpdate() {
    if (!identifier.empty() || !SupportIdentifierSource()) return;
    identifier = SupportIdentifierSource()();
    // An empty answer means not known yet, so the next step asks again; a filled identifier stops
    // the polling.
    if (identifier.empty()) return;
    if (auto* text = GetGameObject().GetComponent<Text>())
        text->SetText(LocalizationManager::LocalizedString("CreditsSupportID") + identifier);
}

}  // namespace zorbin
