#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace zorbin {

class HUDManager;
class PlayerController;
class RangeRegionManager;
class TimeManager;
class TutorialHUDManager;
class TutorialRegion;

// One per tutorial level: watches which region the zorbin is in (on real time, so it goes on
// in slow motion), eases the game into the region's time scale and shows its hint.
class Tutorial : public Component {
public:
    static constexpr float kCheckInterval = 0.1f;  // real seconds between region checks

    void Start() override;

    TutorialRegion* LastRegion() const { return _lastRegion.Get(); }

    // Scene data.
    Handle<RangeRegionManager> _rangeRegionManager;

protected:
    virtual void HandleRegionChange(TutorialRegion* region);

    // The zorbin's position is read through its controller, which dies with the level.
    Handle<PlayerController> _player;
    Handle<HUDManager> _HUDManager;
    Handle<TutorialHUDManager> _tutorialHUDManager;
    Handle<TimeManager> _timeManager;

private:
    Routine CheckRegions();
    void ChangeRegion(TutorialRegion* region);

    Handle<TutorialRegion> _lastRegion;
};

}  // namespace zorbin
