#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"

namespace zorbin {

class Text;
class Toggle;

// The battery saver switch: on while the graphics quality is below full (2). Its label reads
// the title, " - " and on or off.
class BatterySaverToggleController final : public Component {
public:
    void Start() override;
    void ToggleValueHasChanged(bool on);

    Handle<Toggle> _toggle;
    Handle<Text> _text;

private:
    void RefreshLabel(bool on);

    Subscription _changed;
    // Looked up once: the screen keeps the language it was opened in.
    std::string _title, _onText, _offText;
};

}  // namespace zorbin
