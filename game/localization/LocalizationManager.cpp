/*
 * Looks up texts by key in a table that is loaded on first use and again after Reload. Loading
 * reads the settings and the key list, then pairs the keys with the strings of the chosen, default
 * or fallback language by position. The table belongs to the current runtime. Lookups return
 * references into it, which stay valid until the next load clears the maps. A key without a text
 * is returned as its own text, so callers get something to show in each case.
 */
#include "game/localization/LocalizationManager.h"

#include <array>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Resources.h"
#include "engine/render/Font.h"
#include "game/data/ContentRoot.h"
#include "game/data/LocalSettings.h"
#include "game/localization/LocalizationSettings.h"
#include "game/localization/StringList.h"

namespace zorbin {

namespace {

// Together with std::equal_to<>, is_transparent lets the maps be searched with a string_view,
// without building a std::string for each lookup.
struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

std::string ResourceName(std::string_view file) { return std::string(LocalizationManager::kLocalizedDataPath) + "/" + std::string(file); }

// Gives nothing when the resource is missing, unreadable or malformed. Only the malformed case is
// logged here; the callers report the lack of a list.
std::optional<StringList> LoadList(const std::string& name) {
    if (!Resources::Find(name)) return std::nullopt;
    auto text = Resources::LoadText(name);
    if (!text) return std::nullopt;
    std::string error;
    auto list = StringList::FromJson(*text, error);
    if (!list) Log::Warning("Localization: " + name + " is ignored: " + error);
    return list;
}

}  // namespace

// The loaded table, kept by the runtime so that every run (and every test) loads its own.
struct LocalizationTable {
    std::unordered_map<std::string, std::string, StringHash, std::equal_to<>> strings;
    LanguageCode code = LanguageCode::Undefined;
    std::shared_ptr<Font> font;
    bool loaded = false;
    // Unknown keys, kept so that the returned text outlives the call.
    std::unordered_map<std::string, std::string, StringHash, std::equal_to<>> unknown;
    // Scratch space for joining a prefix and a suffix; its content matters only during one lookup.
    std::array<char, 64> joined{};

