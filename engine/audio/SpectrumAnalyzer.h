#pragma once

#include <complex>
#include <span>
#include <vector>

#include "engine/audio/FFTWindow.h"
#include "engine/audio/Fft.h"

namespace zorbin {

// Magnitude spectra of sample blocks. All buffers are sized once for the largest block, so
// a frame that asks for a spectrum allocates nothing. Not thread-safe: the game thread owns it.
class SpectrumAnalyzer final {
public:
    static constexpr int kMaxInput = 8192;

    SpectrumAnalyzer();

    // `input` holds 2 × spectrum.size() samples (oldest first). Bin k covers
    // k × sampleRate / input.size() Hz; a full-scale sine centred on a bin reads 1 there.
    // False (spectrum untouched) when the sizes do not fit.
    bool Analyze(std::span<const float> input, FFTWindow window, std::span<float> spectrum);

    static float WindowValue(FFTWindow window, int i, int n);

private:
    void PrepareWindow(FFTWindow window, int n);

    Fft _fft;
    std::vector<std::complex<float>> _work;
    std::vector<float> _window;
    FFTWindow _windowKind = FFTWindow::Rectangular;
    int _windowSize = 0;
    float _windowSum = 0.0f;
};

}  // namespace zorbin
