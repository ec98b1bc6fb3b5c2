/*
 * Swaps the colour placeholders of a localized string for hex colours and puts the result, then
 * the language's font, on the Text of the same object.
 */
#include "game/localization/LocalizedColorUIText.h"

#include <array>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/LocalizedUITextFont.h"

namespace zorbin {

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kColors = {{
    {"#COLOR1", "#D49911"},
    {"#COLOR2", "#FF3390"},
    {"#COLOR3", "#5f8db8"},
}};

}  // namespace

std::string LocalizedColorUIText::ReplaceColorPlaceholders(std::string_view text) {
    std::string s(text);
    // The search resumes behind the inserted colour, so replaced text is not scanned again:
    // "<color=#COLOR2>" becomes "<color=#FF3390>".
    for (const auto& [from, to] : kColors)
        for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
            s.replace(at, from.size(), to);
    return s;
}

void LocalizedColorUIText::Awake() {
    auto* text = GetGameObject().GetComponent<Text>();
    if (!text) return;
    text->SetText(ReplaceColorPlaceholders(LocalizationManager::LocalizedString(_key)));
    LocalizedUITextFont::ApplyFont(*text);
}

}  // namespace zorbin
