/*
 * Rates a time against the authored limits: with gold 30 and silver 45, 40 is silver with 30 to
 * beat, and 50 is bronze with 45.
 */
#include "game/data/LevelStaticData.h"

namespace zorbin {

MedalTypeEnum LevelStaticData::MedalTypeForTime(float time) const {
    if (time <= _timeForGoldMedal) return MedalTypeEnum::Gold;
    if (time <= _timeForSilverMedal) return MedalTypeEnum::Silver;
    return MedalTypeEnum::Bronze;
}

float LevelStaticData::NextMedalTimeForTime(float time) const {
    if (time <= _timeForGoldMedal) return 0.0f;
    if (time <= _timeForSilverMedal) return _timeForGoldMedal;
    return _timeForSilverMedal;
}

}  // namespace zorbin
