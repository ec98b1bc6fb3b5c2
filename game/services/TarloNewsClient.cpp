#include "game/services/TarloNewsClient.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace zorbin {

namespace {
int gPushRequests = 0;
uint64_t gGeneration = 0;

int& PushRequests() {
    if (gGeneration != Runtime::Generation()) {
        gGeneration = Runtime::Generation();
        gPushRequests = 0;
    }
    return gPushRequests;
}
}  // namespace

bool TarloNewsClient::ShowPushCampaign() {
    ++PushRequests();
    Log::Info("[TarloNews] tried to show a pushed campaign; none was shown");
    return false;
}

int TarloNewsClient::PushCampaignRequests() { return PushRequests(); }

void TarloNewsClient::InternalWillShowCallback(bool shouldMuteAudio) {
    if (OnWillShowCreative.HasSubscribers()) OnWillShowCreative.Invoke(shouldMuteAudio);
}

void TarloNewsClient::InternalDidDismissCallback(bool positiveActionTaken) {
    if (OnDidDismissCreative.HasSubscribers()) OnDidDismissCreative.Invoke(positiveActionTaken);
}

}  // namespace zorbin
