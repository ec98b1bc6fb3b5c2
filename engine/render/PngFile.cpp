/*
 * Writes RGBA images to disk and loads them back through stb, four bytes a pixel with no row
 * padding, and logs a failure before reporting it in the return value.
 */
#include "engine/render/PngFile.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include "engine/core/Log.h"

namespace zorbin {

bool PngFile::Write(const std::string& path, const PngImage& image) {
    // Widened before multiplying, so a large image does not overflow int; a 2 x 3 image must hold
    // exactly 24 bytes.
    const size_t expected = static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4;
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() != expected) {
        Log::Warning("Cannot write " + path + ": the image is empty");
        return false;
    }
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        Log::Warning("Cannot write " + path);
        return false;
    }
    return true;
}

std::optional<PngImage> PngFile::Read(const std::string& path) {
    int w = 0, h = 0, n = 0;
    // The last argument makes stb convert to four channels whatever the file holds, so the copy
    // below does not depend on n.
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data) {
        Log::Warning("Cannot read image " + path + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "unknown"));
        return std::nullopt;
    }
    PngImage img;
    img.width = w;
    img.height = h;
    img.rgba.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(data);
    return img;
}

}  // namespace zorbin
