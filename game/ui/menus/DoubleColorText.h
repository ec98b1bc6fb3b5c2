#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace zorbin {

class Text;

// A title in two colours: "LEVEL ONE" shows its words alternately in _color0 and _color1
// through colour markup. Texts of other word counts are shown as they are.
class DoubleColorText final : public Component {
public:
    explicit DoubleColorText(Color color0 = Color(1, 0, 0, 1), Color color1 = Color(0, 0, 0, 1))
        : _color0(color0), _color1(color1) {}

    // The text element's current text, markup included.
    const std::string& GetText() const;
    void SetText(const std::string& value);

    // RRGGBB in upper-case hex, channels clamped to 0..1 and rounded to 8 bits (ties to even).
    static std::string HexRGB(const Color& c);

    void Awake() override;

private:
    Text* TextElement() const;

    Color _color0;
    Color _color1;
    mutable Handle<Text> _text;
};

}  // namespace zorbin
