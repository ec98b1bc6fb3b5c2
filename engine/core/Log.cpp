/*
 * Sends each message to stderr, if printing is on, and then to the registered sinks. The printed
 * text goes through OneLine, which keeps it on a single line and escapes control and malformed
 * bytes; sinks get the message unchanged. LogCapture is a sink that lives as long as its object
 * and stores what was logged, for later queries. The sink list and flags are shared by the whole
 * process and have no locking.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace zorbin {

namespace {
bool gPrint = true;
// While this is false, Info messages reach the sinks but are not printed.
bool gVerbose = false;
int gNextToken = 1;
}  // namespace

std::vector<Log::Entry>& Log::Sinks() {
    // Built on first use, so logging from another file's static initializer finds a constructed
    // list.
    static std::vector<Entry> sinks;
    return sinks;
}

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

namespace {

// Length of the well-formed UTF-8 sequence at text[i], or 0.
size_t Utf8Length(std::string_view text, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = byte(i);
    // Lead bytes 0x80 to 0xc1 give 0. Bytes above 0xf4 come out as 3 here and are rejected by the
    // next line.
    size_t n = c >= 0xf0 && c <= 0xf4 ? 4 : c >= 0xe0 ? 3 : c >= 0xc2 ? 2 : 0;
    if (n == 0 || c > 0xf4 || i + n > text.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if ((byte(i + k) & 0xc0) != 0x80) return 0;
    // No overlong forms, surrogates or code points past U+10FFFF, and no C1 controls (some
    // terminals take U+009B for an escape sequence).
    const unsigned char d = byte(i + 1);
    // The second byte settles these cases: e0 80 80 is overlong, ed a0 80 is the surrogate U+D800,
    // and c2 9b is U+009B.
    if ((c == 0xc2 && d < 0xa0) || (c == 0xe0 && d < 0xa0) || (c == 0xed && d > 0x9f) || (c == 0xf0 && d < 0x90) || (c == 0xf4 && d > 0x8f))
        return 0;
    return n;
}

}  // namespace

std::string Log::OneLine(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
            ++i;
        } else if (const size_t n = c >= 0x80 ? Utf8Length(text, i) : 0) {
            out.append(text.substr(i, n));
            i += n;
        } else {
            static const char kHex[] = "0123456789abcdef";
            switch (c) {
                case '\n': out += "\\n"; break;
                case '\r': out += "\\r"; break;
                case '\t': out += "\\t"; break;
                default:
                    out += "\\x";
                    // High digit, then low digit: byte 0x1b is written as \x1b.
                    out += kHex[c >> 4];
                    out += kHex[c & 15];
            }
            // Only the one bad byte is consumed, so the scan picks up again at the very next byte.
            ++i;
        }
    }
    return out;
}

void Log::Write(LogLevel level, std::string_view message) {
    if (gPrint && (level != LogLevel::Info || gVerbose)) {
        const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
        std::fprintf(stderr, "%s%s\n", prefix, OneLine(message).c_str());
    }
    // Copy so a sink may remove itself while being called.
    auto sinks = Sinks();
    // Because this is a copy, a sink added during the call first hears the next message, and one
    // removed by an earlier sink still gets this one.
    for (auto& e : sinks) e.sink(level, message);
}

int Log::AddSink(Sink sink) {
    int token = gNextToken++;
    Sinks().push_back({token, std::move(sink)});
    return token;
}

// An unknown token removes nothing.
void Log::RemoveSink(int token) {
    auto& s = Sinks();
    s.erase(std::remove_if(s.begin(), s.end(), [&](const Entry& e) { return e.token == token; }), s.end());
}

void Log::SetPrintToStderr(bool print) { gPrint = print; }
void Log::SetVerbose(bool verbose) { gVerbose = verbose; }

LogCapture::LogCapture() {
    // The sink holds this object's address, so the destructor must remove it before the messages
    // go away.
    _token = Log::AddSink([this](LogLevel level, std::string_view text) {
        _messages.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() { Log::RemoveSink(_token); }

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
    std::vector<std::string> out;
    for (auto& m : _messages)
        if (m.level == level) out.push_back(m.text);
    return out;
}

// Matches the whole text exactly, not a part of it, and only at the given level.
bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    return std::any_of(_messages.begin(), _messages.end(),
                       [&](const Message& m) { return m.level == level && m.text == text; });
}

}  // namespace zorbin
