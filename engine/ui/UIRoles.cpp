/*
 * Keeps one process-wide map from component address to role bits, which Find tests for each
 * component of an object in turn.
 */
#include "engine/ui/UIRoles.h"

#include <unordered_map>

#include "engine/core/GameObject.h"

namespace zorbin {

namespace {
// Never destroyed: components may outlive static destruction order.
std::unordered_map<const Component*, uint16_t>& Table() {
    static auto* table = new std::unordered_map<const Component*, uint16_t>();
    return *table;
}
}  // namespace

// A new entry starts at zero and later calls add bits: 2, then 128, leaves 130.
void UIRoles::Add(const Component* c, uint16_t roles) { Table()[c] |= roles; }

void UIRoles::Remove(const Component* c) { Table().erase(c); }

uint16_t UIRoles::Of(const Component* c) {
    const auto& t = Table();
    auto it = t.find(c);
    return it == t.end() ? 0 : it->second;
}

Component* UIRoles::Find(const GameObject& go, uint16_t role) {
    for (const auto& c : go.Components())
        if (Of(c.get()) & role) return c.get();
    return nullptr;
}

}  // namespace zorbin
