#pragma once

#include <memory>
#include <string>
#include <vector>

namespace zorbin {

class GameObject;

// A loaded scene: owns its objects. Root order is the order objects were created or
// attached in, and is the order the frame visits them.
class Scene final {
public:
    Scene(std::string name, int buildIndex);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& Name() const { return _name; }
    int BuildIndex() const { return _buildIndex; }
    // False while a background load holds the scene built but not yet activated.
    bool IsActivated() const { return _activated; }
    bool IsPersistent() const { return _persistent; }
    // True while the scene's objects are being destroyed.
    bool IsUnloading() const { return _unloading; }
    const std::vector<GameObject*>& RootObjects() const { return _roots; }
    size_t ObjectCount() const { return _objects.size(); }

private:
    friend class Runtime;
    friend class GameObject;
    friend class Transform;
    friend void DontDestroyOnLoad(GameObject&);

    std::string _name;
    int _buildIndex;
    bool _activated = false;
    bool _persistent = false;
    bool _unloading = false;
    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<GameObject*> _roots;
};

}  // namespace zorbin
