/*
 * Turns a binary stream into one tree of values, accepting only classes the schema lists. Run
 * first walks the records front to back and parks each object's members as slots under its id,
 * leaving references as plain ids. After the end record, Materialize starts at the root id and
 * follows those ids through Resolve, because a reference may name an object that comes later in
 * the stream. The methods share a cursor, the id tables and two budgets, and the first failure
 * ends the read with its reason kept for the caller.
 */
#include "engine/platform/NrbfReader.h"

#include <cstring>
#include <unordered_map>
#include <vector>

#include "engine/platform/Json.h"
#include "engine/platform/NrbfRecordTypes.h"

namespace zorbin {

namespace {

using namespace nrbf_detail;
using K = NrbfMemberType::KindEnum;

// One member or element as read, before references are followed. Inline strings and primitives are
// held in value, while an inline object is registered under its own id and becomes a Ref. The Null
// default matters: members left out of the stream and runs of nulls rely on it.
struct Slot {
    enum class KindEnum : std::uint8_t { Null, Value, Ref };
    KindEnum kind = KindEnum::Null;
    NrbfValue value;
    std::int32_t ref = 0;
};

// The layout declared by a full class record, kept so that later records can repeat the class by
// id without listing its members again.
struct Meta {
    const NrbfClass* cls = nullptr;
    std::vector<std::size_t> memberIndex;  // stream member i is schema member memberIndex[i]
};

// For arrays, cls tells the two kinds apart: a class array has its element class there, a
// primitive array leaves it null and uses primitive.
struct Obj {
    bool isArray = false;
    const NrbfClass* cls = nullptr;  // class, or element class of a class array
    NrbfPrimitiveEnum primitive = NrbfPrimitiveEnum::Int32;
    std::vector<Slot> slots;
    int state = 0;  // 0 not reached, 1 being built, 2 built
};

// Good for one Run per instance, since the cursor, budgets and tables are never reset.
class Reader final {
public:
    // Both budgets grow with the input: 1,000 bytes allow 20,096 slots and 69,536 bytes of copied
    // text. The fixed parts give small streams some room.
    Reader(std::span<const std::uint8_t> bytes, const NrbfSchema& schema)
        : _bytes(bytes), _schema(schema), _slotBudget(16 * bytes.size() + 4096),
          _stringBudget(4 * bytes.size() + 65536) {}

    std::optional<NrbfValue> Run(std::string_view rootClass) {
        std::uint8_t type;
        if (!Byte(type) || type != kSerializedStreamHeader) return Fail("no stream header");
        std::int32_t rootId, headerId, major, minor;
        if (!Int32(rootId) || !Int32(headerId) || !Int32(major) || !Int32(minor)) return Fail("truncated header");
        if (major != 1 || minor != 0) return Fail("unsupported format version");
        while (true) {
            if (!Byte(type)) return Fail("no end record");
            if (type == kMessageEnd) break;
            // A library has to appear before the class records that use its id, because
            // KnownLibrary looks only at what has been read so far.
            if (type == kBinaryLibrary) {
                if (!ReadLibrary()) return std::nullopt;
                continue;
            }
            // Only a parent slot needs this id; top-level objects are found later through
            // _objects.
            std::int32_t id;
            if (!ReadObjectRecord(type, 0, id)) return std::nullopt;
        }
        if (_pos != _bytes.size()) return Fail("bytes after the end record");
        const NrbfClass* root = _schema.Find(rootClass);
        if (!root) return Fail("root class not in the schema");
        NrbfValue value;
        if (!Materialize(rootId, NrbfMemberType::Class(root->name), 0, value)) return std::nullopt;
        // State 2 means the object was placed in the tree. Anything else was read but never
        // reached from the root, and the stream is refused instead of silently losing that data.
        for (const auto& [id, obj] : _objects)
            if (obj.state != 2) return Fail("object " + std::to_string(id) + " is not referenced");
        return value;
    }

