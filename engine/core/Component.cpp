/*
 * Forwards a component's requests to its GameObject and the current Runtime, with coroutines
 * started under the component as owner. Messages stay local: handlers registered by name run when
 * ReceiveMessage gets that name.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"

namespace zorbin {

// Leaves the list of its type in constant time: the last peer takes over its slot, so deleting A
// from [A, B, C] gives [C, B] with C at slot 0. List order is therefore not kept.
Component::~Component() {
    if (!_typePeers) return;
    std::vector<Component*>& peers = *_typePeers;
    Component* last = peers.back();
    peers[_typeSlot] = last;
    last->_typeSlot = _typeSlot;
    peers.pop_back();
}

Transform& Component::GetTransform() const { return _gameObject->GetTransform(); }

const std::string& Component::Name() const { return _gameObject->Name(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // Called after the flag changes, so the runtime sees the new state.
    Runtime::Current().OnComponentEnabledChanged(*this);
}

RoutineHandle Component::StartCoroutine(Routine routine) { return StartCoroutine({}, std::move(routine)); }

RoutineHandle Component::StartCoroutine(std::string_view name, Routine routine) {
    // Like the host engines we follow: an inactive object cannot run routines.
    if (!_gameObject->ActiveInHierarchy() || _destroyQueued) return {};
    return Runtime::Current().Routines().Start(this, name, std::move(routine));
}

void Component::StopCoroutine(std::string_view name) { Runtime::Current().Routines().StopByName(this, name); }

void Component::StopCoroutine(RoutineHandle handle) {
    if (handle) Runtime::Current().Routines().Stop(handle.id);
}

void Component::StopAllCoroutines() { Runtime::Current().Routines().StopAll(this); }

bool Component::IsCoroutineRunning(std::string_view name) const {
    return Runtime::Current().Routines().IsRunning(this, name);
}

void Component::RegisterMessage(std::string name, MessageHandler handler) {
    _messages.emplace_back(std::move(name), std::move(handler));
}

// Each handler of that name runs, in order of registration. Handlers must not register messages
// here, as growing the list would break the loop.
bool Component::ReceiveMessage(std::string_view name, const std::string& argument) {
    bool handled = false;
    for (auto& [n, h] : _messages) {
        if (n == name) {
            h(argument);
            handled = true;
        }
    }
    return handled;
}

}  // namespace zorbin
