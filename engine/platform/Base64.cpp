/*
 * Encoding packs three bytes into a 24-bit number and cuts it into four 6-bit alphabet indices;
 * decoding reverses this through a table built at compile time. Both decoders share DecodeInto,
 * which stops at the first invalid character or group, and they then discard the partial output.
 * Empty input gives an empty result in both directions.
 */
#include "engine/platform/Base64.h"

#include <array>

namespace zorbin {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<std::int8_t, 256> MakeReverse() {
    std::array<std::int8_t, 256> table{};
    // 0 is the valid value of 'A', so unused entries need -1. '=' keeps -1 too and is therefore
    // handled before the lookup.
    for (auto& v : table) v = -1;
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    return table;
}

constexpr auto kReverse = MakeReverse();

template <class Out>
bool DecodeInto(std::string_view text, Out& out) {
    if (text.size() % 4 != 0) return false;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        int v[4];
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = text[i + static_cast<std::size_t>(k)];
            if (c == '=') {
                // Padding only in the last quantum, only in its last two places, and only trailing.
                if (!last || k < 2) return false;
                ++pad;
                // Padding counts as zero bits, so n keeps its 24-bit layout.
                v[k] = 0;
                continue;
            }
            // Rejects data after padding, as in "AA=A".
            if (pad > 0) return false;
            // A plain char may be signed; without the cast, bytes above 127 could index below the
            // table.
            v[k] = kReverse[static_cast<unsigned char>(c)];
            if (v[k] < 0) return false;
        }
        const std::uint32_t n = (static_cast<std::uint32_t>(v[0]) << 18) | (static_cast<std::uint32_t>(v[1]) << 12) |
                                (static_cast<std::uint32_t>(v[2]) << 6) | static_cast<std::uint32_t>(v[3]);
        // "QQ==" gives n = 0x410000 and decodes to the byte 0x41. "QR==" gives 0x411000, whose
        // leftover bits are not zero, so it is refused.
        if (pad == 2 && (n & 0xFFFF) != 0) return false;
        if (pad == 1 && (n & 0xFF) != 0) return false;
        out.push_back(static_cast<typename Out::value_type>((n >> 16) & 0xFF));
        if (pad < 2) out.push_back(static_cast<typename Out::value_type>((n >> 8) & 0xFF));
        if (pad < 1) out.push_back(static_cast<typename Out::value_type>(n & 0xFF));
    }
    return true;
}

}  // namespace

std::string Base64::Encode(std::span<const std::uint8_t> bytes) {
    std::string out;
    // Rounds up to whole groups: 1 to 3 bytes take 4 characters, 4 bytes take 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t n = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += kAlphabet[(n >> 6) & 63];
        out += kAlphabet[n & 63];
    }
    // One leftover byte becomes two characters and "==", two become three and "=". The absent
    // bytes stay zero in n, which the strict decoder requires.
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        std::uint32_t n = std::uint32_t{bytes[i]} << 16;
        if (rest == 2) n |= std::uint32_t{bytes[i + 1]} << 8;
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += rest == 2 ? kAlphabet[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::string Base64::Encode(std::string_view bytes) {
    return Encode(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::optional<std::vector<std::uint8_t>> Base64::Decode(std::string_view text) {
    std::vector<std::uint8_t> out;
    if (!DecodeInto(text, out)) return std::nullopt;
    return out;
}

std::optional<std::string> Base64::DecodeToString(std::string_view text) {
    std::string out;
    if (!DecodeInto(text, out)) return std::nullopt;
    return out;
}

}  // namespace zorbin
