/*
 * Turns Base64 text from the native side into bytes and hands them to the event's subscribers;
 * saving and synchronizing are empty.
 */
#include "game/services/ICloudSyncManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Base64.h"

namespace zorbin {

void ICloudSyncManager::SaveData(std::span<const std::uint8_t>) {}

void ICloudSyncManager::Synchronize() {}

bool ICloudSyncManager::NewDataLoadedHandler(std::string_view base64DataString) {
    auto bytes = Base64::Decode(base64DataString);
    if (!bytes) {
        Log::Warning("ICloudSyncManager: the received data is not strict Base64 (" +
                     std::to_string(base64DataString.size()) + " characters); ignored");
        return false;
    }
    // The span points into the local buffer, so a subscriber must copy what it keeps.
    ICloudSyncManagerDidReceiveNewDataEvent.Invoke(std::span<const std::uint8_t>(*bytes));
    return true;
}

}  // namespace zorbin
