/*
 * Names the byte codes that open the records of an MS-NRBF stream and those that announce a
 * member's type, and maps a schema member type to its announcing code. The writer emits these
 * bytes as they stand, so changing a value changes the stream format.
 */
#pragma once

#include <cstdint>

#include "engine/platform/Nrbf.h"

namespace zorbin::nrbf_detail {

// RecordTypeEnumeration values used by saved records.
inline constexpr std::uint8_t kSerializedStreamHeader = 0;
inline constexpr std::uint8_t kClassWithId = 1;
// Unlike kClassWithMembersAndTypes, a record of this kind carries no library id after its member
// types.
inline constexpr std::uint8_t kSystemClassWithMembersAndTypes = 4;
inline constexpr std::uint8_t kClassWithMembersAndTypes = 5;
inline constexpr std::uint8_t kBinaryObjectString = 6;
inline constexpr std::uint8_t kBinaryArray = 7;
inline constexpr std::uint8_t kMemberReference = 9;
inline constexpr std::uint8_t kObjectNull = 10;
inline constexpr std::uint8_t kMessageEnd = 11;
inline constexpr std::uint8_t kBinaryLibrary = 12;
inline constexpr std::uint8_t kObjectNullMultiple256 = 13;
inline constexpr std::uint8_t kObjectNullMultiple = 14;
inline constexpr std::uint8_t kArraySinglePrimitive = 15;

// BinaryTypeEnumeration values.
inline constexpr std::uint8_t kBinaryTypePrimitive = 0;
inline constexpr std::uint8_t kBinaryTypeString = 1;
inline constexpr std::uint8_t kBinaryTypeSystemClass = 3;
inline constexpr std::uint8_t kBinaryTypeClass = 4;
inline constexpr std::uint8_t kBinaryTypePrimitiveArray = 7;

// How a member of this type is announced in a class's MemberTypeInfo.
inline std::uint8_t BinaryTypeOf(const NrbfMemberType& type, const NrbfSchema& schema) {
    switch (type.kind) {
        case NrbfMemberType::KindEnum::Primitive: return kBinaryTypePrimitive;
        case NrbfMemberType::KindEnum::String: return kBinaryTypeString;
        case NrbfMemberType::KindEnum::PrimitiveArray: return kBinaryTypePrimitiveArray;
        case NrbfMemberType::KindEnum::Class:
        case NrbfMemberType::KindEnum::ClassArray: {
            const NrbfClass* target = schema.Find(type.className);
            // A class array is announced with the same code as the class itself; the writer tells
            // them apart by adding [] to the name. A class the schema lacks also gets
            // kBinaryTypeClass, so the caller has to check for that, as WriteMemberTypes does.
            return target && target->system ? kBinaryTypeSystemClass : kBinaryTypeClass;
        }
    }
    return kBinaryTypePrimitive;
}

}  // namespace zorbin::nrbf_detail
