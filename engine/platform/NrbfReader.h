#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/platform/Nrbf.h"

namespace zorbin {

// Reads one MS-NRBF object graph, accepting only what the schema describes: the classes it lists
// with their members (matched by name, in any order) and member types, single-dimensional arrays of
// them, bool/int/float arrays and strings. Lengths are bounded by what the bytes left can encode,
// nesting is limited, references (forward ones too) are resolved into a tree, and an object
// referenced more than once becomes a copy at each place. A cycle, an object never referenced, an
// unknown record type or class, and bytes after the end record are errors. Float bits are kept.
// It never reads an arbitrary object graph.
class NrbfReader final {
public:
    static constexpr int kMaxDepth = 64;
    // Values a stream may hold beyond 16 per byte: a null run takes a few bytes for any length,
    // and shared objects are copied, so the bytes alone do not bound the tree.
    static constexpr std::size_t kMaxValues = std::size_t{1} << 20;

    // The root object (of class rootClass), or empty with the reason in error. Never throws.
    static std::optional<NrbfValue> Read(std::span<const std::uint8_t> bytes, const NrbfSchema& schema,
                                         std::string_view rootClass, std::string& error);
};

}  // namespace zorbin
