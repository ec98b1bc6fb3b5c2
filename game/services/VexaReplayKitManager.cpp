/*
 * Copies the view into a string for joining and logs it unparsed.
 */
#include "game/services/VexaReplayKitManager.h"

#include <string>

#include "engine/core/Log.h"

namespace zorbin {

void VexaReplayKitManager::StartRecordingHandler(std::string_view errorJSON) {
    Log::Info("VexaReplayKitManager: " + std::string(errorJSON));
}

}  // namespace zorbin
