#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Event.h"
#include "game/core/PersistentSingleton.h"

namespace zorbin {

class Texture;

// The state a screen-recording service would drive. No recording service exists on this
// target: recording is unsupported and the handlers are only the points where one would report.
class ReplayRecordingManager final : public PersistentSingleton<ReplayRecordingManager> {
public:
    static constexpr int32_t kThumbnailWidth = 320;  // no operation reads it

    bool IsReadyForRecording() const { return _readyForRecording; }
    bool IsRecordingSupported() const { return _isRecordingSupported; }
    // The last recording's thumbnail, or nothing before one was taken for the current recording.
    std::shared_ptr<Texture> LastThumbnailTexture() const { return _thumbnailWasTaken ? _lastThumbnailTexture : nullptr; }

    void HandleReadyForRecording(bool enabled) { _readyForRecording = enabled; }
    void HandleRecordingStarted() { _thumbnailWasTaken = false; }
    void HandleThumbnailTextureReady(std::shared_ptr<Texture> texture, bool /*portrait*/) {
        _lastThumbnailTexture = std::move(texture);
        _thumbnailWasTaken = true;
        NewRecordingTextureReadyEvent.Invoke(_lastThumbnailTexture);
    }

    Event<const std::shared_ptr<Texture>&> NewRecordingTextureReadyEvent;

private:
    bool _readyForRecording = false;
    bool _isRecordingSupported = false;
    std::shared_ptr<Texture> _lastThumbnailTexture;
    bool _thumbnailWasTaken = false;
};

}  // namespace zorbin
