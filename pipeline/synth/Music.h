#pragma once

#include "Buffer.h"

namespace zorbin::synth {

// The three music tracks; each loops seamlessly and runs longer than a minute.
Buffer MenuMusic();
Buffer World0Music();
Buffer World1Music();

}  // namespace zorbin::synth
