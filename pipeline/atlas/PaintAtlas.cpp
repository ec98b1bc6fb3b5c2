// Paints the interface atlas once at build time, so a start reads it instead of painting it.
#include <cstdio>
#include <string>

#include "game/art/InterfaceAtlas.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: zorbin_paint_atlas OUT_FILE\n");
        return 2;
    }
    std::string error;
    if (!zorbin::InterfaceAtlas::SavePainted(argv[1], error)) {
        std::fprintf(stderr, "zorbin_paint_atlas: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
