/*
 * Records events in one in-memory list for the process and sends nothing; both StartSession and
 * LogEvent go through SayOnce, which logs that fact a single time.
 */
#include "game/services/AnalyticsService.h"

#include "engine/core/Log.h"

namespace zorbin {

namespace {

std::vector<std::pair<std::string, AnalyticsService::Parameters>>& Events() {
    static std::vector<std::pair<std::string, AnalyticsService::Parameters>> events;
    return events;
}

void SayOnce() {
    static bool said = false;
    if (said) return;
    said = true;
    Log::Info("Analytics: no analytics service in this build; sessions and events are not sent");
}

}  // namespace

void AnalyticsService::StartSession(const std::string& /*apiKey*/, bool /*logging*/) { SayOnce(); }

void AnalyticsService::LogEvent(const std::string& eventName, const Parameters& parameters) {
    SayOnce();
    auto& events = Events();
    // Bounded: a long session must not grow this for ever.
    if (events.size() >= 256) events.erase(events.begin());
    // After 300 events the list holds numbers 45 to 300.
    events.emplace_back(eventName, parameters);
}

// Refers to the live list, so later logging or clearing changes what the caller sees.
const std::vector<std::pair<std::string, AnalyticsService::Parameters>>& AnalyticsService::LoggedEvents() { return Events(); }

void AnalyticsService::ClearLoggedEvents() { Events().clear(); }

}  // namespace zorbin
