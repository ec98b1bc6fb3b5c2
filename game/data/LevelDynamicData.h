#pragma once

#include <array>
#include <cstddef>
#include <functional>

namespace zorbin {

// The progress of one level. A value: every change builds a new record (the With builders, Merge).
class LevelDynamicData final {
public:
    enum class ObjectiveEnum { Coins = 0, Crystals = 1, NoColorSwitch = 2 };

    LevelDynamicData() = default;
    LevelDynamicData(bool finished, float progress, bool coins, bool crystals, bool noColorSwitch, float time)
        : _objectives{coins, crystals, noColorSwitch}, _progress(progress), _time(time), _finished(finished) {}

    bool IsFinished() const { return _finished; }
    float Progress() const { return _progress; }
    float Time() const { return _time; }
    bool Objective(ObjectiveEnum objective) const { return _objectives[static_cast<std::size_t>(objective)]; }

    // Each completed objective is one zorbin.
    int NumberOfCompletedObjectives() const;
    bool AllObjectivesCompleted() const { return NumberOfCompletedObjectives() == kNumberOfObjectives; }
    // The no-colour-switch objective is only awarded on a level already finished with both pickups.
    bool CanCompleteNoColorSwitchObjective() const;

    static LevelDynamicData LevelDynamicDataWithFinished(const LevelDynamicData& record, bool finished);
    static LevelDynamicData LevelDynamicDataWithProgressAndFinished(const LevelDynamicData& record, float progress,
                                                                    bool finished);
    static LevelDynamicData LevelDynamicDataWithCoinsObjective(const LevelDynamicData& record, bool coins);
    static LevelDynamicData LevelDynamicDataWithCrystalsObjective(const LevelDynamicData& record, bool crystals);
    static LevelDynamicData LevelDynamicDataWithNoColorSwitchObjective(const LevelDynamicData& record,
                                                                       bool noColorSwitch);

    // Stored record merged with an attempt: objectives and finished are or-ed, the best (smallest)
    // time of the finished ones is kept, and the larger progress.
    static LevelDynamicData Merge(const LevelDynamicData& data0, const LevelDynamicData& data1);

    // Equality as the level selection sees it: unfinished records compare by progress only,
    // finished ones by time and objectives only.
    bool Equals(const LevelDynamicData* other) const { return other && Equals(*other); }
    bool Equals(const LevelDynamicData& other) const;
    bool operator==(const LevelDynamicData& other) const { return Equals(other); }
    std::size_t GetHashCode() const;

private:
    static constexpr int kNumberOfObjectives = 3;

    std::array<bool, kNumberOfObjectives> _objectives{};
    float _progress = 0.0f;
    float _time = 0.0f;
    bool _finished = false;
};

}  // namespace zorbin

template <>
struct std::hash<zorbin::LevelDynamicData> {
    std::size_t operator()(const zorbin::LevelDynamicData& d) const { return d.GetHashCode(); }
};