    const std::string& Error() const { return _error; }

private:
    // The first reason wins, so a general message added by a caller does not replace the precise
    // one from deeper down. A member string with bad UTF-8 is reported as such, not as "truncated
    // string".
    std::nullopt_t Fail(std::string why) {
        if (_error.empty()) _error = std::move(why);
        return std::nullopt;
    }
    bool False(std::string why) {
        Fail(std::move(why));
        return false;
    }

    std::size_t Left() const { return _bytes.size() - _pos; }

    // Byte and Int32 give no reason and leave the cursor where it was when the input runs out; the
    // callers supply the message.
    bool Byte(std::uint8_t& out) {
        if (Left() < 1) return false;
        out = _bytes[_pos++];
        return true;
    }
    bool Int32(std::int32_t& out) {
        if (Left() < 4) return false;
        std::uint32_t u = 0;
        // Built byte by byte, lowest first, so host byte order and alignment do not matter: 2C 01
        // 00 00 gives 300.
        for (int i = 0; i < 4; ++i) u |= std::uint32_t{_bytes[_pos + static_cast<std::size_t>(i)]} << (8 * i);
        _pos += 4;
        std::memcpy(&out, &u, 4);
        return true;
    }
    // Refuses a count before any memory is sized by it: it must not be negative, and the bytes
    // left must cover perItem bytes for each item.
    bool Count(std::int32_t& out, std::size_t perItem, const char* what) {
        if (!Int32(out)) return False(std::string("truncated ") + what);
        if (out < 0 || static_cast<std::size_t>(out) * perItem > Left()) return False(std::string("bad ") + what);
        return true;
    }
    bool String(std::string& out) {
        std::uint32_t length = 0;
        // The length comes seven bits per byte, lowest group first, with the top bit set while
        // more follow. AC 02 gives 0x2C + (2 << 7) = 300. Shift 28 belongs to the fifth byte, the
        // last one allowed.
        for (int shift = 0;; shift += 7) {
            std::uint8_t b;
            if (shift > 28 || !Byte(b)) return False("bad string length");
            length |= std::uint32_t{b & 0x7Fu} << shift;
            if (!(b & 0x80)) break;
        }
        if (length > Left()) return False("string longer than the stream");
        out.assign(reinterpret_cast<const char*>(_bytes.data() + _pos), length);
        _pos += length;
        if (!Json::IsValidUtf8(out)) return False("string is not UTF-8");
        return true;
    }
    // Charged before slots are allocated, because slots can outnumber the bytes behind them: a
    // null run fills many from a few bytes, and members left out of a record still take one each.
    bool TakeSlots(std::size_t n) {
        if (n > _slotBudget) return False("too many values");
        _slotBudget -= n;
        return true;
    }

    bool ReadLibrary() {
        std::int32_t id;
        std::string name;
        if (!Int32(id) || !String(name)) return False("truncated library record");
        if (id == 0 || !_libraries.emplace(id, name).second) return False("bad library id");
        return true;
    }

    // Objects and strings share one id space, and id 0 is refused. Objects are registered after
    // their contents are read, so those nested inline enter the table before the one that holds
    // them.
    bool Register(std::int32_t id, Obj obj) {
        if (id == 0 || _objects.count(id) || _strings.count(id)) return False("duplicate object id");
        _objects.emplace(id, std::move(obj));
        return true;
    }

    bool ReadPrimitive(NrbfPrimitiveEnum p, NrbfValue& out) {
        switch (p) {
            case NrbfPrimitiveEnum::Boolean: {
                std::uint8_t b;
                if (!Byte(b) || b > 1) return False("bad boolean");
                out = NrbfValue::Bool(b == 1);
                return true;
            }
            case NrbfPrimitiveEnum::Int32: {
                std::int32_t v;
                if (!Int32(v)) return False("truncated int");
                out = NrbfValue::Int(v);
                return true;
            }
            case NrbfPrimitiveEnum::Single: {
                std::int32_t v;
                if (!Int32(v)) return False("truncated float");
                float f;
                // The bits are copied unchanged rather than converted, so negative zero keeps its
                // sign.
                std::memcpy(&f, &v, 4);
                out = NrbfValue::Float(f);
                return true;
            }
        }
        return False("unknown primitive");
    }

