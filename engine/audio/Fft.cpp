/*
 * Computes an unscaled forward FFT in place. Forward reorders the input by bit-reversed index,
 * then joins half-size transforms in passes of doubling length, which leaves the result in natural
 * order.
 */
#include "engine/audio/Fft.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace zorbin {

Fft::Fft(int maxSize) : _maxSize(IsPowerOfTwo(maxSize) && maxSize >= 2 ? maxSize : 2) {
    _twiddles.resize(static_cast<size_t>(_maxSize / 2));
    for (int k = 0; k < _maxSize / 2; ++k) {
        const double a = -2.0 * std::numbers::pi * k / _maxSize;
        _twiddles[static_cast<size_t>(k)] = {static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a))};
    }
}

bool Fft::Forward(std::complex<float>* data, int n) const {
    if (!IsPowerOfTwo(n) || n < 2 || n > _maxSize) return false;
    // j counts in bit-reversed order by carrying from the top bit down: for n = 8 it runs 4, 2, 6,
    // 1, 5, 3, 7. Testing i < j swaps each pair once.
    for (int i = 1, j = 0; i < n; ++i) {
        int bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(data[i], data[j]);
    }
    for (int len = 2; len <= n; len <<= 1) {
        const int half = len / 2;
        // With a table for 16, length 4 uses entries 0 and 4.
        const int stride = _maxSize / len;
        for (int start = 0; start < n; start += len) {
            for (int k = 0; k < half; ++k) {
                const std::complex<float> w = _twiddles[static_cast<size_t>(k * stride)];
                const std::complex<float> a = data[start + k];
                const std::complex<float> b = data[start + k + half] * w;
                data[start + k] = a + b;
                data[start + k + half] = a - b;
            }
        }
    }
    return true;
}

}  // namespace zorbin
