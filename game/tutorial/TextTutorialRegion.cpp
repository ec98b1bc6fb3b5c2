/*
 * Looks up the hint and swaps its colour placeholders by plain substring replacement.
 */
#include "game/tutorial/TextTutorialRegion.h"

#include "game/tutorial/TutorialTexts.h"

namespace zorbin {

namespace {
void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
    // The search resumes behind the inserted text, so a replacement that contains the searched
    // string cannot loop forever.
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
}
}  // namespace

std::string TextTutorialRegion::LocalizedText() const {
    if (_key.empty()) return {};
    std::string text = TutorialTexts::Localized(_key);
    ReplaceAll(text, kColor1, kColor1Code);
    ReplaceAll(text, kColor2, kColor2Code);
    return text;
}

}  // namespace zorbin
