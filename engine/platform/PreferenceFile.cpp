/*
 * Converts the preference map to and from its checked text form. Encode sorts the values by type
 * into four JSON sections and puts a header with the length and CRC-32 of the exact body text in
 * front. Decode tests the header, the length, the checksum, the JSON and then each value, and
 * stops at the first failure, so it returns either a whole map or none.
 */
#include "engine/platform/PreferenceFile.h"

#include <charconv>
#include <cstdio>
#include <cstring>

#include "engine/platform/Base64.h"
#include "engine/platform/Crc32.h"
#include "engine/platform/Json.h"

namespace zorbin {

namespace {

// For example, 1.0f gives 3f800000 and -0.0f gives 80000000. The buffer holds the eight digits and
// the terminator.
std::string FloatBits(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    char buf[9];
    std::snprintf(buf, sizeof buf, "%08x", bits);
    return buf;
}

bool ParseHex32(std::string_view text, std::uint32_t& out) {
    // Lowercase only: one text per value, so a flipped case bit is damage, not a synonym.
    if (text.size() != 8) return false;
    // from_chars would accept capitals as well, so they have to be ruled out beforehand.
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    auto r = std::from_chars(text.data(), text.data() + text.size(), out, 16);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

// Returns false so that a caller can set the reason and fail in one expression, as insert does in
// Decode.
bool Fail(std::string& error, std::string why) {
    error = std::move(why);
    return false;
}

}  // namespace

std::string PreferenceFile::Encode(const PreferenceMap& values) {
    // Created as objects because an untouched json value would be null, and Decode refuses a
    // section that is not an object.
    nlohmann::json ints = nlohmann::json::object();
    nlohmann::json floats = nlohmann::json::object();
    nlohmann::json strings = nlohmann::json::object();
    nlohmann::json bytes = nlohmann::json::object();
    for (const auto& [key, value] : values) {
        if (const auto* i = std::get_if<std::int32_t>(&value)) ints[key] = *i;
        else if (const auto* f = std::get_if<float>(&value)) floats[key] = FloatBits(*f);
        else {
            // A string is the only alternative left in the variant, so this get cannot throw.
            const auto& s = std::get<std::string>(value);
            if (Json::IsValidUtf8(s)) strings[key] = s;
            else bytes[key] = Base64::Encode(s);
        }
    }
    // Keys are JSON strings too; keys that are not UTF-8 are refused by the store's setters.
    nlohmann::json body = {{"ints", ints}, {"floats", floats}, {"strings", strings}, {"bytes", bytes}};
    // The length and the checksum are taken over this text, so it has to go out byte for byte.
    std::string text = Json::Dump(body, -1);
    char crc[9];
    std::snprintf(crc, sizeof crc, "%08x", Crc32(text));
    std::string out;
    // The header takes 25 bytes plus the digits of the length, so 28 for a body of 120 bytes,
    // which fits in the 40 extra bytes.
    out.reserve(text.size() + 40);
    out += kMagic;
    out += ' ';
    out += std::to_string(text.size());
    out += ' ';
    out += crc;
    out += '\n';
    out += text;
    return out;
}

std::optional<PreferenceMap> PreferenceFile::Decode(std::string_view bytes, std::string& error) {
    const std::size_t eol = bytes.find('\n');
    // The newline that Encode writes sits at index 24 plus the digits of the length, 44 at most,
    // so the limit of 64 leaves room without searching a foreign file's long first line for a
    // header.
    if (eol == std::string_view::npos || eol > 64) {
        Fail(error, "no header line");
        return std::nullopt;
    }
    std::string_view header = bytes.substr(0, eol);
    std::string_view body = bytes.substr(eol + 1);
    // The size is tested before the character after the magic is read, which keeps that index in
    // range.
    if (header.substr(0, kMagic.size()) != kMagic || header.size() < kMagic.size() + 1 ||
        header[kMagic.size()] != ' ') {
        Fail(error, "not a preference file");
        return std::nullopt;
    }
    std::string_view rest = header.substr(kMagic.size() + 1);
    const std::size_t space = rest.find(' ');
    if (space == std::string_view::npos) {
        Fail(error, "bad header");
        return std::nullopt;
    }
    std::size_t length = 0;
    auto r = std::from_chars(rest.data(), rest.data() + space, length);
    std::uint32_t crc = 0;
    // The length field must be digits to its end, without a sign, and the checksum exactly eight
    // characters, so a third field or a carriage return before the newline is refused.
    if (r.ec != std::errc() || r.ptr != rest.data() + space || !ParseHex32(rest.substr(space + 1), crc)) {
        Fail(error, "bad header");
        return std::nullopt;
    }
    // Catches a cut-off file as well as one with bytes appended, before the checksum is computed.
    if (length != body.size()) {
        Fail(error, "length " + std::to_string(body.size()) + " instead of " + std::to_string(length));
        return std::nullopt;
    }
    if (Crc32(body) != crc) {
        Fail(error, "checksum mismatch");
        return std::nullopt;
    }
    std::string why;
    auto json = Json::Parse(body, why, 4);
    if (!json || !json->is_object()) {
        Fail(error, json ? "body is not an object" : why);
        return std::nullopt;
    }
    PreferenceMap values;
    auto section = [&](const char* name) -> const nlohmann::json* {
        auto it = json->find(name);
        // An absent section counts as empty, and sections with other names are ignored.
        if (it == json->end()) return nullptr;
        return &*it;
    };
    // One map takes all four sections, so a key may stand in only one of them: "a" in ints and
    // again in floats is an error.
    auto insert = [&](const std::string& key, PreferenceValue value) {
        if (!values.emplace(key, std::move(value)).second) return Fail(error, "key \"" + key + "\" twice");
        return true;
    };
    for (const char* name : {"ints", "floats", "strings", "bytes"}) {
        const nlohmann::json* s = section(name);
        if (!s) continue;
        if (!s->is_object()) {
            Fail(error, std::string("\"") + name + "\" is not an object");
            return std::nullopt;
        }
        for (auto it = s->begin(); it != s->end(); ++it) {
            const std::string& key = it.key();
            const nlohmann::json& v = it.value();
            bool ok = false;
            // The four names differ in their first letter, which is enough to pick the conversion.
            if (name[0] == 'i') {
                std::int32_t i;
                ok = Json::ToInt32(v, i) && insert(key, i);
            } else if (name[0] == 'f') {
                std::uint32_t bits;
                ok = v.is_string() && ParseHex32(v.get_ref<const std::string&>(), bits);
                if (ok) {
                    float f;
                    std::memcpy(&f, &bits, sizeof f);
                    ok = insert(key, f);
                }
            } else if (name[0] == 's') {
                ok = v.is_string() && insert(key, v.get<std::string>());
            } else {
                std::optional<std::string> raw;
                if (v.is_string()) raw = Base64::DecodeToString(v.get_ref<const std::string&>());
                ok = raw && insert(key, std::move(*raw));
            }
            if (!ok) {
                if (error.find("twice") == std::string::npos)
                    error = std::string("bad value of \"") + key + "\" in \"" + name + "\"";
                return std::nullopt;
            }
        }
    }
    return values;
}

}  // namespace zorbin
