#pragma once

#include <cstdint>

namespace zorbin {

class Component;
class GameObject;

// What an interface component is, recorded when it is constructed. The canvas pass walks
// every element each frame; asking this table instead of dynamic_cast keeps that walk cheap
// (a failed dynamic_cast compares type names).
enum UIRole : uint16_t {
    kUIRoleRect = 1 << 0,
    kUIRoleGraphic = 1 << 1,
    kUIRoleGroup = 1 << 2,
    kUIRoleMask = 1 << 3,
    kUIRoleFitter = 1 << 4,
    kUIRoleLayoutGroup = 1 << 5,
    kUIRoleSelectable = 1 << 6,
    kUIRoleText = 1 << 7,
    kUIRoleImage = 1 << 8,
    kUIRoleLayoutElement = 1 << 9,
    kUIRoleCanvas = 1 << 10,
};

class UIRoles final {
public:
    static void Add(const Component* c, uint16_t roles);
    static void Remove(const Component* c);
    static uint16_t Of(const Component* c);
    // The first component of `go` with the role, or null.
    static Component* Find(const GameObject& go, uint16_t role);
};

}  // namespace zorbin