    static bool KnownPrimitive(std::uint8_t p) {
        return p == static_cast<std::uint8_t>(NrbfPrimitiveEnum::Boolean) ||
               p == static_cast<std::uint8_t>(NrbfPrimitiveEnum::Int32) ||
               p == static_cast<std::uint8_t>(NrbfPrimitiveEnum::Single);
    }

    // Class records (full or by metadata id) and arrays, at the top level or inline.
    bool ReadObjectRecord(std::uint8_t type, int depth, std::int32_t& id) {
        // Inline objects recurse back here through ReadReferenceValue, one level deeper each time,
        // so this check bounds the call stack while reading.
        if (depth > NrbfReader::kMaxDepth) return False("nesting too deep");
        switch (type) {
            case kClassWithMembersAndTypes:
            case kSystemClassWithMembersAndTypes: return ReadClassWithTypes(type == kSystemClassWithMembersAndTypes, depth, id);
            case kClassWithId: {
                std::int32_t metadataId;
                if (!Int32(id) || !Int32(metadataId)) return False("truncated class record");
                // metadataId is the id of an earlier object whose record listed the class in full.
                // The entry can be passed by reference while nested records add others, since
                // unordered_map does not move its elements on insertion.
                auto it = _metas.find(metadataId);
                if (it == _metas.end()) return False("class record refers to unknown metadata");
                return ReadMembers(it->second, id, depth);
            }
            case kArraySinglePrimitive: return ReadPrimitiveArray(id);
            case kBinaryArray: return ReadBinaryArray(depth, id);
            default: return False("unknown record type " + std::to_string(type));
        }
    }

    // After the id, class name and member count come the member names, one type byte per member,
    // the extra type details, a library id for a non-system class, and then the values. The cursor
    // relies on reading them in exactly this order.
    bool ReadClassWithTypes(bool system, int depth, std::int32_t& id) {
        std::string name;
        std::int32_t count;
        if (!Int32(id) || !String(name)) return False("truncated class record");
        if (!Count(count, 1, "member count")) return false;
        const NrbfClass* cls = _schema.Find(name);
        if (!cls) return False("unknown class " + name);
        if (cls->system != system) return False("class " + name + " in the wrong kind of record");
        Meta meta;
        meta.cls = cls;
        // next only moves forward, so members must come in schema order, with gaps only at
        // optional ones. With a schema of A, optional B and C, a stream holding A and C gives
        // memberIndex {0, 2}.
        std::size_t next = 0;
        for (std::int32_t i = 0; i < count; ++i) {
            std::string member;
            if (!String(member)) return false;
            while (next < cls->members.size() && cls->members[next].name != member && cls->members[next].optional) ++next;
            if (next >= cls->members.size() || cls->members[next].name != member)
                return False("unexpected member " + member + " of " + name);
            meta.memberIndex.push_back(next++);
        }
        // Whatever the stream did not name after its last member must be optional too.
        for (; next < cls->members.size(); ++next)
            if (!cls->members[next].optional) return False("missing member " + cls->members[next].name + " of " + name);
        for (std::size_t i : meta.memberIndex) {
            std::uint8_t bt;
            if (!Byte(bt)) return False("truncated member types");
            if (bt != BinaryTypeOf(cls->members[i].type, _schema))
                return False("member " + cls->members[i].name + " of " + name + " has the wrong type");
        }
        // These details follow all the type bytes as a second list. Strings add nothing to it, so
        // they match neither branch.
        for (std::size_t i : meta.memberIndex) {
            const NrbfMemberType& t = cls->members[i].type;
            if (t.kind == K::Primitive || t.kind == K::PrimitiveArray) {
                std::uint8_t p;
                if (!Byte(p) || p != static_cast<std::uint8_t>(t.primitive))
                    return False("member " + cls->members[i].name + " has the wrong primitive type");
            } else if (t.kind == K::Class || t.kind == K::ClassArray) {
                std::string typeName;
                if (!String(typeName)) return false;
                if (typeName != (t.kind == K::ClassArray ? t.className + "[]" : t.className))
                    return False("member " + cls->members[i].name + " has the wrong class " + typeName);
                // A library id follows the class name only for non-system classes, so the system
                // test must come first to keep the cursor in step. Find's result is used directly:
                // a class named by a member type must itself be in the schema.
                if (!_schema.Find(t.className)->system && !KnownLibrary()) return false;
            }
        }
        if (!system && !KnownLibrary()) return false;
        // Stored before the members are read, so an object nested inside this one can already
        // repeat the class by this id.
        if (!_metas.emplace(id, meta).second) return False("duplicate object id");
        return ReadMembers(_metas.at(id), id, depth);
    }

