#pragma once

#include <memory>

namespace zorbin {

namespace detail {
// Shared between an object and every handle to it; flipped when the object is freed.
struct Lifetime {
    bool alive = true;
};
}  // namespace detail

// Base of everything that lives in a scene (game objects and components). Owners free
// objects only at well-defined points (end of frame, scene unload); handles tell whether
// that has happened yet.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<detail::Lifetime>& LifetimeToken() const { return _life; }

protected:
    Object() : _life(std::make_shared<detail::Lifetime>()) {}
    virtual ~Object() { _life->alive = false; }

private:
    std::shared_ptr<detail::Lifetime> _life;
};

// Weak reference to a game object or component. `Get()` is null once the target is freed,
// so "has it been destroyed?" is a real question with a real answer.
template <typename T>
class Handle final {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : _ptr(target), _life(target ? target->LifetimeToken() : nullptr) {}
    template <typename U>
    Handle(const Handle<U>& other) : _ptr(other.Get()), _life(other.Get() ? other.Get()->LifetimeToken() : nullptr) {}

    bool IsAlive() const { return _ptr && _life && _life->alive; }
    T* Get() const { return IsAlive() ? _ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return IsAlive(); }
    void Reset() {
        _ptr = nullptr;
        _life.reset();
    }

    friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Handle& a, const T* b) { return a.Get() == b; }

private:
    T* _ptr = nullptr;
    std::shared_ptr<detail::Lifetime> _life;
};

}  // namespace zorbin
