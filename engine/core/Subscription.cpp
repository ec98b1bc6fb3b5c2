/*
 * Keeps the two pointers between a Subscription and its event entry in step. Ending it from the
 * subscriber's side goes through Reset(), which asks the entry to leave its event; ending it from
 * the event's side goes through Detach(), which only cuts the link.
 */
#include "engine/core/Subscription.h"

#include <cassert>
#include <utility>

#include "engine/core/Log.h"

namespace zorbin {

Subscription::Subscription(Slot& slot) : _slot(&slot) { slot._subscription = this; }

Subscription::Subscription(Subscription&& other) noexcept : _slot(std::exchange(other._slot, nullptr)) {
    if (_slot) _slot->_subscription = this;
}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    // Without this check a self-move would reset the subscription and lose its callable.
    if (this == &other) return *this;
    Reset();
    _slot = std::exchange(other._slot, nullptr);
    if (_slot) _slot->_subscription = this;
    return *this;
}

void Subscription::Reset() {
    // Both pointers are cleared before Unsubscribe(), so a nested Reset() finds nothing to do and
    // the slot is not touched afterwards.
    Slot* slot = std::exchange(_slot, nullptr);
    if (!slot) return;
    slot->_subscription = nullptr;
    slot->Unsubscribe();
}

void Subscription::Detach(Slot& slot) {
    if (slot._subscription) slot._subscription->_slot = nullptr;
    slot._subscription = nullptr;
}

void Subscription::ReportOutlivedOwner(const std::string& ownerName) {
    Log::Error("An event callable outlived its owner component '" + ownerName +
               "': keep the Subscription in the component so that it ends with it");
    assert(false && "an event callable outlived its owner component");
}

}  // namespace zorbin
