/*
 * Tests the NRBF writer and reader against each other and the reader against damaged input.
 * SampleRoot builds a value tree for the shared Schema, SampleBytes writes it, and Read turns
 * bytes back into a tree whose root must be the class "Root". Graphs the writer would not produce,
 * such as cycles and dangling references, are put together byte by byte in ItemStream and read
 * through ReadItems. Failures are checked by an empty result and, in many cases, by a word in the
 * error text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>

#include "engine/platform/NrbfReader.h"
#include "engine/platform/NrbfWriter.h"

namespace zorbin {
namespace {

using P = NrbfPrimitiveEnum;
using T = NrbfMemberType;

const NrbfSchema& Schema() {
    // Built once on the first call, so the values, the writer and the reader work with the same
    // schema object.
    static const NrbfSchema schema = [] {
        NrbfSchema s("TestLibrary, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
        s.Add({"Root",
               false,
               {{"_items", T::ClassArray("Item")},
                {"_count", T::Primitive(P::Int32)},
                {"_name", T::String()},
                {"_flags", T::PrimitiveArray(P::Boolean)},
                {"_pair", T::Class("System.Pair"), true}}});
        // Item has a member of its own class, which lets the tests build chains of any depth.
        s.Add({"Item", false, {{"_value", T::Primitive(P::Single)}, {"_child", T::Class("Item")}}});
        s.Add({"System.Pair", true, {{"key", T::String()}, {"value", T::Primitive(P::Int32)}}});
        return s;
    }();
    return schema;
}

NrbfValue Item(float v, NrbfValue child = NrbfValue::Null()) {
    // Values are given in the order the schema lists the members: _value, then _child.
    return NrbfValue::Object(Schema().Find("Item"), {NrbfValue::Float(v), std::move(child)});
}

NrbfValue SampleRoot() {
    std::vector<NrbfValue> items;
    // The first entry is a chain of three Items ending in -0.0f, and the second entry is null, so
    // the sample covers nesting, the sign of zero and a gap in an object array.
    items.push_back(Item(1.5f, Item(2.5f, Item(-0.0f))));
    items.push_back(NrbfValue::Null());
    items.push_back(Item(3.0f));
    return NrbfValue::Object(
        Schema().Find("Root"),
        {NrbfValue::ObjectArray(Schema().Find("Item"), std::move(items)), NrbfValue::Int(-42), NrbfValue::Text("caf\xc3\xa9"),
         NrbfValue::PrimitiveArray(P::Boolean, {NrbfValue::Bool(true), NrbfValue::Bool(false), NrbfValue::Bool(true)}),
         NrbfValue::Object(Schema().Find("System.Pair"), {NrbfValue::Text("k"), NrbfValue::Int(7)})});
}

std::vector<std::uint8_t> SampleBytes() {
    std::string error;
    // value() throws if the write fails, so a broken writer ends the calling test at once.
    return NrbfWriter::Write(SampleRoot(), Schema(), error).value();
}

std::optional<NrbfValue> Read(const std::vector<std::uint8_t>& bytes, std::string& error) {
    return NrbfReader::Read(bytes, Schema(), "Root", error);
}

void Append(std::vector<std::uint8_t>& out, std::initializer_list<int> bytes) {
    for (int b : bytes) out.push_back(static_cast<std::uint8_t>(b));
}
void AppendInt(std::vector<std::uint8_t>& out, std::int32_t v) {
    // Lowest byte first: 0x7fffffff becomes ff ff ff 7f, and -1 becomes four ff bytes.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
}
void AppendString(std::vector<std::uint8_t>& out, const std::string& s) {
    // The length must fit one byte. The format uses seven bits of it per byte, so this holds for
    // strings up to 127 bytes; "_value" becomes 06 and its six letters.
    out.push_back(static_cast<std::uint8_t>(s.size()));
    out.insert(out.end(), s.begin(), s.end());
}

// A hand-made stream: Item objects only, so references can point anywhere.
// root (id 1): Item{value, child -> childRef}; then the listed extra Item records.
std::vector<std::uint8_t> ItemStream(std::int32_t childRef, const std::vector<std::pair<std::int32_t, std::int32_t>>& extra) {
    std::vector<std::uint8_t> b;
    // The header is one record byte and four 32-bit integers, 17 bytes in all. The first integer
    // is the root id, 1.
    Append(b, {0});
    AppendInt(b, 1);
    AppendInt(b, -1);
    AppendInt(b, 1);
    AppendInt(b, 0);
    Append(b, {12});
    // The library takes id 2, so extra Items in the tests are numbered from 3.
    AppendInt(b, 2);
    AppendString(b, "Lib");
    // The first Item is written with its full class description: name, member count, member names,
    // then the member types. Later Items refer back to it.
    Append(b, {5});
    AppendInt(b, 1);
    AppendString(b, "Item");
    AppendInt(b, 2);
    AppendString(b, "_value");
    AppendString(b, "_child");
    // One type byte per member comes first (0 for the primitive, 4 for the class), then the
    // details: 11 marks a single float, and the class gives its name and library id.
    Append(b, {0, 4, 11});
    AppendString(b, "Item");
    AppendInt(b, 2);
    AppendInt(b, 2);  // library of the class
    AppendInt(b, 0);  // _value = 0.0f
    // A childRef of 0 stands for no child and writes a null record; other values are written as a
    // reference, whether or not such an object exists.
    if (childRef == 0) Append(b, {10});
    else {
        Append(b, {9});
        AppendInt(b, childRef);
    }
    for (auto [id, ref] : extra) {
        // This short record repeats no names or types: it takes them from object 1, so just the id
        // and the member values follow.
        Append(b, {1});
        AppendInt(b, id);
        AppendInt(b, 1);  // metadata of object 1
        AppendInt(b, 0);
        if (ref == 0) Append(b, {10});
        else {
            Append(b, {9});
            AppendInt(b, ref);
        }
    }
    // The end marker must stay the last byte; one test inserts a record just before it.
    Append(b, {11});
    return b;
}

std::optional<NrbfValue> ReadItems(const std::vector<std::uint8_t>& bytes, std::string& error) {
    return NrbfReader::Read(bytes, Schema(), "Item", error);
}

TEST(Nrbf, RoundTripsTheWholeTree) {
    std::string error;
    auto value = Read(SampleBytes(), error);
    ASSERT_TRUE(value);
    const NrbfValue& items = *value->Member("_items");
    ASSERT_EQ(items.items.size(), 3u);
    EXPECT_EQ(items.items[0].Member("_value")->single, 1.5f);
    EXPECT_EQ(items.items[0].Member("_child")->Member("_value")->single, 2.5f);
    // -0.0f equals 0.0f under ==, so the sign bit is checked instead.
    EXPECT_TRUE(std::signbit(items.items[0].Member("_child")->Member("_child")->Member("_value")->single));
    EXPECT_TRUE(items.items[1].IsNull());
    EXPECT_EQ(value->Member("_count")->int32, -42);
    EXPECT_EQ(value->Member("_name")->string, "caf\xc3\xa9");
    ASSERT_EQ(value->Member("_flags")->items.size(), 3u);
    EXPECT_FALSE(value->Member("_flags")->items[1].boolean);
    EXPECT_EQ(value->Member("_pair")->Member("value")->int32, 7);
}

TEST(Nrbf, WriterLaysOutTheStreamLikeBinaryFormatter) {
    auto bytes = SampleBytes();
    ASSERT_GT(bytes.size(), 20u);
    EXPECT_EQ(bytes[0], 0);   // header
    // The header fills bytes 0 to 16, which puts the next record at 17.
    EXPECT_EQ(bytes[17], 12); // library record follows the header
    EXPECT_EQ(bytes.back(), 11);
}

TEST(Nrbf, ResolvesForwardReferencesAndRejectsBadGraphs) {
    std::string error;
    // Object 1 refers forward to 3, which refers to 4.
    auto chain = ReadItems(ItemStream(3, {{3, 4}, {4, 0}}), error);
    ASSERT_TRUE(chain) << error;
    // Object 1's child is 3 and its child is 4, so a non-null second step shows that both
    // references were resolved.
    EXPECT_FALSE(chain->Member("_child")->Member("_child")->IsNull());

    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* error;
    } cases[] = {
        {"self cycle", ItemStream(1, {}), "cycle"},
        {"longer cycle", ItemStream(3, {{3, 4}, {4, 3}}), "cycle"},
        {"dangling reference", ItemStream(9, {}), "unknown object"},
        {"unreferenced object", ItemStream(0, {{3, 0}}), "not referenced"},
        {"duplicate id", ItemStream(3, {{3, 0}, {3, 0}}), "duplicate"},
    };
    for (auto& c : cases) {
        // Cleared so that text left by the previous case cannot satisfy the search below.
        error.clear();
        EXPECT_FALSE(ReadItems(c.bytes, error)) << c.what;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    }
}

TEST(Nrbf, RejectsAnObjectReferencedTwice) {
    // The sample's item array refers to objects 7, 8 (its first item's child is 9); point the second at 7.
    auto bytes = SampleBytes();
    // A reference record to object 8: the record byte 9, then the id as four bytes, lowest first.
    const std::uint8_t second[] = {9, 8, 0, 0, 0};
    auto at = std::search(bytes.begin(), bytes.end(), std::begin(second), std::end(second));
    ASSERT_NE(at, bytes.end());
    // Changing the low id byte is enough. Object 7 now has two references and object 8 has none,
    // and the error must report the first of these.
    at[1] = 7;
    std::string error;
    EXPECT_FALSE(Read(bytes, error));
    EXPECT_NE(error.find("twice"), std::string::npos) << error;
}

TEST(Nrbf, RejectsUnknownShapesAndTrailingBytes) {
    auto good = SampleBytes();
    std::string error;
    auto trailing = good;
    trailing.push_back(0);
    EXPECT_FALSE(Read(trailing, error));
    EXPECT_NE(error.find("after the end"), std::string::npos);

    auto unknownClass = good;
    // Rename "Item" to "Itex" wherever it is written: the class is not in the schema.
    for (std::size_t i = 0; i + 4 <= unknownClass.size(); ++i)
        if (std::memcmp(&unknownClass[i], "Item", 4) == 0) unknownClass[i + 3] = 'x';
    EXPECT_FALSE(Read(unknownClass, error));

    // A MethodCall record (21) where an object should be.
    auto methodCall = ItemStream(0, {});
    // Goes in before the end marker, where the reader expects another object or the end.
    methodCall.insert(methodCall.end() - 1, 21);
    EXPECT_FALSE(ReadItems(methodCall, error));
    EXPECT_NE(error.find("unknown record type"), std::string::npos);

    // The wrong root class.
    EXPECT_FALSE(NrbfReader::Read(good, Schema(), "Item", error));
}

TEST(Nrbf, LengthsAreBoundedByTheBytesLeft) {
    // An array that claims two billion entries in a short stream.
    std::vector<std::uint8_t> b = {0};
    AppendInt(b, 1);
    AppendInt(b, -1);
    AppendInt(b, 1);
    AppendInt(b, 0);
    Append(b, {15});
    AppendInt(b, 1);
    AppendInt(b, 0x7fffffff);
    // One byte for the element type and one end marker are what is left, against a claimed
    // 2147483647 entries; the length must be refused before it is used.
    Append(b, {1, 11});
    std::string error;
    EXPECT_FALSE(Read(b, error));
    EXPECT_NE(error.find("array length"), std::string::npos) << error;
}

TEST(Nrbf, DeepNestingEndsWithAnError) {
    NrbfValue deep = Item(0.0f);
    // Each pass wraps the chain in one more Item, giving 201 levels. The writer accepts them and
    // the reader must stop at its depth limit.
    for (int i = 0; i < 200; ++i) deep = Item(static_cast<float>(i), std::move(deep));
    std::string error;
    auto bytes = NrbfWriter::Write(deep, Schema(), error);
    ASSERT_TRUE(bytes);
    EXPECT_FALSE(ReadItems(*bytes, error));
    EXPECT_NE(error.find("too deep"), std::string::npos);
}

TEST(Nrbf, TruncatedAndRandomStreamsNeverCrash) {
    auto good = SampleBytes();
    std::string error;
    // The last byte is the end marker, so even the longest prefix, one byte short, must be
    // refused.
    for (std::size_t n = 0; n < good.size(); ++n)
        EXPECT_FALSE(Read(std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<long>(n)), error)) << n;
    std::mt19937 rng(3);
    for (int i = 0; i < 20000; ++i) {
        auto bytes = good;
        for (int k = 0; k < 3; ++k) bytes[rng() % bytes.size()] = static_cast<std::uint8_t>(rng());
        (void)Read(bytes, error);
        std::vector<std::uint8_t> noise(rng() % 200);
        for (auto& x : noise) x = static_cast<std::uint8_t>(rng());
        // Starting with the header's record byte lets the noise get past the first check.
        if (!noise.empty()) noise[0] = 0;
        EXPECT_FALSE(Read(noise, error));
    }
}

TEST(Nrbf, WriterRefusesTreesOutsideTheSchema) {
    NrbfValue root = SampleRoot();
    // Entry 1 is _count, declared as Int32, so the writer must report the mismatch through error.
    root.items[1] = NrbfValue::Text("not an int");
    std::string error;
    EXPECT_FALSE(NrbfWriter::Write(root, Schema(), error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace zorbin
