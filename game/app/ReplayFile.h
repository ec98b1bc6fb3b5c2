#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zorbin {

// A recorded run (format "zorbin-replay/1"): the level, the seed of its generator, the fixed
// frame time and the input events by frame.
struct ReplayFile {
    enum class Action { JumpDown, JumpUp, Switch, Pause, Resume };
    struct Entry {
        int frame = 0;
        Action action = Action::JumpDown;
    };

    static constexpr const char* kFormat = "zorbin-replay/1";

    std::string level;
    uint32_t seed = 1;
    float frameDelta = 1.0f / 60.0f;
    int maxFrames = 6000;
    std::vector<Entry> events;  // ordered by frame; same-frame events keep their order

    static const char* ActionName(Action a);

    std::string ToJson() const;
    // Empty with `error` = "<file>: <key path>: <problem>".
    static std::optional<ReplayFile> Parse(const std::string& text, const std::string& file, std::string& error);
    static std::optional<ReplayFile> Load(const std::string& path, std::string& error);
    // Writes atomically (temporary file, then rename); false with `error` on failure.
    bool Save(const std::string& path, std::string& error) const;
};

}  // namespace zorbin
