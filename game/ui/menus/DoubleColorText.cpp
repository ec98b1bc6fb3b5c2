/*
 * Splits a title at its spaces and puts colour tags around two or three words before passing the
 * string to the Text component on the same object. That component is looked up on first use and
 * kept in a handle, so a title can be set before Awake has run. Without a Text, reading gives an
 * empty string and writing does nothing.
 */
#include "game/ui/menus/DoubleColorText.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace zorbin {

namespace {
const std::string kEmpty;

// Each space starts a new part, so a doubled, leading or trailing space yields an empty word that
// counts: "A " gives two parts, and an empty string gives one.
std::vector<std::string> SplitAtSpaces(const std::string& s) {
    std::vector<std::string> parts(1);
    for (char c : s) {
        if (c == ' ')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}
}  // namespace

std::string DoubleColorText::HexRGB(const Color& c) {
    static const char* kDigits = "0123456789ABCDEF";
    std::string out;
    for (float channel : {c.r, c.g, c.b}) {
        // A channel of 0.5 becomes 127.5, rounds to 128 and is written as "80".
        const int v = static_cast<int>(std::nearbyint(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
        out += kDigits[(v >> 4) & 15];
        out += kDigits[v & 15];
    }
    return out;
}

void DoubleColorText::Awake() { TextElement(); }

Text* DoubleColorText::TextElement() const {
    if (!_text) _text = Handle<Text>(GetComponent<Text>());
    return _text.Get();
}

const std::string& DoubleColorText::GetText() const {
    const Text* t = TextElement();
    return t ? t->GetText() : kEmpty;
}

void DoubleColorText::SetText(const std::string& value) {
    Text* t = TextElement();
    if (!t) return;
    const std::vector<std::string> w = SplitAtSpaces(value);
    const std::string c0 = HexRGB(_color0), c1 = HexRGB(_color1);
    if (w.size() == 2) {
        t->SetText("<color=#" + c0 + ">" + w[0] + "</color> <color=#" + c1 + ">" + w[1] + "</color>");
    } else if (w.size() == 3) {
        t->SetText("<color=#" + c0 + ">" + w[0] + "</color> <color=#" + c1 + ">" + w[1] + "</color> <color=#" + c0 +
                   ">" + w[2] + "</color>");
    } else {
        t->SetText(value);
    }
}

}  // namespace zorbin