    // Consumes four bytes as well as checking them, so it may be called only where the stream
    // holds a library id.
    bool KnownLibrary() {
        std::int32_t lib;
        if (!Int32(lib)) return False("truncated library id");
        if (!_libraries.count(lib)) return False("unknown library id");
        return true;
    }

    bool ReadMembers(const Meta& meta, std::int32_t id, int depth) {
        Obj obj;
        obj.cls = meta.cls;
        // Slots follow the schema's member list, not the stream's. A member the stream left out
        // stays Null, and the others land at their schema index, which the finished object depends
        // on.
        if (!TakeSlots(meta.cls->members.size())) return false;
        obj.slots.resize(meta.cls->members.size());
        for (std::size_t i : meta.memberIndex)
            if (!ReadValue(meta.cls->members[i].type, obj.slots[i], depth)) return false;
        return Register(id, std::move(obj));
    }

    bool ReadValue(const NrbfMemberType& type, Slot& slot, int depth) {
        // A primitive has no record type byte in front of it, as the class record already fixed
        // its type; other kinds start with one.
        if (type.kind == K::Primitive) {
            slot.kind = Slot::KindEnum::Value;
            return ReadPrimitive(type.primitive, slot.value);
        }
        std::uint8_t rt;
        if (!Byte(rt)) return False("truncated value");
        return ReadReferenceValue(rt, type, slot, depth);
    }

    bool ReadReferenceValue(std::uint8_t rt, const NrbfMemberType& type, Slot& slot, int depth) {
        if (rt == kObjectNull) {
            slot.kind = Slot::KindEnum::Null;
            return true;
        }
        // The target may not have been read yet, so only its id is kept. Whether it exists and has
        // the right type is settled in Resolve and Materialize.
        if (rt == kMemberReference) {
            slot.kind = Slot::KindEnum::Ref;
            if (!Int32(slot.ref)) return False("truncated reference");
            return true;
        }
        if (type.kind == K::String) {
            if (rt != kBinaryObjectString) return False("a string member holds record type " + std::to_string(rt));
            std::int32_t id;
            std::string s;
            if (!Int32(id) || !String(s)) return False("truncated string");
            // emplace stores a copy, so s can still be moved into the slot below. The table's copy
            // serves references to this string from elsewhere in the stream.
            if (id == 0 || _objects.count(id) || !_strings.emplace(id, s).second) return False("duplicate object id");
            slot.kind = Slot::KindEnum::Value;
            slot.value = NrbfValue::Text(std::move(s));
            return true;
        }
        const bool fits = (type.kind == K::Class && (rt == kClassWithId || rt == kClassWithMembersAndTypes ||
                                                     rt == kSystemClassWithMembersAndTypes)) ||
                          (type.kind == K::ClassArray && rt == kBinaryArray) ||
                          (type.kind == K::PrimitiveArray && rt == kArraySinglePrimitive);
        if (!fits) return False("a member holds record type " + std::to_string(rt));
        slot.kind = Slot::KindEnum::Ref;
        // The nested record writes its own id into slot.ref, so inline and referenced objects look
        // alike to Materialize.
        return ReadObjectRecord(rt, depth + 1, slot.ref);
    }

