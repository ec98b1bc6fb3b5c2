#pragma once

#include <string_view>

#include "game/core/PersistentSingleton.h"

namespace zorbin {

// The bridge to a platform screen recorder. There is none on this target: every operation
// does nothing, and the start handler only logs what a recorder would report.
class VexaReplayKitManager final : public PersistentSingleton<VexaReplayKitManager> {
public:
    void StartRecordingWithMicrophone() {}
    void StartRecording() {}
    void StopRecordingAndPresentPreviewController() {}
    void StopRecordingAndDiscardIt() {}
    void StartRecordingHandler(std::string_view errorJSON);
};

}  // namespace zorbin
