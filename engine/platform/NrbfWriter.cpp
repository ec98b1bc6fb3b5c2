/*
 * Turns a value tree into the bytes of one MS-NRBF stream, checking the values against the schema
 * on the way. Run writes the header and the root, then drains a first-in first-out queue:
 * WriteValue puts primitives, strings and value-type objects straight into the current record, but
 * for other objects and arrays it writes a reference and queues them with their new id. Ids for
 * objects, strings and the library come from the one counter _nextId, so none is given out twice.
 * A failed check stops the run, and Write then drops the bytes gathered so far.
 */
#include "engine/platform/NrbfWriter.h"

#include <cstring>
#include <deque>
#include <map>

#include "engine/platform/NrbfRecordTypes.h"

namespace zorbin {

namespace {

using namespace nrbf_detail;

class Writer final {
public:
    explicit Writer(const NrbfSchema& schema) : _schema(schema) {}

    bool Run(const NrbfValue& root, std::string& error) {
        if (root.kind != NrbfValue::KindEnum::Object || !root.cls) return Fail(error, "the root is not an object");
        Byte(kSerializedStreamHeader);
        Int32(1);   // root id
        Int32(-1);  // header id
        Int32(1);   // major version
        Int32(0);   // minor version
        // Id 1 belongs to the root, as the header announced, so the counter goes on from 2. If the
        // root's class is not a system class, the library record takes 2.
        _nextId = 2;
        if (!WriteObject(root, 1, error)) return false;
        while (!_queue.empty()) {
            // Copied out before pop_front destroys the entry; WriteObject may append further
            // entries while it runs.
            auto [value, id] = _queue.front();
            _queue.pop_front();
            if (!WriteObject(*value, id, error)) return false;
        }
        Byte(kMessageEnd);
        return true;
    }

    // Moves the buffer out, so it is called once, after Run has succeeded.
    std::vector<std::uint8_t> Take() { return std::move(_out); }

private:
    static bool Fail(std::string& error, std::string why) {
        error = std::move(why);
        return false;
    }

    void Byte(std::uint8_t b) { _out.push_back(b); }
    // Least significant byte first, whatever the host's byte order: 258 becomes 02 01 00 00.
    void Int32(std::int32_t v) {
        std::uint32_t u;
        std::memcpy(&u, &v, 4);
        for (int i = 0; i < 4; ++i) _out.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
    }
    void Single(float f) {
        std::int32_t bits;
        std::memcpy(&bits, &f, 4);
        Int32(bits);
    }
    // The length in bytes goes first, seven bits at a time from the low end, with the high bit set
    // while more follow: 300 is written as AC 02. The loop runs at least once, so an empty string
    // still gets its length byte 0.
    void String(const std::string& s) {
        std::uint32_t n = static_cast<std::uint32_t>(s.size());
        do {
            std::uint8_t b = n & 0x7F;
            n >>= 7;
            if (n) b |= 0x80;
            Byte(b);
        } while (n);
        _out.insert(_out.end(), s.begin(), s.end());
    }

    // Writes the library record at the first call and afterwards only returns its id. As it may
    // append a whole record, it has to be called before the first byte of the caller's own record.
    std::int32_t LibraryId() {
        if (_libraryId == 0) {
            _libraryId = _nextId++;
            Byte(kBinaryLibrary);
            Int32(_libraryId);
            String(_schema.LibraryName());
        }
        return _libraryId;
    }

    // Stores a pointer into the caller's tree, which must stay unchanged until Run returns.
    std::int32_t Enqueue(const NrbfValue& value) {
        std::int32_t id = _nextId++;
        _queue.emplace_back(&value, id);
        return id;
    }

    static std::string TypeNameOf(const NrbfMemberType& t) {
        return t.kind == NrbfMemberType::KindEnum::ClassArray ? t.className + "[]" : t.className;
    }

