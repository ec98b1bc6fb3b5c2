#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zorbin {

// Types shared by NrbfReader and NrbfWriter: a small schema of the classes a stream may hold
// and the value tree that is read or written. The binary layout follows MS-NRBF as .NET's
// BinaryFormatter writes it; only the shapes a schema describes are ever accepted.

// PrimitiveTypeEnumeration values of the format; only these three are used by saved records.
enum class NrbfPrimitiveEnum : std::uint8_t { Boolean = 1, Int32 = 8, Single = 11 };

struct NrbfMemberType {
    enum class KindEnum : std::uint8_t {
        Primitive,       // a Boolean, Int32 or Single value
        String,          // a string or null
        Class,           // a reference to an object of className, or null
        ClassArray,      // a reference to a one-dimensional array of className objects (slots may be null)
        PrimitiveArray,  // a reference to a one-dimensional array of primitives
    };
    KindEnum kind = KindEnum::Primitive;
    NrbfPrimitiveEnum primitive = NrbfPrimitiveEnum::Int32;  // Primitive, PrimitiveArray
    std::string className;                                   // Class, ClassArray

    static NrbfMemberType Primitive(NrbfPrimitiveEnum p) { return {KindEnum::Primitive, p, {}}; }
    static NrbfMemberType String() { return {KindEnum::String, NrbfPrimitiveEnum::Int32, {}}; }
    static NrbfMemberType Class(std::string name) { return {KindEnum::Class, NrbfPrimitiveEnum::Int32, std::move(name)}; }
    static NrbfMemberType ClassArray(std::string name) {
        return {KindEnum::ClassArray, NrbfPrimitiveEnum::Int32, std::move(name)};
    }
    static NrbfMemberType PrimitiveArray(NrbfPrimitiveEnum p) { return {KindEnum::PrimitiveArray, p, {}}; }
};

struct NrbfMember {
    std::string name;
    NrbfMemberType type;
    // May be left out of a stream (it then reads as null); .NET leaves out some members of empty
    // collections. The writer always writes it.
    bool optional = false;
};

struct NrbfClass {
    std::string name;   // the full type name recorded in the stream
    bool system = false;  // a class of the runtime library (no library record) rather than the game's
    std::vector<NrbfMember> members;  // in stream order
    // A value type (a struct such as KeyValuePair): written inline where it is used, not by reference.
    bool valueType = false;
};

// The classes a stream may contain. Anything else in a stream is an error.
class NrbfSchema final {
public:
    explicit NrbfSchema(std::string libraryName) : _libraryName(std::move(libraryName)) {}
    NrbfSchema& Add(NrbfClass cls) {
        _classes.push_back(std::move(cls));
        return *this;
    }
    const NrbfClass* Find(std::string_view name) const {
        for (const auto& c : _classes)
            if (c.name == name) return &c;
        return nullptr;
    }
    const std::string& LibraryName() const { return _libraryName; }

private:
    std::string _libraryName;
    std::vector<NrbfClass> _classes;
};

// One value of the tree. Objects hold their member values in the class's member order; arrays their
// elements. The tree owns everything: references in the stream are resolved into it.
struct NrbfValue {
    enum class KindEnum : std::uint8_t { Null, Boolean, Int32, Single, String, Object, Array };
    KindEnum kind = KindEnum::Null;
    bool boolean = false;
    std::int32_t int32 = 0;
    float single = 0.0f;
    std::string string;
    const NrbfClass* cls = nullptr;  // Object: its class; Array: the element class (null for primitives)
    NrbfPrimitiveEnum elementPrimitive = NrbfPrimitiveEnum::Int32;  // Array of primitives
    std::vector<NrbfValue> items;

    static NrbfValue Null() { return {}; }
    static NrbfValue Bool(bool v) {
        NrbfValue x;
        x.kind = KindEnum::Boolean;
        x.boolean = v;
        return x;
    }
    static NrbfValue Int(std::int32_t v) {
        NrbfValue x;
        x.kind = KindEnum::Int32;
        x.int32 = v;
        return x;
    }
    static NrbfValue Float(float v) {
        NrbfValue x;
        x.kind = KindEnum::Single;
        x.single = v;
        return x;
    }
    static NrbfValue Text(std::string v) {
        NrbfValue x;
        x.kind = KindEnum::String;
        x.string = std::move(v);
        return x;
    }
    static NrbfValue Object(const NrbfClass* cls, std::vector<NrbfValue> members) {
        NrbfValue x;
        x.kind = KindEnum::Object;
        x.cls = cls;
        x.items = std::move(members);
        return x;
    }
    static NrbfValue ObjectArray(const NrbfClass* elementClass, std::vector<NrbfValue> elements) {
        NrbfValue x;
        x.kind = KindEnum::Array;
        x.cls = elementClass;
        x.items = std::move(elements);
        return x;
    }
    static NrbfValue PrimitiveArray(NrbfPrimitiveEnum p, std::vector<NrbfValue> elements) {
        NrbfValue x;
        x.kind = KindEnum::Array;
        x.elementPrimitive = p;
        x.items = std::move(elements);
        return x;
    }

    bool IsNull() const { return kind == KindEnum::Null; }
    // The member of an object by name, or null when there is none.
    const NrbfValue* Member(std::string_view name) const {
        if (kind != KindEnum::Object || !cls) return nullptr;
        for (std::size_t i = 0; i < cls->members.size() && i < items.size(); ++i)
            if (cls->members[i].name == name) return &items[i];
        return nullptr;
    }
};

}  // namespace zorbin
