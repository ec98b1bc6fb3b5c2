/*
 * Assembles the credits as one rich-text string and puts it into the text once, at Start. Heading
 * and Names append to the same string, so the order of calls in BuildCredits is the order on
 * screen. Only the title and headings go through localization.
 */
#include "game/ui/menus/CreditsText.h"

#include <array>
#include <span>
#include <string_view>

#include "engine/ui/Text.h"
#include "game/localization/LocalizationManager.h"

namespace zorbin {

namespace {

constexpr std::array<std::string_view, 1> kMain = {"Ilka Brevanti"};
constexpr std::array<std::string_view, 3> kVerySpecialThanks = {"Mara Quell", "Otto Brevanti", "Lin Shaowen"};
constexpr std::array<std::string_view, 3> kSpecialThanks = {"Jonas Falk", "Wei Jiarong", "Petra Nuñez"};
constexpr std::array<std::string_view, 2> kLocalization = {"Zhou Yiran", "Hannah Roe"};
// The size must match the names: one too many doesn't compile, while one too few leaves an empty
// entry that prints as a blank line.
constexpr std::array<std::string_view, 38> kBetatesters = {
    "Aaron Vale",    "Bea Lindqvist", "Chen Hao",      "Dario Conti",  "Elin Sand",     "Farid Nasser",
    "Greta Holm",    "Han Meilin",    "Ivo Marek",     "Jana Dvořák",  "Kenji Arai",    "Lea Brunner",
    "Milo Park",     "Nora Eklund",   "Omar Haddad",   "Pia Kovač",    "Qiu Ying",      "Rafael Moura",
    "Sara Lind",     "Tomás Ribeiro", "Uma Rao",       "Viktor Stahl", "Wang Lei",      "Xenia Orlova",
    "Yusuf Demir",   "Zoe Carter",    "Anil Mehta",    "Birte Vogel",  "Cai Wenjie",    "Dana Levi",
    "Emil Strand",   "Fiona Walsh",   "Gao Shan",      "Hugo Blanc",   "Iris Novak",    "Jakob Berg",
    "Kira Sato",     "Liu Fang",
};
// Carries its own size tags and has no final line break, so BuildCredits appends it directly
// instead of through Names.
constexpr std::string_view kFontNotice =
    "<size=35>WenQuanYi Micro Hei\n"
    "Copyright (C) 2008-2010 WenQuanYi Board of Trustees and contributors\n"
    "Licensed under the Apache License 2.0 or the GPL v3 with the font embedding exception</size>";

// The tags are closed before the line break, so the colour and size don't reach the names below.
void Heading(std::string& s, const char* key) {
    s += "<color=#000000><size=35>";
    s += LocalizationManager::LocalizedString(key);
    s += "</size></color>\n";
}

// Ends the block with two line breaks, one from the last name and one for the empty line; the
// insertion in BuildCredits relies on this.
void Names(std::string& s, std::span<const std::string_view> names) {
    for (std::string_view name : names) {
        s += name;
        s += '\n';
    }
    s += '\n';
}

}  // namespace

std::string CreditsText::BuildCredits() {
    std::string s;
    // Only saves reallocations; a longer text still fits.
    s.reserve(2048);
    s += LocalizationManager::LocalizedString("CreditsTitle");
    s += "\n\n";
    Heading(s, "CreditsMain");
    Names(s, kMain);
    Heading(s, "CreditsVerySpecialThanksTo");
    Names(s, kVerySpecialThanks);
    Heading(s, "CreditsSpecialThanksTo");
    Names(s, kSpecialThanks);
    Heading(s, "CreditsLocalization");
    Names(s, kLocalization);
    Heading(s, "CreditsBetatesters");
    Names(s, kBetatesters);
    // Inserts before the final line break, so the dots get their own line and the empty line
    // stays: "name\n\n" becomes "name\n...\n\n". It must directly follow the Names call.
    s.insert(s.size() - 1, "...\n");
    Heading(s, "CreditsFont");
    s += kFontNotice;
    s += "\n\n";
    return s;
}

void CreditsText::Start() {
    if (Text* text = _text.Get()) text->SetText(BuildCredits());
}

}  // namespace zorbin
