/*
 * Counts requests for a pushed campaign in per-runtime state, answers each one with false, and
 * passes the two native callbacks on to the public creative events.
 */
#include "game/services/TarloNewsClient.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace zorbin {

namespace {
// Counted per runtime, so every test starts from none.
struct NewsClientState {
    int pushRequests = 0;
};

// The state is created on first use, so reading the count before any request gives 0.
int& PushRequests() { return Runtime::Current().GetOrEmplace<NewsClientState>().pushRequests; }
}  // namespace

bool TarloNewsClient::ShowPushCampaign() {
    ++PushRequests();
    Log::Info("[TarloNews] tried to show a pushed campaign; none was shown");
    return false;
}

int TarloNewsClient::PushCampaignRequests() { return PushRequests(); }

// With no subscriber the callback does nothing, so it may arrive before anyone listens.
void TarloNewsClient::InternalWillShowCallback(bool shouldMuteAudio) {
    if (OnWillShowCreative.HasSubscribers()) OnWillShowCreative.Invoke(shouldMuteAudio);
}

void TarloNewsClient::InternalDidDismissCallback(bool positiveActionTaken) {
    if (OnDidDismissCreative.HasSubscribers()) OnDidDismissCreative.Invoke(positiveActionTaken);
}

}  // namespace zorbin
