#pragma once

namespace zorbin {

class EssentialHelpers final {
public:
    // Seconds (with fraction) from 1970-01-01 00:00:00 to the device's current local date
    // and time, the time-zone offset left in.
    static double CurrentTimeStamp();
};

}  // namespace zorbin
