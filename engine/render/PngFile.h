#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zorbin {

// RGBA images in PNG files, top row first.
struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

class PngFile final {
public:
    // False with a warning naming the file when it cannot be written.
    static bool Write(const std::string& path, const PngImage& image);
    // Empty with a warning when the file is missing or not an image.
    static std::optional<PngImage> Read(const std::string& path);
};

}  // namespace zorbin
