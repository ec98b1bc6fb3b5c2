#pragma once

namespace zorbin {

// The runtime's pace: how many whole frames one Runtime::Frame() call runs, each exactly as it
// would run alone. A fast-forward (a replay watched at 2x) that changes nothing but the speed.
class FramePace final {
public:
    static constexpr int kMaxFramesPerCall = 8;

    int FramesPerCall() const { return _framesPerCall; }
    void SetFramesPerCall(int frames) {
        _framesPerCall = frames < 1 ? 1 : (frames > kMaxFramesPerCall ? kMaxFramesPerCall : frames);
    }

private:
    int _framesPerCall = 1;
};

}  // namespace zorbin
