/*
 * Plays a level on the headless loop and turns what happened into a report. A level file becomes a
 * registered scene first, because Run loads it by name; SetupLevel also tells the game which level
 * it is, and Run reads that again when it looks up stored objectives. Run then steps the backend
 * frame by frame: jumps and switches reach the game as scripted touches, while pause and resume
 * call the buttons' own methods. After each step the current managers are read into the report,
 * until the level is finished, the player is dead or the frames run out.
 */
#include "game/app/LevelRunner.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/FindObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/Screen.h"
#include "engine/input/InputScript.h"
#include "game/data/GameDataManager.h"
#include "game/gameplay/CoinManager.h"
#include "game/gameplay/CrystalManager.h"
#include "game/gameplay/GameControlsManager.h"
#include "game/gameplay/GameplayManager.h"
#include "game/gameplay/MainGameParts.h"
#include "game/gameplay/MainGameSetup.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/PlayerJump.h"
#include "game/gameplay/TimeManager.h"
#include "game/scenes/LevelSceneBuilder.h"
#include "game/ui/hud/HUDManager.h"
#include "game/ui/hud/PauseManager.h"
#include "game/ui/hud/PauseMenuManager.h"

namespace zorbin {

namespace {

// Where a replay's fingers go: the middle of each half, below the HUD's top fifth.
glm::vec2 HalfPoint(bool jumpHalf) {
    // On a 1280 by 720 screen a jump lands at (960, 288) and a switch at (320, 288).
    const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    return {jumpHalf ? 0.75f * w : 0.25f * w, 0.4f * h};
}

// Escapes quotes and backslashes only, which is enough for the fixed outcome words that Run sets.
std::string Json(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

}  // namespace

// The text is put together by hand, so the keys keep this order. A run that did not finish writes
// null for score_ms rather than 0, so it cannot be mistaken for a score.
std::string LevelRunner::Report::ToJson() const {
    char time_[32];
    // Nine significant digits are enough to read back the same float; 1/60 prints as 0.0166666675.
    std::snprintf(time_, sizeof time_, "%.9g", static_cast<double>(time));
    std::string s = "{\n";
    s += "  \"outcome\": " + Json(outcome) + ",\n";
    s += std::string("  \"time\": ") + time_ + ",\n";
    s += "  \"score_ms\": " + (scoreMs ? std::to_string(*scoreMs) : std::string("null")) + ",\n";
    s += "  \"coins\": [" + std::to_string(coinsPicked) + ", " + std::to_string(coinsTotal) + "],\n";
    s += "  \"crystals\": [" + std::to_string(crystalsPicked) + ", " + std::to_string(crystalsTotal) + "],\n";
    s += "  \"colorSwitches\": " + std::to_string(colorSwitches) + ",\n";
    s += "  \"respawns\": " + std::to_string(respawns) + ",\n";
    s += "  \"jumps\": " + std::to_string(jumps) + ",\n";
    s += "  \"frames\": " + std::to_string(frames) + ",\n";
    s += "  \"steps\": " + std::to_string(steps) + ",\n";
    s += std::string("  \"objectives\": {\"coins\": ") + (objectiveCoins ? "true" : "false") +
         ", \"crystals\": " + (objectiveCrystals ? "true" : "false") +
         ", \"noColorSwitch\": " + (objectiveNoColorSwitch ? "true" : "false") + "},\n";
    s += std::string("  \"objectivesMet\": {\"coins\": ") + (metCoins ? "true" : "false") +
         ", \"crystals\": " + (metCrystals ? "true" : "false") +
         ", \"noColorSwitch\": " + (metNoColorSwitch ? "true" : "false") + "}\n}\n";
    return s;
}

std::optional<std::string> LevelRunner::PrepareLevel(const std::string& nameOrPath, std::string& error) {
    auto level = LevelSceneBuilder::LoadLevel(nameOrPath, error);
    if (!level) return std::nullopt;
    // Copied before the level is moved into the builder below; the name is still needed for the
    // return.
    const std::string name = level->name;
    // Shared: every load (a reload after each death) takes a copy of the builder.
    SceneRegistry::Register(name, [lv = std::make_shared<const LevelFile>(std::move(*level))](Scene& scene) {
        LevelSceneBuilder::Build(scene, *lv);
    });
    return name;
}

// Jump down and jump up share touch number 1, so the release ends the press that began it. A
// switch uses number 2 and can therefore fall inside a held jump without disturbing it. Pause and
// Resume queue nothing here, since Run presses those buttons itself.
void LevelRunner::Feed(InputScript& script, const ReplayFile::Entry& e) {
    switch (e.action) {
        case ReplayFile::Action::JumpDown: script.TouchDown(e.frame, HalfPoint(true), 1); break;
        case ReplayFile::Action::JumpUp: script.TouchUp(e.frame, HalfPoint(true), 1); break;
        case ReplayFile::Action::Switch: script.Tap(e.frame, HalfPoint(false), 2); break;
        default: break;
    }
}

// Expects the scene to be registered already. The outcome starts as "timeout" and changes only
// when a finished or dead state is seen, so running out of frames needs no code of its own.
LevelRunner::Report LevelRunner::Run(HeadlessBackend& backend, const std::string& sceneName, const ReplayFile& replay,
                                     const Pilot& pilot, ReplayFile* recorded) {
    Report report;
    Runtime& rt = backend.GetRuntime();
    // Must come before the scene is loaded, so that the level is built with this replay's seed.
    LevelSceneBuilder::SetSeed(replay.seed);
    InputScript script;
    // A copy, because a pilot's events are merged into it while the caller's replay stays as it
    // was.
    std::vector<ReplayFile::Entry> events = replay.events;
    for (const auto& e : events) Feed(script, e);
    script.Attach(rt);
    std::vector<ReplayFile::Entry> live;
    // The callables below count into this frame of the stack: they must end when it returns,
    // however long the runtime and its persistent managers live on.
    const Subscription steps = rt.PhysicsStepEvent.Add([&](float) { ++report.steps; });
    // Declared out here, after the report, so that they last for the whole loop and end before the
    // report they count into. They are filled once the level's objects exist.
    Subscription respawns, jumps, switches;
    SceneManager::LoadScene(sceneName);

    // Index of the first event not yet handled. Events before it belong to earlier frames, which
    // relies on the list being ordered by frame.
    size_t next = 0;
    bool wired = false;
    for (int frame = 0; frame < replay.maxFrames; ++frame) {
        if (pilot) {
            live.clear();
            pilot(frame, live);
            for (auto& e : live) {
                // The pilot's own frame number is overwritten: whatever it appends belongs to the
                // frame about to run.
                e.frame = frame;
                Feed(script, e);
                // Goes behind the events already in this frame and before later ones: with frames
                // 10, 20, 20, 30 and a new event for 20, it lands just before 30. That keeps the
                // list ordered and never inserts in front of the next index, so the loop below
                // still meets the new event.
                events.insert(std::upper_bound(events.begin(), events.end(), frame,
                                               [](int f, const ReplayFile::Entry& x) { return f < x.frame; }),
                              e);
            }
        }
        // Pause and resume press the on-screen buttons at the start of their frame.
        for (; next < events.size() && events[next].frame <= frame; ++next) {
            const auto& e = events[next];
            if (e.frame != frame) continue;
            if (e.action == ReplayFile::Action::Pause) {
                // Nothing happens when the HUD does not exist, for instance before the level has
                // loaded.
                if (auto* hud = FindObjectOfType<HUDManager>()) hud->PauseButtonPressed();
            } else if (e.action == ReplayFile::Action::Resume) {
                if (auto* pause = FindObjectOfType<PauseManager>())
                    if (PauseMenuManager* menu = pause->Menu()) menu->ContinueButtonPressed();
            }
        }
        // Comes after the touches are queued and the buttons pressed, so this frame sees its own
        // input, and before the managers are read, so the report shows the frame's result.
        backend.Step(replay.frameDelta);
        ++report.frames;
        auto* gm = FindObjectOfType<GameplayManager>();
        // The callables can only be added once the level's objects exist, so this waits for the
        // first frame with a GameplayManager. The flag keeps later frames from subscribing again,
        // which would replace the subscriptions every frame.
        if (!wired && gm) {
            wired = true;
            if (auto* player = FindObjectOfType<PlayerController>()) {
                respawns = player->PlayerDidTeleportEvent.Add([&] { ++report.respawns; });
                if (auto* jump = player->GetComponent<PlayerJump>())
                    jumps = jump->PlayerDidJumpEvent.Add([&](int) { ++report.jumps; });
            }
            if (auto* controls = GameControlsManager::Instance())
                switches = controls->SwitchButtonWasPressedEvent.Add([&report, gm] {
                    // Presses outside play, such as during a pause, are not counted.
                    if (gm->GameState() == GameplayManager::GameStateEnum::Playing) ++report.colorSwitches;
                });
        }
        // Without a GameplayManager there is no state to judge, but the frame still counts towards
        // maxFrames.
        if (!gm) continue;
        // Overwritten every frame rather than added up, so a run that times out still reports its
        // latest time and pickups.
        if (auto* tm = TimeManager::Instance()) report.time = tm->LevelElapsedTime();
        if (auto* c = CoinManager::Instance()) {
            report.coinsPicked = c->NumberOfPickedCoins();
            report.coinsTotal = c->NumberOfCoins();
        }
        if (auto* c = CrystalManager::Instance()) {
            report.crystalsPicked = c->NumberOfPickedCrystals();
            report.crystalsTotal = c->NumberOfCrystals();
        }
        const auto state = gm->GameState();
        if (state == GameplayManager::GameStateEnum::Finished) {
            report.outcome = "finished";
            // Taken from the time read just above, so the score and the reported time belong to
            // the same frame.
            report.scoreMs = GameplayManager::ScoreFromTime(report.time);
            // From the run itself, so a level from a file (which stores nothing) reports it too.
            const auto* coins = CoinManager::Instance();
            const auto* crystals = CrystalManager::Instance();
            const MainGameParts* parts = MainGameParts::Instance();
            const PlayerController* player = parts ? parts->_playerController.Get() : nullptr;
            report.metCoins = coins && coins->AllCoinsPicked();
            report.metCrystals = crystals && crystals->AllCrystalsPicked();
            // A missing player gives false, not true: the objective has to be seen to be met.
            report.metNoColorSwitch = player && !player->ColorSwitchWasUsed();
            break;
        }
        if (state == GameplayManager::GameStateEnum::Dead) {
            report.outcome = "dead";
            break;
        }
    }
    // Read after the loop, so that progress stored during the run is included. A custom level has
    // no world and number to look up, and its three stored objectives stay false.
    if (GameDataManager* data = GameDataManager::Instance(); data && !MainGameSetup::CustomLevel()) {
        const LevelDynamicData r =
            data->LevelDynamicDataForCurrentPlayer(MainGameSetup::StaticWorldNum(), MainGameSetup::StaticLevelNum());
        using O = LevelDynamicData::ObjectiveEnum;
        report.objectiveCoins = r.Objective(O::Coins);
        report.objectiveCrystals = r.Objective(O::Crystals);
        report.objectiveNoColorSwitch = r.Objective(O::NoColorSwitch);
    }
    // Seed, frame time and frame limit come from the given replay, and the events are the merged
    // list, so the result can be passed to Run again without the pilot.
    if (recorded) {
        *recorded = replay;
        recorded->events = events;
    }
    script.Detach();
    return report;
}

// Walks the authored worlds for a level whose scene has the same name and sets up the first match
// by its zero-based world and level index. If none matches, or the level came from a path, it is
// set up as a custom level.
std::optional<std::string> LevelRunner::SetupLevel(const std::string& nameOrPath, std::string& error) {
    auto name = PrepareLevel(nameOrPath, error);
    if (!name) return std::nullopt;
    const std::string& sceneName = *name;
    // A level from a file is never an authored one, whatever its name: it saves no progress.
    GameDataManager* data = LevelSceneBuilder::IsLevelPath(nameOrPath) ? nullptr : GameDataManager::Instance();
    if (data) {
        const auto& worlds = data->GameStaticData().Worlds();
        for (size_t w = 0; w < worlds.size(); ++w)
            for (size_t l = 0; l < worlds[w].Levels().size(); ++l)
                if (worlds[w].Levels()[l].SceneName() == sceneName) {
                    MainGameSetup::Setup(static_cast<int>(w), static_cast<int>(l));
                    return name;
                }
    }
    std::string ignored;
    // Read a second time because PrepareLevel moved the first copy into the scene builder. The
    // error is dropped, as the same level has just been read; without a file or medals both medal
    // times are 0.
    auto file = LevelSceneBuilder::LoadLevel(nameOrPath, ignored);
    const float gold = file && file->medals ? file->medals->gold : 0.0f;
    const float silver = file && file->medals ? file->medals->silver : 0.0f;
    MainGameSetup::SetupCustomLevel(LevelStaticData(sceneName, sceneName, false, gold, silver, 0, "", ""));
    return name;
}

}  // namespace zorbin
