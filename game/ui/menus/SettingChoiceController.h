#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"

namespace zorbin {

class Slider;
class Text;

// A setting with a few named choices, on a whole-number slider: left and right step through
// them, a touch picks the one under it. Reads the setting when it starts and writes it on every
// change; the label shows the localized name of the choice.
class SettingChoiceController final : public Component {
public:
    void Start() override;
    void ChoiceHasChanged(int choice);

    Handle<Slider> _slider;
    Handle<Text> _text;
    std::vector<std::string> _choiceKeys;
    std::function<int()> _read;
    std::function<void(int)> _write;

private:
    Subscription _changed;
    std::vector<std::string> _choiceTexts;
};

}  // namespace zorbin
