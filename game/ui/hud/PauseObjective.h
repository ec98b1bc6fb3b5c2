#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace zorbin {

class Image;
class Text;

// One objective row of the pause menu: a checkmark when done, a lock when it cannot be done
// yet, and a detail line (the pickup count) hidden when empty.
class PauseObjective final : public Component {
public:
    void Awake() override;

    void SetCompleted(bool completed);
    void SetObjectiveText(const std::string& text);
    void SetLocked(bool locked);

    // Authored references.
    Handle<Image> _checkmarkImage;
    Handle<Text> _detailText;
    Handle<Image> _lockImage;
};

}  // namespace zorbin