    // All type codes come first, then a second pass adds the extra data of those types that have
    // some. An int member followed by a string gives two codes and then one byte for the int,
    // since a string adds nothing.
    bool WriteMemberTypes(const NrbfClass& cls, std::int32_t libraryId) {
        for (const auto& m : cls.members) Byte(BinaryTypeOf(m.type, _schema));
        for (const auto& m : cls.members) {
            switch (m.type.kind) {
                case NrbfMemberType::KindEnum::Primitive:
                case NrbfMemberType::KindEnum::PrimitiveArray: Byte(static_cast<std::uint8_t>(m.type.primitive)); break;
                case NrbfMemberType::KindEnum::String: break;
                case NrbfMemberType::KindEnum::Class:
                case NrbfMemberType::KindEnum::ClassArray: {
                    const NrbfClass* target = _schema.Find(m.type.className);
                    if (!target) return false;
                    String(TypeNameOf(m.type));
                    if (!target->system) Int32(libraryId);
                    break;
                }
            }
        }
        return true;
    }

    bool WriteValue(const NrbfMemberType& type, const NrbfValue& value, std::string& error) {
        using K = NrbfMemberType::KindEnum;
        switch (type.kind) {
            case K::Primitive: return WritePrimitive(type.primitive, value, error);
            case K::String:
                if (value.IsNull()) {
                    Byte(kObjectNull);
                    return true;
                }
                if (value.kind != NrbfValue::KindEnum::String) return Fail(error, "a string member holds another value");
                Byte(kBinaryObjectString);
                Int32(_nextId++);
                String(value.string);
                return true;
            case K::Class:
            case K::ClassArray:
            case K::PrimitiveArray:
                if (value.IsNull()) {
                    Byte(kObjectNull);
                    return true;
                }
                if (!Fits(type, value)) return Fail(error, "a member of type " + TypeNameOf(type) + " holds another value");
                // A value-type object is nested right here, with its metadata if its class is new;
                // the queue is not involved.
                if (type.kind == K::Class && value.cls->valueType) return WriteObject(value, _nextId++, error);
                Byte(kMemberReference);
                Int32(Enqueue(value));
                return true;
        }
        return false;
    }

    // Tests the outer shape only: the elements of an array are checked one by one when WriteArray
    // reaches them. A primitive array is recognised by its null cls.
    bool Fits(const NrbfMemberType& type, const NrbfValue& value) const {
        using K = NrbfMemberType::KindEnum;
        if (type.kind == K::Class) return value.kind == NrbfValue::KindEnum::Object && value.cls && value.cls->name == type.className;
        if (value.kind != NrbfValue::KindEnum::Array) return false;
        if (type.kind == K::ClassArray) return value.cls && value.cls->name == type.className;
        return !value.cls && value.elementPrimitive == type.primitive;
    }

    // Writes the bare value without a type byte, as the class metadata or the array header has
    // already named the type. A value of another kind breaks out to the failure at the end and is
    // not converted.
    bool WritePrimitive(NrbfPrimitiveEnum p, const NrbfValue& value, std::string& error) {
        switch (p) {
            case NrbfPrimitiveEnum::Boolean:
                if (value.kind != NrbfValue::KindEnum::Boolean) break;
                Byte(value.boolean ? 1 : 0);
                return true;
            case NrbfPrimitiveEnum::Int32:
                if (value.kind != NrbfValue::KindEnum::Int32) break;
                Int32(value.int32);
                return true;
            case NrbfPrimitiveEnum::Single:
                if (value.kind != NrbfValue::KindEnum::Single) break;
                Single(value.single);
                return true;
        }
        return Fail(error, "a primitive member holds another value");
    }

