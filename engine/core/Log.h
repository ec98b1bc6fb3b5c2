#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zorbin {

enum class LogLevel { Info, Warning, Error };

// The one place messages go. Messages are printed to stderr (info only when verbose) and
// handed to every installed sink; tests install a sink through LogCapture to assert the
// fixed texts letter for letter.
class Log final {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Returns a token for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int token);

    // The text as one printable line: control characters and bytes that are not UTF-8 become
    // escapes ("\n", "\t", "\x1b"), so a name or key from a file cannot break a message in two
    // or drive the terminal. Messages are printed this way; sinks get them as they are.
    static std::string OneLine(std::string_view text);

    // When false (tests), nothing reaches stderr; sinks still see every message.
    static void SetPrintToStderr(bool print);
    static void SetVerbose(bool verbose);

private:
    struct Entry {
        int token;
        Sink sink;
    };
    static std::vector<Entry>& Sinks();
};

// Collects every message written while it lives. Nestable.
class LogCapture final {
public:
    struct Message {
        LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Message>& Messages() const { return _messages; }
    std::vector<std::string> Texts(LogLevel level) const;
    std::vector<std::string> Warnings() const { return Texts(LogLevel::Warning); }
    std::vector<std::string> Errors() const { return Texts(LogLevel::Error); }
    bool Contains(LogLevel level, std::string_view text) const;
    void Clear() { _messages.clear(); }

private:
    std::vector<Message> _messages;
    int _token;
};

}  // namespace zorbin
