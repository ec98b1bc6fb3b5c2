/*
 * Decides whether a review request is due from two stored values, an opt-out flag and the time of
 * the last request. ShouldShowRateRequest only reads them; the caller has to report a shown
 * request through MarkRequestWasShown, which starts the next waiting interval.
 */
#include "game/data/RateOnTheAppStoreManager.h"

#include "engine/platform/PreferenceStore.h"
#include "game/core/EssentialHelpers.h"

namespace zorbin {

namespace {

// A function-local static is built on first use, so the clock does not depend on the start-up
// order of other files.
std::function<double()>& Clock() {
    static std::function<double()> clock;
    return clock;
}

float Now() { return static_cast<float>(Clock() ? Clock()() : EssentialHelpers::CurrentTimeStamp()); }

}  // namespace

bool RateOnTheAppStoreManager::ShouldNotShowReviewRequestAnymore() {
    return PreferenceStore::Shared().GetInt(kShouldNotShowReviewRequestAnymoreKey, 0) == 1;
}

void RateOnTheAppStoreManager::SetShouldNotShowReviewRequestAnymore(bool value) {
    PreferenceStore::Shared().SetInt(kShouldNotShowReviewRequestAnymoreKey, value ? 1 : 0);
}

float RateOnTheAppStoreManager::PreviousReviewRequestTimestamp() {
    return PreferenceStore::Shared().GetFloat(kPreviousReviewRequestTimestampKey, 0.0f);
}

void RateOnTheAppStoreManager::SetPreviousReviewRequestTimestamp(float timestamp) {
    PreferenceStore::Shared().SetFloat(kPreviousReviewRequestTimestampKey, timestamp);
}

bool RateOnTheAppStoreManager::ShouldShowRateRequest() {
    if (ShouldNotShowReviewRequestAnymore()) return false;
    // With nothing stored the previous time is 0, so the first request is due at once. A gap of
    // exactly the interval is still too short.
    return Now() - PreviousReviewRequestTimestamp() > kShowRequestInterval;
}

void RateOnTheAppStoreManager::MarkRequestWasShown() { SetPreviousReviewRequestTimestamp(Now()); }

void RateOnTheAppStoreManager::SetClockForTesting(std::function<double()> clock) { Clock() = std::move(clock); }

}  // namespace zorbin
