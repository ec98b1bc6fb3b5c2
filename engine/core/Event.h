#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace zorbin {

// Ordered multicast. Subscribers run in subscription order. A subscriber added during an
// invoke is first called by the next invoke; one removed during an invoke is not called
// later in it. Entries live on the heap so that a callback that subscribes (and grows the
// list) or unsubscribes itself never moves or frees the callable that is running.
template <typename... Args>
class Event final {
public:
    using Token = int;
    using Callback = std::function<void(Args...)>;

    Token Add(Callback callback) {
        Token token = _nextToken++;
        _entries.push_back(std::make_unique<Entry>(Entry{token, std::move(callback), false}));
        return token;
    }

    void Remove(Token token) {
        for (auto& e : _entries) {
            if (e->token == token) {
                e->removed = true;
                _dirty = true;
            }
        }
        Compact();
    }

    void Clear() {
        for (auto& e : _entries) e->removed = true;
        _dirty = true;
        Compact();
    }

    bool HasSubscribers() const {
        for (auto& e : _entries)
            if (!e->removed) return true;
        return false;
    }

    template <typename... CallArgs>
    void Invoke(CallArgs&&... args) {
        ++_invokeDepth;
        const std::size_t count = _entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            Entry* e = _entries[i].get();
            if (!e->removed) e->callback(args...);
        }
        --_invokeDepth;
        Compact();
    }

private:
    struct Entry {
        Token token;
        Callback callback;
        bool removed;
    };

    void Compact() {
        if (_invokeDepth > 0 || !_dirty) return;
        std::erase_if(_entries, [](const std::unique_ptr<Entry>& e) { return e->removed; });
        _dirty = false;
    }

    std::vector<std::unique_ptr<Entry>> _entries;
    Token _nextToken = 1;
    int _invokeDepth = 0;
    bool _dirty = false;
};

}  // namespace zorbin
