#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace zorbin {

class Button;
class Image;

// The face-camera recording switch of the iOS build. Nothing connects its handlers in this
// configuration; they are kept for the native layer's messages.
class FaceCamButtonController final : public Component {
public:
    FaceCamButtonController(Image* checkmark = nullptr, Button* button = nullptr)
        : _faceCamCheckmarkImage(checkmark), _faceCamButton(button) {}

    void HandleFaceCamSessionStarted();
    void HandleFaceCamSessionStopped();
    void HandleFaceCamRecordingPermission(bool granted);
    void FaceCamButtonPressed();

private:
    Handle<Image> _faceCamCheckmarkImage;
    Handle<Button> _faceCamButton;
    bool _shouldStartFaceCamRecording = false;
};

}  // namespace zorbin
