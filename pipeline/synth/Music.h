#pragma once

#include "Buffer.h"
#include "Song.h"

namespace zorbin::synth {

// The three music tracks; each loops seamlessly and runs longer than a minute.
Song MenuSong();
Song World0Song();
Song World1Song();
Buffer MenuMusic();
Buffer World0Music();
Buffer World1Music();

}  // namespace zorbin::synth
