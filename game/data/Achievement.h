#pragma once

#include <string>

namespace zorbin {

// One achievement's state as the game service reports it.
class Achievement final {
public:
    Achievement() = default;
    Achievement(std::string identifier, float percentComplete)
        : _identifier(std::move(identifier)), _percentComplete(percentComplete) {}

    const std::string& Identifier() const { return _identifier; }
    float PercentComplete() const { return _percentComplete; }  // 0 to 100

    bool operator==(const Achievement&) const = default;

private:
    std::string _identifier;
    float _percentComplete = 0.0f;
};

}  // namespace zorbin
