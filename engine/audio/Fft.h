#pragma once

#include <complex>
#include <vector>

namespace zorbin {

// In-place iterative radix-2 FFT. The twiddle table is built once for the largest size;
// smaller transforms stride through it, so a transform allocates nothing.
class Fft final {
public:
    explicit Fft(int maxSize);

    int MaxSize() const { return _maxSize; }
    // `n` must be a power of two between 2 and MaxSize(); other sizes are left untouched
    // and false is returned.
    bool Forward(std::complex<float>* data, int n) const;

    static bool IsPowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

private:
    int _maxSize;
    std::vector<std::complex<float>> _twiddles;  // e^{-2πik/maxSize}, k < maxSize/2
};

}  // namespace zorbin
