#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/platform/Nrbf.h"

namespace zorbin {

// Reads one MS-NRBF object graph, accepting only what the schema describes: the classes it lists
// with exactly their members and member types, single-dimensional arrays of them, bool/int/float
// arrays and strings. Every length is bounded by the bytes that are left, nesting is limited,
// references (forward ones too) are resolved into a tree; a cycle, an object referenced twice or
// never, an unknown record type or class, and bytes after the end record are errors.
// It never reads an arbitrary object graph.
class NrbfReader final {
public:
    static constexpr int kMaxDepth = 64;

    // The root object (of class rootClass), or empty with the reason in error. Never throws.
    static std::optional<NrbfValue> Read(std::span<const std::uint8_t> bytes, const NrbfSchema& schema,
                                         std::string_view rootClass, std::string& error);
};

}  // namespace zorbin
