/*
 * Turns a slider position into an index into a list of localized names, seeding it from the reader
 * at start and passing later moves to the writer and the label.
 */
#include "game/ui/menus/SettingChoiceController.h"

#include <algorithm>

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/localization/LocalizationManager.h"

namespace zorbin {

void SettingChoiceController::Start() {
    Slider* slider = _slider.Get();
    if (!slider || _choiceKeys.empty()) return;
    _choiceTexts.clear();
    for (const auto& key : _choiceKeys) _choiceTexts.push_back(LocalizationManager::LocalizedString(key));
    slider->SetWholeNumbers(true);
    slider->SetRange(0.0f, static_cast<float>(_choiceKeys.size() - 1));
    const int count = static_cast<int>(_choiceKeys.size());
    // A stored value outside the list is pulled in: 7 with three choices becomes 2.
    const int choice = std::clamp(_read ? _read() : 0, 0, count - 1);
    slider->SetValueWithoutNotify(static_cast<float>(choice));
    if (Text* text = _text.Get()) text->SetText(_choiceTexts[static_cast<size_t>(choice)]);
    // Adding 0.5 before truncation guards against a float just below a whole number: 1.9999 gives
    // 2.
    _changed = slider->onValueChanged.Add(*this, [this](float v) { ChoiceHasChanged(static_cast<int>(v + 0.5f)); });
}

void SettingChoiceController::ChoiceHasChanged(int choice) {
    if (_choiceTexts.empty()) return;
    choice = std::clamp(choice, 0, static_cast<int>(_choiceTexts.size()) - 1);
    if (_write) _write(choice);
    if (Text* text = _text.Get()) text->SetText(_choiceTexts[static_cast<size_t>(choice)]);
}

}  // namespace zorbin
