#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace zorbin {

class Animator;
class Button;
class Image;
class Sprite;

// The recording menu. With no recorder on this target its buttons do nothing; the service
// handlers are where a recorder would show its state on the buttons.
class ReplayRecordingMenuController final : public Component {
public:
    void ShowMenu();
    void CloseButtonPressed();
    void RecordingButtonPressed() {}
    void FaceCameraButtonPressed() {}

    void HandleReadyForRecording(bool ready);
    void HandleRecordingStateChanged(bool recording);
    void HandleFaceCameraStateChanged(bool on);

    Animator* _animator = nullptr;
    Button* _recordingButton = nullptr;
    Image* _recordingButtonImage = nullptr;
    Image* _faceCameraButtonImage = nullptr;
    std::shared_ptr<Sprite> _recordingOnSprite, _recordingOffSprite;
    std::shared_ptr<Sprite> _faceCameraOnSprite, _faceCameraOffSprite;
};

}  // namespace zorbin