    bool WriteObject(const NrbfValue& value, std::int32_t id, std::string& error) {
        if (value.kind == NrbfValue::KindEnum::Array) return WriteArray(value, id, error);
        const NrbfClass& cls = *value.cls;
        // Compared by address: a value must point at the schema's own NrbfClass, not at an equal
        // copy. That also lets _metadataIds use the pointer as its key.
        if (_schema.Find(cls.name) != &cls) return Fail(error, "class " + cls.name + " is not in the schema");
        if (value.items.size() != cls.members.size()) return Fail(error, "object of " + cls.name + " has wrong member count");
        auto known = _metadataIds.find(&cls);
        if (known != _metadataIds.end()) {
            Byte(kClassWithId);
            Int32(id);
            Int32(known->second);
        } else {
            const std::int32_t libraryId = cls.system ? 0 : LibraryId();
            // A library record must be out before this class record begins, hence this pass over
            // the members: a system class with a member of a non-system class needs the library id
            // too.
            for (const auto& m : cls.members)
                if (m.type.kind == NrbfMemberType::KindEnum::Class || m.type.kind == NrbfMemberType::KindEnum::ClassArray) {
                    const NrbfClass* target = _schema.Find(m.type.className);
                    if (!target) return Fail(error, "class " + m.type.className + " is not in the schema");
                    if (!target->system) LibraryId();
                }
            const std::int32_t memberLibrary = _libraryId;
            Byte(cls.system ? kSystemClassWithMembersAndTypes : kClassWithMembersAndTypes);
            Int32(id);
            String(cls.name);
            Int32(static_cast<std::int32_t>(cls.members.size()));
            for (const auto& m : cls.members) String(m.name);
            if (!WriteMemberTypes(cls, memberLibrary)) return Fail(error, "unknown member class in " + cls.name);
            if (!cls.system) Int32(libraryId);
            _metadataIds.emplace(&cls, id);
        }
        for (std::size_t i = 0; i < cls.members.size(); ++i)
            if (!WriteValue(cls.members[i].type, value.items[i], error)) return false;
        return true;
    }

    bool WriteArray(const NrbfValue& value, std::int32_t id, std::string& error) {
        const auto length = static_cast<std::int32_t>(value.items.size());
        // Primitive elements follow one another as bare values, so three ints take 12 bytes after
        // the array header.
        if (!value.cls) {
            Byte(kArraySinglePrimitive);
            Int32(id);
            Int32(length);
            Byte(static_cast<std::uint8_t>(value.elementPrimitive));
            for (const auto& e : value.items)
                if (!WritePrimitive(value.elementPrimitive, e, error)) return false;
            return true;
        }
        const NrbfClass* element = _schema.Find(value.cls->name);
        if (element != value.cls) return Fail(error, "class " + value.cls->name + " is not in the schema");
        const std::int32_t libraryId = element->system ? 0 : LibraryId();
        Byte(kBinaryArray);
        Int32(id);
        Byte(0);  // single-dimensional
        Int32(1);  // rank
        Int32(length);
        Byte(element->system ? kBinaryTypeSystemClass : kBinaryTypeClass);
        String(element->name);
        if (!element->system) Int32(libraryId);
        // Elements go through WriteValue as members do, so each may be a null, a reference or, for
        // a value type, a nested object.
        const NrbfMemberType elementType = NrbfMemberType::Class(element->name);
        for (const auto& e : value.items)
            if (!WriteValue(elementType, e, error)) return false;
        return true;
    }

    const NrbfSchema& _schema;
    std::vector<std::uint8_t> _out;
    std::deque<std::pair<const NrbfValue*, std::int32_t>> _queue;
    // For each class, the id of the object whose record carries its metadata.
    std::map<const NrbfClass*, std::int32_t> _metadataIds;
    std::int32_t _nextId = 1;
    // Stays 0 until the library record is written; a stream that needs only system classes never
    // gets one.
    std::int32_t _libraryId = 0;
};

}  // namespace

std::optional<std::vector<std::uint8_t>> NrbfWriter::Write(const NrbfValue& root, const NrbfSchema& schema,
                                                           std::string& error) {
    Writer writer(schema);
    std::string why;
    if (!writer.Run(root, why)) {
        error = why;
        return std::nullopt;
    }
    return writer.Take();
}

}  // namespace zorbin
