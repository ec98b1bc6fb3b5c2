#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "game/services/RunRecord.h"

namespace zorbin {

// The best run of this level, shown as a see-through zorbin in step with the level clock: after
// each physics step of the attempt it stands where the best run stood after the same step. It
// also tells how this attempt compares with the best run at each checkpoint and at the finish.
// A best run from another simulation or other level content is not used.
class GhostRunner final : public Component {
public:
    void Start() override;

    // Takes the run as the one to follow (false, with a log line, when it does not fit this
    // build and level); `show` puts its look on screen.
    bool Follow(const RunRecord& run, bool show);
    void Hide();
    bool Following() const { return _run.has_value(); }
    bool Visible() const { return _visible; }
    const RunRecord* Run() const { return _run ? &*_run : nullptr; }
    // This attempt against the best run, for the level complete screen: the difference at each
    // checkpoint both reached and at the finish; empty without a best run.
    std::string SplitsSummary(const std::vector<float>& splits, float finishTime) const;

    // "-0.42" ahead, "+1.05" behind (seconds, to the hundredth; never "-0.00").
    static std::string DifferenceText(float difference);

    // Split index (-1 at the finish), this attempt's time, the best run's time at that point.
    Event<int, float, float> SplitEvent;

private:
    void OnStep(int steps);
    void SetVisualsActive(bool active);

    std::optional<RunRecord> _run;
    bool _visible = false;
    Subscription _step;
    Subscription _checkpoint;
    Subscription _gameState;
};

}  // namespace zorbin
