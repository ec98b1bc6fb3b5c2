#pragma once

#include "game/services/RunRecord.h"

namespace zorbin {

// How the next level scene is played, carried from the menus in statics like MainGameSetup:
// a ranked attempt, practice from a checkpoint of the best run, or watching the best run.
// Practice and watching are unranked: they save and submit nothing. A fresh MainGameSetup::Setup
// makes the next attempt ranked again; reloading the level keeps the mode (a restart).
class PlayModeSetup final {
public:
    enum class PlayModeEnum { Normal = 0, Practice = 1, Watch = 2 };
    enum class ReturnToEnum { LevelSelection = 0, LevelComplete = 1 };
    static constexpr int kMaxWatchSpeed = 2;

    static void Reset();
    // `split` is the index of a split of `bestRun`: practice starts at the checkpoint it was taken at.
    static void SetupPractice(const RunRecord& bestRun, int split);
    static void SetupWatch(const RunRecord& run, ReturnToEnum returnTo);

    static PlayModeEnum PlayMode() { return _playMode; }
    static bool Ranked() { return _playMode == PlayModeEnum::Normal; }
    static int PracticeCheckpoint() { return _practiceCheckpoint; }
    // The run watched, or the best run whose splits place the practice checkpoint.
    static const RunRecord* Run() { return _hasRun ? &_run : nullptr; }
    static ReturnToEnum ReturnTo() { return _returnTo; }
    // 1 or 2 frames a frame; kept over a restart of the watch.
    static int WatchSpeed() { return _watchSpeed; }
    static void SetWatchSpeed(int speed) { _watchSpeed = speed < 1 ? 1 : (speed > kMaxWatchSpeed ? kMaxWatchSpeed : speed); }

private:
    static inline PlayModeEnum _playMode = PlayModeEnum::Normal;
    static inline int _practiceCheckpoint = 0;
    static inline RunRecord _run;
    static inline bool _hasRun = false;
    static inline ReturnToEnum _returnTo = ReturnToEnum::LevelSelection;
    static inline int _watchSpeed = 1;
};

}  // namespace zorbin
