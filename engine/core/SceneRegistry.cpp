/*
 * Keeps one process-wide list of named scene builders, where an entry's position is its build
 * index. Lookups scan the list in order, and Find() turns to the fallback resolver only when no
 * entry matches.
 */
#include "engine/core/SceneRegistry.h"

namespace zorbin {

// A function-local static is built on first use, so registration also works from other files'
// static initialisers.
std::vector<SceneRegistry::Entry>& SceneRegistry::Entries() {
    static std::vector<Entry> entries;
    return entries;
}

SceneRegistry::Resolver& SceneRegistry::Fallback() {
    static Resolver resolver;
    return resolver;
}

int SceneRegistry::Register(const std::string& name, Builder builder) {
    auto& e = Entries();
    for (size_t i = 0; i < e.size(); ++i) {
        if (e[i].name == name) {
            // Overwriting in place keeps the positions of later entries, and so their build
            // indices.
            e[i].builder = std::move(builder);
            return static_cast<int>(i);
        }
    }
    e.push_back({name, std::move(builder)});
    return static_cast<int>(e.size() - 1);
}

std::optional<SceneRegistry::Builder> SceneRegistry::Find(const std::string& name) {
    for (auto& e : Entries())
        if (e.name == name) return e.builder;
    // An unset resolver tests false, so unknown names then give nullopt.
    if (Fallback()) return Fallback()(name);
    return std::nullopt;
}

int SceneRegistry::BuildIndexOf(const std::string& name) {
    auto& e = Entries();
    for (size_t i = 0; i < e.size(); ++i)
        if (e[i].name == name) return static_cast<int>(i);
    return -1;
}

std::string SceneRegistry::NameAt(int buildIndex) {
    auto& e = Entries();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(e.size())) return {};
    return e[static_cast<size_t>(buildIndex)].name;
}

int SceneRegistry::Count() { return static_cast<int>(Entries().size()); }

void SceneRegistry::SetFallback(Resolver resolver) { Fallback() = std::move(resolver); }

// Also drops the fallback; the next registration gets index 0 again.
void SceneRegistry::Clear() {
    Entries().clear();
    Fallback() = nullptr;
}

}  // namespace zorbin
