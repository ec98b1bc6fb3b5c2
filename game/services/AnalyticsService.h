#pragma once

#include <string>
#include <utility>
#include <vector>

namespace zorbin {

// The analytics service: no service is reachable from this build, so sessions and events go
// nowhere. The first call says so in the log, once per process, instead of failing silently.
class AnalyticsService final {
public:
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    static void StartSession(const std::string& apiKey, bool logging);
    static void LogEvent(const std::string& eventName, const Parameters& parameters = {});

    // The events of this process, newest last (tests read them).
    static const std::vector<std::pair<std::string, Parameters>>& LoggedEvents();
    static void ClearLoggedEvents();
};

}  // namespace zorbin
