#pragma once

#include <cstdint>
#include <string_view>

namespace zorbin {

// CRC-32 (IEEE 802.3, the zlib/PNG polynomial): catches truncation and flipped bits in saved files.
std::uint32_t Crc32(std::string_view bytes, std::uint32_t crc = 0);

}  // namespace zorbin
