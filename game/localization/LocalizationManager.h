#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "game/localization/LanguageCode.h"

namespace zorbin {

class Font;

// The string tables: keys and one language's texts, loaded on first use in each run and
// answering lookups by key. The language is the one chosen on the device (settings, command
// line), else Chinese; the settings' fallback language stands in when that list is missing or
// broken. Texts are applied when interface objects are created, so a new choice shows from the
// next scene on.
class LocalizationManager final {
public:
    static constexpr const char* kLocalizedDataPath = "localization";
    static constexpr const char* kLocalizedStringsFilePrefix = "LocalizedStrings_";
    static constexpr const char* kLocalizedKeysFileName = "LocalizedKeys";
    static constexpr const char* kLocalizationSettingsFileName = "LocalizationSettings";
    static constexpr const char* kLocalizationFontsFileName = "LocalizationFonts";
    static constexpr LanguageCode kDefaultLanguageCode = LanguageCode::ZH;

    // The text of `key`; an unknown key logs a warning and comes back as it is.
    static const std::string& LocalizedString(std::string_view key);
    // LocalizedString(prefix + suffix) without building the key on the heap for short keys.
    static const std::string& LocalizedString(std::string_view prefix, std::string_view suffix);
    // The font to put on localized texts, or nothing (texts keep their own).
    static const std::shared_ptr<Font>& CurrentLanguageFont();
    static LanguageCode CurrentLanguageCode();

    // The device's language choice (Undefined: the default). Choosing stores it and drops the
    // loaded table, so the texts made from now on use it.
    static LanguageCode ChosenLanguage();
    static void ChooseLanguage(LanguageCode code);
    // Drops the loaded table; the next lookup loads it again (tests, content reloads).
    static void Reload();
};

}  // namespace zorbin
