#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zorbin {

class Scene;

// Maps scene names and build indices to the functions that build them. Build indices are
// the order of registration. A fallback resolver serves names that were not registered
// (level scenes built from their files).
class SceneRegistry final {
public:
    using Builder = std::function<void(Scene&)>;
    using Resolver = std::function<std::optional<Builder>(const std::string& name)>;

    // Re-registering a name replaces its builder and keeps its index.
    static int Register(const std::string& name, Builder builder);
    static std::optional<Builder> Find(const std::string& name);
    static int BuildIndexOf(const std::string& name);  // -1 when not in the build order
    static std::string NameAt(int buildIndex);         // empty when out of range
    static int Count();
    static void SetFallback(Resolver resolver);
    static void Clear();

private:
    struct Entry {
        std::string name;
        Builder builder;
    };
    static std::vector<Entry>& Entries();
    static Resolver& Fallback();
};

}  // namespace zorbin
