#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace zorbin {

// Saves the screen as numbered PNG files in a folder under the data folder, for marketing
// material: on the Delete key, every frame, or every few frames. A folder that cannot be made
// or a file that cannot be written ends the recording with one warning; the game goes on.
class ScreenshotRecorder final : public Component {
public:
    enum class RecordingType { Sequence = 0, DeleteForScreenshot = 1, Interval = 2 };

    void Start() override;
    void Update() override;

    // "{0}/{1:D04} shot.png".
    static std::string ShotFileName(const std::filesystem::path& folder, int frame);
    bool IsRecording() const { return _recording; }
    int SavedCount() const { return _saved; }

    // Relative to the data folder; a path that would leave it is refused.
    std::string _folder = "ScreenshotFolder";
    int _frameRate = 60;
    int _interval = 20;
    RecordingType _recordingType = RecordingType::DeleteForScreenshot;
    int _superSize = 1;
    bool _pauseWithPButton = true;
    int _counter = 0;
    float _originalTimeScale = 1.0f;
    bool _paused = false;

private:
    void Save();
    void StopRecording(const std::string& why);

    std::filesystem::path _folderPath;
    bool _recording = false;
    int _saved = 0;
    std::vector<std::uint8_t> _pixels;
    std::vector<std::uint8_t> _scaled;
};

}  // namespace zorbin
