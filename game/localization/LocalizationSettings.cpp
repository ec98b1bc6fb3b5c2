/*
 * Reads the fallback settings from JSON, starting from the class defaults and calling Init only
 * after both fields have passed their checks.
 */
#include "game/localization/LocalizationSettings.h"

#include "engine/platform/Json.h"

namespace zorbin {

std::optional<LocalizationSettings> LocalizationSettings::FromJson(std::string_view text) {
    // With exceptions off, bad text gives a discarded value, which the object test below turns
    // away along with arrays and plain values.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    LocalizationSettings settings;
    LanguageCode fallback = settings._fallbackLanguageCode;
    bool force = settings._forceUseFallbackLanguage;
    if (auto it = j.find("fallbackLanguageCode"); it != j.end()) {
        if (!it->is_string()) return std::nullopt;
        fallback = LanguageCodes::FromName(it->get<std::string>());
        if (fallback == LanguageCode::Undefined) return std::nullopt;
    }
    if (auto it = j.find("forceUseFallbackLanguage"); it != j.end()) {
        if (!it->is_boolean()) return std::nullopt;
        force = it->get<bool>();
    }
    settings.Init(fallback, force);
    return settings;
}

}  // namespace zorbin
