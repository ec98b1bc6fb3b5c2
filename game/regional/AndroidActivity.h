#pragma once

#include <string>
#include <vector>

namespace zorbin {

// Stands in for the Android application's current activity, which this build does not have:
// it records the bridge's calls by method name. Installing one makes the bridge take its
// Android path (tests do); the desktop build installs none.
class AndroidActivity final {
public:
    struct Call {
        std::string method;
        std::vector<std::string> args;
    };

    // The activity the bridge talks to, or none outside Android.
    static AndroidActivity* Current() { return _current; }
    static void SetCurrent(AndroidActivity* activity) { _current = activity; }

    void CallMethod(const std::string& method, std::vector<std::string> args = {}) {
        _calls.push_back({method, std::move(args)});
    }
    const std::vector<Call>& Calls() const { return _calls; }
    int CountOf(const std::string& method) const {
        int n = 0;
        for (const Call& c : _calls) n += c.method == method ? 1 : 0;
        return n;
    }

private:
    std::vector<Call> _calls;
    static inline AndroidActivity* _current = nullptr;
};

}  // namespace zorbin
