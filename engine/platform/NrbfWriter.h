#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Nrbf.h"

namespace zorbin {

// Writes a value tree as an MS-NRBF stream laid out as .NET's BinaryFormatter lays it out: header,
// the game's library record, the root object, then every referenced object in first-reference
// order (class metadata written once per class, later objects of a class refer to it), strings
// inline, MessageEnd. Nulls are written one record each, so a reader may bound array lengths by
// the bytes that are left.
class NrbfWriter final {
public:
    // The stream, or empty with the reason in error when the tree does not fit the schema.
    static std::optional<std::vector<std::uint8_t>> Write(const NrbfValue& root, const NrbfSchema& schema,
                                                          std::string& error);
};

}  // namespace zorbin
