#pragma once

#include <string>

#include "game/tutorial/TutorialRegion.h"

namespace zorbin {

// A region that also shows a hint, looked up by key in the string tables.
class TextTutorialRegion final : public TutorialRegion {
public:
    static constexpr const char* kColor1 = "#COLOR1";
    static constexpr const char* kColor1Code = "#D49911";
    static constexpr const char* kColor2 = "#COLOR2";
    static constexpr const char* kColor2Code = "#FF3390";

    // The hint for _key with its colour placeholders turned into colour codes; empty without a key.
    std::string LocalizedText() const;

    // Scene data (_text and _localizedString are kept for the authored scenes; nothing reads them).
    std::string _text;
    std::string _key;
    std::string _localizedString;
};

}  // namespace zorbin
