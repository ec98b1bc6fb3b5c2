/*
 * Saves the drawn screen as numbered PNG files in a folder under the data folder. Start checks and
 * creates the folder and only then switches recording on; Update decides by recording type whether
 * this frame is saved, and Save reads, optionally enlarges and writes it. A failure at any of
 * these steps switches recording off, while the pause key keeps working.
 */
#include "game/tools/ScreenshotRecorder.h"

#include <cstdio>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Resources.h"
#include "engine/render/Graphics.h"
#include "engine/render/PngFile.h"

namespace zorbin {

namespace {

// Nearest-neighbour enlargement: each pixel becomes a k by k block.
void Enlarge(const std::vector<std::uint8_t>& src, int w, int h, int k, std::vector<std::uint8_t>& out) {
    // The cast comes first so the whole product is computed in size_t. A 1920 by 1080 screen at k
    // = 2 needs 33,177,600 bytes.
    out.resize(static_cast<std::size_t>(w) * k * h * k * 4);
    const std::size_t outRow = static_cast<std::size_t>(w) * k * 4;
    // Integer division maps a block back to its source pixel: with k = 2, columns 0 and 1 both
    // read source column 0.
    for (int y = 0; y < h * k; ++y)
        for (int x = 0; x < w * k; ++x)
            for (int c = 0; c < 4; ++c)
                out[y * outRow + static_cast<std::size_t>(x) * 4 + c] =
                    src[(static_cast<std::size_t>(y / k) * w + x / k) * 4 + c];
}

}  // namespace

std::string ScreenshotRecorder::ShotFileName(const std::filesystem::path& folder, int frame) {
    char name[32];
    // Frame 57 gives "0057 shot.png"; from frame 10000 on the number simply gets wider.
    std::snprintf(name, sizeof name, "%04d shot.png", frame);
    return (folder / name).string();
}

void ScreenshotRecorder::Start() {
    // Sequence mode would fix the frame clock at _frameRate; the frame clock here follows the
    // display, so a sequence is one shot per drawn frame.
    _counter = _interval;
    // The folder is checked before it is joined, because an absolute path or one with ".." could
    // lead outside the data folder.
    if (!Resources::IsSafeRelative(_folder)) {
        StopRecording("'" + _folder + "' is not a folder inside the data folder");
        return;
    }
    auto data = DataFolder::Ensure();
    if (!data) {
        StopRecording("the data folder cannot be made");
        return;
    }
    _folderPath = *data / _folder;
    std::error_code ec;
    std::filesystem::create_directories(_folderPath, ec);
    // The error code form does not throw on a file system failure. The return value of
    // create_directories is no test, since it is false for a folder that already exists.
    if (ec || !std::filesystem::is_directory(_folderPath, ec)) {
        StopRecording("'" + _folderPath.string() + "' cannot be made");
        return;
    }
    _recording = true;
}

void ScreenshotRecorder::Update() {
    if (_recording) {
        bool save = false;
        switch (_recordingType) {
            case RecordingType::Interval:
                // With an interval of 3 the counter passes 3, 2, 1 and saves on the fourth update,
                // then on every third one. An interval of 0 saves on every update.
                if (_counter == 0) {
                    save = true;
                    _counter = _interval;
                }
                break;
            case RecordingType::DeleteForScreenshot: save = Input::GetKeyDown(KeyCode::Delete); break;
            case RecordingType::Sequence: save = true; break;
        }
        if (save) Save();
        // This also runs right after a save, so the saving frame counts as the first of the new
        // interval.
        if (_counter > 0) --_counter;
    }
    // Outside the recording check, so pausing works even when recording never started.
    if (_pauseWithPButton && Input::GetKeyDown(KeyCode::P)) {
        _paused = !_paused;
        if (_paused) {
            // The scale in force is kept, so resuming returns to slow motion if that was active.
            _originalTimeScale = Time::TimeScale();
            Time::SetTimeScale(0.0f);
        } else {
            Time::SetTimeScale(_originalTimeScale);
        }
    }
}

void ScreenshotRecorder::Save() {
    PngImage image;
    if (!Graphics::ReadScreenPixels(_pixels, image.width, image.height)) {
        StopRecording("the screen cannot be read back");
        return;
    }
    if (_superSize > 1) {
        Enlarge(_pixels, image.width, image.height, _superSize, _scaled);
        image.width *= _superSize;
        image.height *= _superSize;
        // Swapping hands the pixels to the image without copying them, and the same buffer has to
        // be swapped back after the write.
        image.rgba.swap(_scaled);
    } else {
        image.rgba.swap(_pixels);
    }
    const bool written = PngFile::Write(ShotFileName(_folderPath, Time::FrameCount()), image);
    // The buffers go back for the next shot.
    (_superSize > 1 ? _scaled : _pixels).swap(image.rgba);
    if (!written) {
        // PngFile has warned with the file's name (a full disk or a folder taken away).
        _recording = false;
        return;
    }
    // Only shots that were written are counted.
    ++_saved;
}

void ScreenshotRecorder::StopRecording(const std::string& why) {
    Log::Warning("ScreenshotRecorder: " + why + "; recording stops");
    _recording = false;
}

}  // namespace zorbin
