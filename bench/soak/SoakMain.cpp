// zorbin_soak MODE SECONDS: plays the headless game for SECONDS of wall time and samples the heap
// in use (mallinfo2) and the resident size (VmRSS) as it goes, then prints the growth per hour of
// real-time play (frames at 60 per second). MODE is "reload" (a level played without input: the
// zorbin dies and the game reloads the level, over and over) or "menu" (the main menu left idle).
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PreferenceStore.h"
#include "game/scenes/LevelArt.h"
#include "game/app/LevelRunner.h"
#include "game/data/ContentRoot.h"
#include "game/data/GameDataManager.h"
#include "game/gameplay/MainGameSetup.h"
#include "game/scenes/GameScenes.h"

namespace zorbin {
namespace {

constexpr float kFrameDelta = 1.0f / 60.0f;
constexpr const char* kLevel = "W0L02";  // without input the zorbin falls to its death early on

struct Sample {
    double frames;
    double heap;
    double rss;
};

double ResidentBytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) * 1024.0;
    return 0;
}

Sample Take(long frames) {
    const struct mallinfo2 m = mallinfo2();
    return {static_cast<double>(frames), static_cast<double>(m.uordblks + m.hblkhd), ResidentBytes()};
}

// Least-squares slope of value against frames.
template <class F>
double Slope(const std::vector<Sample>& s, F value) {
    double mx = 0, my = 0;
    for (const auto& x : s) {
        mx += x.frames;
        my += value(x);
    }
    mx /= static_cast<double>(s.size());
    my /= static_cast<double>(s.size());
    double sxy = 0, sxx = 0;
    for (const auto& x : s) {
        sxy += (x.frames - mx) * (value(x) - my);
        sxx += (x.frames - mx) * (x.frames - mx);
    }
    return sxx > 0 ? sxy / sxx : 0;
}

bool StartLevel(const std::string& level) {
    std::string error;
    auto scene = LevelRunner::SetupLevel(level, error);
    if (!scene) {
        std::fprintf(stderr, "zorbin_soak: %s\n", error.c_str());
        return false;
    }
    SceneManager::LoadScene(*scene);
    return true;
}

int Run(const std::string& mode, double seconds) {
    const auto data = std::filesystem::temp_directory_path() / ("zorbin-soak-" + std::to_string(::getpid()));
    DataFolder::SetOverride(data);
    PreferenceStore::ResetShared(DataFolder::Path());
    ContentRoot::EnsureDefault();
    LevelArt::Install();
    RegisterGameScenes();
    Log::SetPrintToStderr(false);
    HeadlessBackend backend;
    if (mode == "reload") {
        if (!StartLevel(kLevel)) return 2;
    } else if (mode == "menu") {
        SceneManager::LoadScene(0);
    } else {
        std::fprintf(stderr, "zorbin_soak: MODE is reload or menu\n");
        return 2;
    }

    // The first tenth of the run (at least 3,000 frames) fills pools and caches; growth is fitted
    // to the samples after it.
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    std::vector<Sample> samples;
    long frame = 0;
    const Sample first = Take(0);  // before the first frame loads the scene
    while (elapsed() < seconds) {
        for (int i = 0; i < 600; ++i) backend.Step(kFrameDelta);
        frame += 600;
        if (frame >= 3000 && elapsed() >= seconds / 10) samples.push_back(Take(frame));
    }
    const double wall = elapsed();
    backend.GetRuntime().Quit();
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
    if (samples.size() < 2) {
        std::fprintf(stderr, "zorbin_soak: too short to measure\n");
        return 1;
    }
    const double framesPerHour = 60.0 * 3600.0;
    const double heapPerFrame = Slope(samples, [](const Sample& s) { return s.heap; });
    const double rssPerFrame = Slope(samples, [](const Sample& s) { return s.rss; });
    const Sample& last = samples.back();
    std::printf("%s: %ld frames in %.0f s (%.0f frames/s, %.2f h of play at 60 fps)\n", mode.c_str(), frame, wall,
                static_cast<double>(frame) / wall, static_cast<double>(frame) / framesPerHour);
    std::printf("%s: heap %.1f MB at start, %.1f MB after warm-up, %.1f MB at the end; resident %.1f / %.1f / %.1f MB\n",
                mode.c_str(), first.heap / 1e6, samples.front().heap / 1e6, last.heap / 1e6, first.rss / 1e6,
                samples.front().rss / 1e6, last.rss / 1e6);
    std::printf("%s: growth %.2f bytes/frame heap, %.2f bytes/frame resident = %.2f MB/h heap, %.2f MB/h resident\n",
                mode.c_str(), heapPerFrame, rssPerFrame, heapPerFrame * framesPerHour / 1e6, rssPerFrame * framesPerHour / 1e6);
    return 0;
}

}  // namespace
}  // namespace zorbin

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: zorbin_soak reload|menu SECONDS\n");
        return 2;
    }
    return zorbin::Run(argv[1], std::atof(argv[2]));
}
