#pragma once

namespace zorbin {

// Window applied to the samples before a spectrum is taken; the shapes trade leakage
// between neighbouring bins against the width of a peak.
enum class FFTWindow { Rectangular, Triangle, Hamming, Hanning, Blackman, BlackmanHarris };

}  // namespace zorbin
