#pragma once

#include <string>

#include "engine/core/Event.h"

namespace zorbin {

// The publisher's cross-promotion client. This configuration has no campaigns, creatives or
// support replies: every question is answered as if there were none, and the callbacks are
// the entry points a native side would use.
class TarloNewsClient final {
public:
    static void StartSession(const std::string& /*platform*/) {}
    static void ShowCreative() {}
    static void ShowCreative(bool /*explicitRequest*/) {}
    static void ShowMoreGames() {}
    // Logs the attempt; nothing is shown.
    static bool ShowPushCampaign();
    static bool HasPendingCreative() { return false; }
    static bool HasPendingCreative(bool /*explicitRequest*/) { return false; }
    static bool HasPushCampaign() { return false; }
    static int AvailableCampaignCount() { return 0; }
    static std::string GetSupportIdentifier() { return {}; }
    static std::string GetSupportResponseContent(int /*id*/) { return {}; }
    static std::string GetNativeCreative() { return {}; }
    static int GetSupportResponseId() { return -1; }
    static void AcknowledgeSupportResponse(int /*id*/) {}
    static void HitNativeCreative(const std::string& /*creativeId*/) {}
    static void DismissedNativeCreative(const std::string& /*creativeId*/) {}
    static void ResetCreativeViews() {}

    static void InternalWillShowCallback(bool shouldMuteAudio);
    static void InternalDidDismissCallback(bool positiveActionTaken);

    // How many pushed campaigns were asked for in this run.
    static int PushCampaignRequests();

    // shouldMuteAudio
    static inline Event<bool> OnWillShowCreative;
    // positiveActionTaken
    static inline Event<bool> OnDidDismissCreative;

private:
    static inline bool _initialized = false;  // kept for the native side; nothing reads it
};

}  // namespace zorbin
