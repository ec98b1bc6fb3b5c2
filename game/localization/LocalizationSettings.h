#pragma once

#include <optional>
#include <string_view>

#include "game/localization/LanguageCode.h"

namespace zorbin {

// Which language the tables fall back to, and whether the fallback is forced.
class LocalizationSettings final {
public:
    LanguageCode FallbackLanguageCode() const { return _fallbackLanguageCode; }
    bool ForceUseFallbackLanguage() const { return _forceUseFallbackLanguage; }
    void Init(LanguageCode fallbackLanguageCode, bool forceUseFallbackLanguage) {
        _fallbackLanguageCode = fallbackLanguageCode;
        _forceUseFallbackLanguage = forceUseFallbackLanguage;
    }

    // {"fallbackLanguageCode": "EN", "forceUseFallbackLanguage": false}; absent fields keep their
    // defaults, anything malformed gives nothing.
    static std::optional<LocalizationSettings> FromJson(std::string_view text);

private:
    LanguageCode _fallbackLanguageCode = LanguageCode::EN;
    bool _forceUseFallbackLanguage = false;
};

}  // namespace zorbin