    bool ReadPrimitiveArray(std::int32_t& id) {
        std::int32_t length;
        std::uint8_t p;
        if (!Int32(id)) return False("truncated array");
        if (!Count(length, 1, "array length")) return false;
        if (!Byte(p) || !KnownPrimitive(p)) return False("unsupported array element type");
        Obj obj;
        obj.isArray = true;
        obj.primitive = static_cast<NrbfPrimitiveEnum>(p);
        const std::size_t size = obj.primitive == NrbfPrimitiveEnum::Boolean ? 1 : 4;
        // The length comes before the element type, so the first check could assume only one byte
        // each. Ten Int32 values need 40 bytes, which is tested here before the slots are made.
        if (static_cast<std::size_t>(length) * size > Left()) return False("array longer than the stream");
        if (!TakeSlots(static_cast<std::size_t>(length))) return false;
        obj.slots.resize(static_cast<std::size_t>(length));
        for (auto& s : obj.slots) {
            s.kind = Slot::KindEnum::Value;
            if (!ReadPrimitive(obj.primitive, s.value)) return false;
        }
        return Register(id, std::move(obj));
    }

    bool ReadBinaryArray(int depth, std::int32_t& id) {
        std::uint8_t arrayType, bt;
        std::int32_t rank, length;
        if (!Int32(id) || !Byte(arrayType) || !Int32(rank)) return False("truncated array");
        if (arrayType != 0 || rank != 1) return False("only single-dimensional arrays are supported");
        if (!Count(length, 1, "array length")) return false;
        if (!Byte(bt) || (bt != kBinaryTypeClass && bt != kBinaryTypeSystemClass))
            return False("unsupported array element type");
        std::string name;
        if (!String(name)) return false;
        const NrbfClass* cls = _schema.Find(name);
        if (!cls || cls->system != (bt == kBinaryTypeSystemClass)) return False("unknown array element class " + name);
        if (!cls->system && !KnownLibrary()) return false;
        Obj obj;
        obj.isArray = true;
        obj.cls = cls;
        if (!TakeSlots(static_cast<std::size_t>(length))) return false;
        obj.slots.resize(static_cast<std::size_t>(length));
        // Elements are read like members of class type, so each may be null, a reference or an
        // inline record.
        const NrbfMemberType elementType = NrbfMemberType::Class(name);
        for (std::size_t i = 0; i < obj.slots.size();) {
            std::uint8_t rt;
            if (!Byte(rt)) return False("truncated array");
            if (rt == kObjectNullMultiple256 || rt == kObjectNullMultiple) {
                std::int32_t nulls = 0;
                std::uint8_t small;
                // The short form stores the run length in one byte and the long form in four, so
                // only the matching width is read.
                if (rt == kObjectNullMultiple256 ? !Byte(small) : !Int32(nulls)) return False("truncated null run");
                if (rt == kObjectNullMultiple256) nulls = small;
                // The run must end within the array: with 5 slots and i at 2, a run of 3 finishes
                // it and a run of 4 is refused.
                if (nulls < 1 || static_cast<std::size_t>(nulls) > obj.slots.size() - i) return False("bad null run");
                i += static_cast<std::size_t>(nulls);  // slots start as nulls
                continue;
            }
            if (!ReadReferenceValue(rt, elementType, obj.slots[i], depth)) return false;
            ++i;
        }
        return Register(id, std::move(obj));
    }

