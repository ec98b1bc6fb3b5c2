/*
 * Reads the system clock once, so the fractional seconds and the zone offset added to them belong
 * to the same instant.
 */
#include "game/core/EssentialHelpers.h"

#include <chrono>
#include <ctime>

namespace zorbin {

double EssentialHelpers::CurrentTimeStamp() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    const double utc = duration<double>(now.time_since_epoch()).count();
    // In a zone two hours ahead of UTC this adds 7200.
    return utc + static_cast<double>(local.tm_gmtoff);
}

}  // namespace zorbin
