#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace zorbin {

class RawImage;
class Text;

// The bar at the top of a running level: the level time in seconds and hundredths, centred on
// the screen, with its icon just left of the digits.
class HUDTopBar final : public Component {
public:
    static constexpr std::size_t kBufferCapacity = 15;

    HUDTopBar();
    void Awake() override;

    // Rebuilt every frame, so it reuses one buffer and makes no temporary strings.
    void SetElapsedTime(float seconds);
    void SetHide(bool hide);
    void RefreshHiden();

    // Authored references.
    Handle<Text> _timeText;
    Handle<RawImage> _timeImage;
    // The introductory tutorial writes it directly and calls RefreshHiden().
    bool _hide = false;

private:
    void PlaceIcon();

    std::string _stringBuilder;
    std::size_t _placedLength = 0;
    float _bestTime = 0.0f;
};

}  // namespace zorbin
