#pragma once

#include <functional>

namespace zorbin {

// When the request to review the game may be shown again: never after the player rated or
// declined, otherwise once a day at most. Kept in the preference store.
class RateOnTheAppStoreManager final {
public:
    static constexpr float kShowRequestInterval = 86400.0f;
    static constexpr const char* kShouldNotShowReviewRequestAnymoreKey = "ShouldNotShowReviewRequestAnymore";
    static constexpr const char* kPreviousReviewRequestTimestampKey = "PreviousReviewRequestTimestamp";

    static bool ShouldNotShowReviewRequestAnymore();
    static void SetShouldNotShowReviewRequestAnymore(bool value);
    // Seconds since 1970 on the device's local clock, as a 32-bit float (so a multiple of 128 s today).
    static float PreviousReviewRequestTimestamp();
    static void SetPreviousReviewRequestTimestamp(float timestamp);

    static bool ShouldShowRateRequest();
    static void MarkRequestWasShown();
    static void SetShouldNotShowReviewRequestAnymore() { SetShouldNotShowReviewRequestAnymore(true); }

    // Tests replace the device clock (EssentialHelpers::CurrentTimeStamp); an empty function restores it.
    static void SetClockForTesting(std::function<double()> clock);
};

}  // namespace zorbin
