#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "engine/core/Event.h"
#include "game/core/PersistentSingleton.h"

namespace zorbin {

// The link to a cloud key-value store for saved progress. No cloud store exists on this
// target: the outgoing operations do nothing, and only the native side's entry point works.
class ICloudSyncManager final : public PersistentSingleton<ICloudSyncManager> {
public:
    void SaveData(std::span<const std::uint8_t> data);
    void Synchronize();

    // Decodes the native side's strict Base64 text and raises the event with the bytes. A text
    // that does not decode is the native side's fault: a warning, no event; false.
    bool NewDataLoadedHandler(std::string_view base64DataString);

    Event<std::span<const std::uint8_t>> ICloudSyncManagerDidReceiveNewDataEvent;
};

}  // namespace zorbin
