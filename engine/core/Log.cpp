#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace zorbin {

namespace {
bool gPrint = true;
bool gVerbose = false;
int gNextToken = 1;
}  // namespace

std::vector<Log::Entry>& Log::Sinks() {
    static std::vector<Entry> sinks;
    return sinks;
}

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
    if (gPrint && (level != LogLevel::Info || gVerbose)) {
        const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
        std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
    }
    // Copy so a sink may remove itself while being called.
    auto sinks = Sinks();
    for (auto& e : sinks) e.sink(level, message);
}

int Log::AddSink(Sink sink) {
    int token = gNextToken++;
    Sinks().push_back({token, std::move(sink)});
    return token;
}

void Log::RemoveSink(int token) {
    auto& s = Sinks();
    s.erase(std::remove_if(s.begin(), s.end(), [&](const Entry& e) { return e.token == token; }), s.end());
}

void Log::SetPrintToStderr(bool print) { gPrint = print; }
void Log::SetVerbose(bool verbose) { gVerbose = verbose; }

LogCapture::LogCapture() {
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

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    return std::any_of(_messages.begin(), _messages.end(),
                       [&](const Message& m) { return m.level == level && m.text == text; });
}

}  // namespace zorbin