    // Turns one slot into a tree value. The declared type decides whether a Ref is looked up among
    // the strings or the objects.
    bool Resolve(const NrbfMemberType& type, const Slot& slot, int depth, NrbfValue& out) {
        switch (slot.kind) {
            case Slot::KindEnum::Null: out = NrbfValue::Null(); return true;
            case Slot::KindEnum::Value: {
                // Primitives carry an empty string and so cost nothing here.
                const std::size_t n = slot.value.string.size();
                if (n > _stringBudget) return False("too much text");
                _stringBudget -= n;
                out = slot.value;
                return true;
            }
            case Slot::KindEnum::Ref:
                if (type.kind == K::String) {
                    auto it = _strings.find(slot.ref);
                    if (it == _strings.end()) return False("a string member refers to a non-string");
                    if (it->second.size() > _stringBudget) return False("too much text");
                    // Each reference makes its own copy, so a five-byte reference to a 10,000-byte
                    // string is charged 10,000. This keeps repeated references from multiplying a
                    // small input into a huge tree.
                    _stringBudget -= it->second.size();
                    out = NrbfValue::Text(it->second);
                    return true;
                }
                return Materialize(slot.ref, type, depth + 1, out);
        }
        return false;
    }

    bool Materialize(std::int32_t id, const NrbfMemberType& type, int depth, NrbfValue& out) {
        // Depth is counted anew here, since objects that all sat at the top level of the stream
        // can still form a long chain through references.
        if (depth > NrbfReader::kMaxDepth) return False("nesting too deep");
        auto it = _objects.find(id);
        if (it == _objects.end()) return False("reference to unknown object " + std::to_string(id));
        Obj& obj = it->second;
        // State 1 marks an ancestor that is still being built, so meeting it again is a loop.
        // State 2 marks an object that already has a parent; the tree owns its values, so sharing
        // is refused too.
        if (obj.state == 1) return False("reference cycle");
        if (obj.state == 2) return False("object " + std::to_string(id) + " referenced twice");
        const bool fits = (type.kind == K::Class && !obj.isArray && obj.cls->name == type.className) ||
                          (type.kind == K::ClassArray && obj.isArray && obj.cls && obj.cls->name == type.className) ||
                          (type.kind == K::PrimitiveArray && obj.isArray && !obj.cls && obj.primitive == type.primitive);
        if (!fits) return False("object " + std::to_string(id) + " has the wrong type");
        obj.state = 1;
        std::vector<NrbfValue> items(obj.slots.size());
        for (std::size_t i = 0; i < obj.slots.size(); ++i) {
            // Array elements get a type made on the spot; binding it to a const reference keeps it
            // alive for this pass of the loop.
            const NrbfMemberType& t = obj.isArray ? (obj.cls ? NrbfMemberType::Class(obj.cls->name)
                                                             : NrbfMemberType::Primitive(obj.primitive))
                                                  : obj.cls->members[i].type;
            if (!Resolve(t, obj.slots[i], depth, items[i])) return false;
        }
        obj.state = 2;
        if (!obj.isArray) out = NrbfValue::Object(obj.cls, std::move(items));
        else if (obj.cls) out = NrbfValue::ObjectArray(obj.cls, std::move(items));
        else out = NrbfValue::PrimitiveArray(obj.primitive, std::move(items));
        // The tree has its own copies now, so the slots can go. The entry itself stays because Run
        // still checks its state.
        obj.slots.clear();
        return true;
    }

    std::span<const std::uint8_t> _bytes;
    const NrbfSchema& _schema;
    std::size_t _pos = 0;
    std::size_t _slotBudget;
    std::size_t _stringBudget;
    std::string _error;
    std::unordered_map<std::int32_t, std::string> _libraries;
    std::unordered_map<std::int32_t, Meta> _metas;
    std::unordered_map<std::int32_t, Obj> _objects;
    std::unordered_map<std::int32_t, std::string> _strings;
};

}  // namespace

// Objects and class arrays in the result point at classes inside schema, so schema must outlive
// the value, and adding classes to it meanwhile could move them. error is written only on failure.
std::optional<NrbfValue> NrbfReader::Read(std::span<const std::uint8_t> bytes, const NrbfSchema& schema,
                                          std::string_view rootClass, std::string& error) {
    Reader reader(bytes, schema);
    auto value = reader.Run(rootClass);
    if (!value) error = reader.Error().empty() ? "unreadable stream" : reader.Error();
    return value;
}

}  // namespace zorbin
