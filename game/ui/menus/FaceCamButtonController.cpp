/*
 * Shows the checkmark when a session starts and hides it when one stops, doing nothing if the
 * image is gone. The permission and button handlers have no effect.
 */
#include "game/ui/menus/FaceCamButtonController.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace zorbin {

void FaceCamButtonController::HandleFaceCamSessionStarted() {
    if (Image* i = _faceCamCheckmarkImage.Get()) i->SetEnabled(true);
}

void FaceCamButtonController::HandleFaceCamSessionStopped() {
    if (Image* i = _faceCamCheckmarkImage.Get()) i->SetEnabled(false);
}

void FaceCamButtonController::HandleFaceCamRecordingPermission(bool /*granted*/) {}

void FaceCamButtonController::FaceCamButtonPressed() { (void)_shouldStartFaceCamRecording; }

}  // namespace zorbin
