#pragma once

#include <optional>
#include <span>
#include <string>

#include "engine/audio/DecodedAudio.h"

namespace zorbin {

// Ogg Vorbis through stb_vorbis, decoded whole at load.
class VorbisDecoder final {
public:
    static bool Recognises(std::span<const unsigned char> bytes);
    static std::optional<DecodedAudio> Decode(std::span<const unsigned char> bytes, std::string& error);
};

}  // namespace zorbin
