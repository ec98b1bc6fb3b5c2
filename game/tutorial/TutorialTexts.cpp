#include "game/tutorial/TutorialTexts.h"

#include "game/localization/LocalizationManager.h"

namespace zorbin {

std::string TutorialTexts::Localized(const std::string& key) { return LocalizationManager::LocalizedString(key); }

}  // namespace zorbin
