#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

namespace zorbin {

// Ear clipping for long outlines (mountain ranges run the length of a level): the outline is
// walked as a ring, clipping ears where they are found rather than searching from the start
// each time, and only reflex corners (the only ones that can spoil an ear) are tested, looked
// up in a grid. About linear for the shapes the art makes.
class EarClipper final {
public:
    // Indices into `outline`, clockwise as seen from -z, appended to `out`. An outline that
    // crosses itself keeps the triangles clipped until no ear was left. False (and `out` left
    // as it was) when nothing could be clipped.
    static bool Triangulate(std::span<const glm::vec2> outline, std::vector<uint32_t>& out);
};

}  // namespace zorbin
