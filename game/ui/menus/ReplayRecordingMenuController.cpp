/*
 * Turns calls into visible state: opening and closing set the animator's "Show" flag, and the
 * handlers update the buttons. Each pointer is tested for null, so a partly wired menu works, but
 * the objects must outlive their use here.
 */
#include "game/ui/menus/ReplayRecordingMenuController.h"

#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace zorbin {

void ReplayRecordingMenuController::ShowMenu() {
    if (_animator) _animator->SetBool("Show", true);
}

void ReplayRecordingMenuController::CloseButtonPressed() {
    if (_animator) _animator->SetBool("Show", false);
}

void ReplayRecordingMenuController::HandleReadyForRecording(bool ready) {
    if (_recordingButton) _recordingButton->SetInteractable(ready);
}

void ReplayRecordingMenuController::HandleRecordingStateChanged(bool recording) {
    // Changes only the picture; whether the button can be pressed is set by
    // HandleReadyForRecording.
    if (_recordingButtonImage) _recordingButtonImage->SetSprite(recording ? _recordingOnSprite : _recordingOffSprite);
}

void ReplayRecordingMenuController::HandleFaceCameraStateChanged(bool on) {
    if (_faceCameraButtonImage) _faceCameraButtonImage->SetSprite(on ? _faceCameraOnSprite : _faceCameraOffSprite);
}

}  // namespace zorbin