    void Load();
    bool LoadLanguage(const StringList& keys, LanguageCode language);
};

namespace {

// Gives the table without loading it, which lets Reload mark it stale at no cost. Without a
// current runtime, a single static table serves instead.
LocalizationTable& Unloaded() {
    static LocalizationTable detached;
    return Runtime::HasCurrent() ? Runtime::Current().GetOrEmplace<LocalizationTable>() : detached;
}

LocalizationTable& Table() {
    LocalizationTable& t = Unloaded();
    if (!t.loaded) t.Load();
    return t;
}

}  // namespace

// Fills the table with one language, or returns false and leaves it as it was: the old strings are
// cleared only after the checks have passed.
bool LocalizationTable::LoadLanguage(const StringList& keys, LanguageCode language) {
    const std::string name = ResourceName(std::string(LocalizationManager::kLocalizedStringsFilePrefix) +
                                          std::string(LanguageCodes::Name(language)));
    auto list = LoadList(name);
    if (!list) {
        Log::Warning("Localization: no usable string list " + name);
        return false;
    }
    const auto& k = keys.Strings();
    const auto& s = list->Strings();
    // A short list would leave keys without texts; the whole language is refused instead.
    if (s.size() < k.size()) {
        Log::Warning("Localization: " + name + " has " + std::to_string(s.size()) + " strings for " +
                     std::to_string(k.size()) + " keys and is ignored");
        return false;
    }
    if (s.size() > k.size())
        Log::Warning("Localization: " + name + " has " + std::to_string(s.size() - k.size()) + " strings beyond the keys");
    strings.clear();
    strings.reserve(k.size());
    // Key i belongs to text i, and emplace does not replace an existing entry. Keys A, B, A with
    // texts x, y, z give A = x and B = y.
    for (size_t i = 0; i < k.size(); ++i)
        if (!strings.emplace(k[i], s[i]).second)
            Log::Warning("Localization: the key \"" + k[i] + "\" appears twice; its first text is kept");
    code = language;
    return true;
}

void LocalizationTable::Load() {
    // Set before the work, so a failed load is not repeated at each lookup; only Reload causes
    // another attempt.
    loaded = true;
    strings.clear();
    unknown.clear();
    code = LanguageCode::Undefined;
    font.reset();
    ContentRoot::EnsureDefault();

    LocalizationSettings settings;
    const std::string settingsName = ResourceName(LocalizationManager::kLocalizationSettingsFileName);
    if (auto text = Resources::LoadText(settingsName)) {
        if (auto parsed = LocalizationSettings::FromJson(*text)) settings = *parsed;
        else Log::Warning("Localization: " + settingsName + " is malformed; the defaults are used");
    }
    const std::string keysName = ResourceName(LocalizationManager::kLocalizedKeysFileName);
    auto keys = LoadList(keysName);
    // Without keys no text can be assigned, so no language is tried; the code stays Undefined and
    // the font null.
    if (!keys) {
        Log::Warning("Localization: no usable key list " + keysName + "; every text shows its key");
        return;
    }

    LanguageCode wanted = LocalizationManager::ChosenLanguage();
    if (wanted == LanguageCode::Undefined) wanted = LocalizationManager::kDefaultLanguageCode;
    // The wanted language comes first unless the settings force the fallback. Wanted DE with
    // fallback EN tries DE, then EN; when forced, it tries EN alone.
    bool ok = !settings.ForceUseFallbackLanguage() && LoadLanguage(*keys, wanted);
    if (!ok && settings.FallbackLanguageCode() != wanted) ok = LoadLanguage(*keys, settings.FallbackLanguageCode());
    // Covers a forced fallback that equals the wanted language: the first attempt is skipped for
    // being forced, the second for being equal, so the language is loaded here.
    if (!ok && settings.ForceUseFallbackLanguage() && settings.FallbackLanguageCode() == wanted) ok = LoadLanguage(*keys, wanted);
    if (!ok) Log::Warning("Localization: no language could be loaded; every text shows its key");

    // The font list is only tested for presence; if there is none, the font stays null.
    if (Resources::Find(ResourceName(LocalizationManager::kLocalizationFontsFileName))) font = Font::Default();
}

const std::string& LocalizationManager::LocalizedString(std::string_view key) {
    LocalizationTable& t = Table();
    if (auto it = t.strings.find(key); it != t.strings.end()) return it->second;
    Log::Warning("Trying to get value for unknown key in localization manager: (" + std::string(key) + ")");
    if (auto it = t.unknown.find(key); it != t.unknown.end()) return it->second;
    // Stores the key as its own text, so a repeated miss finds it above. References to
    // unordered_map elements survive later insertions, so texts handed out earlier stay valid.
    return t.unknown.emplace(std::string(key), std::string(key)).first->second;
}

const std::string& LocalizationManager::LocalizedString(std::string_view prefix, std::string_view suffix) {
    LocalizationTable& t = Table();
    // Joins short keys in the fixed buffer, so a successful lookup allocates nothing: "menu_" and
    // "play" fill the first 9 of 64 characters.
    if (prefix.size() + suffix.size() <= t.joined.size()) {
        std::copy(prefix.begin(), prefix.end(), t.joined.begin());
        std::copy(suffix.begin(), suffix.end(), t.joined.begin() + static_cast<std::ptrdiff_t>(prefix.size()));
        return LocalizedString(std::string_view(t.joined.data(), prefix.size() + suffix.size()));
    }
    // A longer key needs a temporary string. The returned reference points into the table, so it
    // outlives that temporary.
    return LocalizedString(std::string(prefix) + std::string(suffix));
}

const std::shared_ptr<Font>& LocalizationManager::CurrentLanguageFont() { return Table().font; }

LanguageCode LocalizationManager::CurrentLanguageCode() { return Table().code; }

LanguageCode LocalizationManager::ChosenLanguage() { return LanguageCodes::FromName(LocalSettings::Language()); }

void LocalizationManager::ChooseLanguage(LanguageCode code) {
    LocalSettings::SetLanguage(code == LanguageCode::Undefined ? std::string() : std::string(LanguageCodes::Name(code)));
    // The setting is stored first, because the next load reads it through ChosenLanguage.
    Reload();
}

void LocalizationManager::Reload() {
    // Only marks the table. Old texts stay in place until the next lookup runs Load, which
    // destroys them, so references must not be kept beyond that point.
    Unloaded().loaded = false;
}

}  // namespace zorbin
