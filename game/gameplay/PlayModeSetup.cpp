/*
 * Both setups run Reset first, so a mode starts without the run, checkpoint, return target or
 * watch speed of the one before, and then overwrite just the fields that they need.
 */
#include "game/gameplay/PlayModeSetup.h"

namespace zorbin {

void PlayModeSetup::Reset() {
    _playMode = PlayModeEnum::Normal;
    _practiceCheckpoint = 0;
    _hasRun = false;
    _run = RunRecord();
    _returnTo = ReturnToEnum::LevelSelection;
    _watchSpeed = 1;
}

void PlayModeSetup::SetupPractice(const RunRecord& bestRun, int split) {
    Reset();
    _playMode = PlayModeEnum::Practice;
    _run = bestRun;
    _hasRun = true;
    _practiceCheckpoint = split;
}

void PlayModeSetup::SetupWatch(const RunRecord& run, ReturnToEnum returnTo) {
    Reset();
    _playMode = PlayModeEnum::Watch;
    _run = run;
    _hasRun = true;
    _returnTo = returnTo;
}

}  // namespace zorbin
