/*
 * Turns a block of samples into a magnitude spectrum: the block is multiplied by a window,
 * transformed, and the lower half of the bins is scaled into the output. The window is kept
 * between calls and rebuilt only when its kind or size changes.
 */
#include "engine/audio/SpectrumAnalyzer.h"

#include <cmath>
#include <numbers>

namespace zorbin {

SpectrumAnalyzer::SpectrumAnalyzer() : _fft(kMaxInput), _work(kMaxInput), _window(kMaxInput) {}

float SpectrumAnalyzer::WindowValue(FFTWindow window, int i, int n) {
    if (n < 2) return 1.0f;
    // x reaches both 0 and 1, so the window is symmetric: Hanning over 5 samples is 0, 0.5, 1,
    // 0.5, 0. Fewer than two samples would divide by zero.
    const double x = static_cast<double>(i) / (n - 1);
    const double c1 = std::cos(2.0 * std::numbers::pi * x);
    switch (window) {
        case FFTWindow::Rectangular:
            return 1.0f;
        case FFTWindow::Triangle:
            return static_cast<float>(1.0 - std::fabs(2.0 * x - 1.0));
        case FFTWindow::Hamming:
            return static_cast<float>(0.54 - 0.46 * c1);
        case FFTWindow::Hanning:
            return static_cast<float>(0.5 - 0.5 * c1);
        case FFTWindow::Blackman:
            return static_cast<float>(0.42 - 0.5 * c1 + 0.08 * std::cos(4.0 * std::numbers::pi * x));
        case FFTWindow::BlackmanHarris:
            return static_cast<float>(0.35875 - 0.48829 * c1 + 0.14128 * std::cos(4.0 * std::numbers::pi * x) -
                                      0.01168 * std::cos(6.0 * std::numbers::pi * x));
    }
    return 1.0f;
}

void SpectrumAnalyzer::PrepareWindow(FFTWindow window, int n) {
    // The size starts at 0, which Analyze never passes, so the first call builds the table.
    if (window == _windowKind && n == _windowSize) return;
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
        _window[static_cast<size_t>(i)] = WindowValue(window, i, n);
        sum += _window[static_cast<size_t>(i)];
    }
    _windowKind = window;
    _windowSize = n;
    // The sum can be 0, as for a triangle over two samples, so Analyze tests it before dividing.
    _windowSum = static_cast<float>(sum);
}

bool SpectrumAnalyzer::Analyze(std::span<const float> input, FFTWindow window, std::span<float> spectrum) {
    const int n = static_cast<int>(input.size());
    if (n > kMaxInput || !Fft::IsPowerOfTwo(n) || n < 2 || spectrum.size() * 2 != input.size()) return false;
    PrepareWindow(window, n);
    for (int i = 0; i < n; ++i) _work[static_cast<size_t>(i)] = {input[static_cast<size_t>(i)] * _window[static_cast<size_t>(i)], 0.0f};
    _fft.Forward(_work.data(), n);
    // Scaled so a sine's amplitude reads back at its bin whatever the window's area.
    const float scale = _windowSum > 0.0f ? 2.0f / _windowSum : 0.0f;
    // Real input makes the upper half mirror the lower, so only bins below n / 2 are written.
    for (size_t k = 0; k < spectrum.size(); ++k) spectrum[k] = std::abs(_work[k]) * scale;
    return true;
}

}  // namespace zorbin
