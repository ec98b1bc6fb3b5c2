#pragma once

#include <string>

namespace zorbin {

enum class LoadSceneMode { Single, Additive };

// A scene load in progress. With `allowSceneActivation` false the scene is built but held
// (progress 0.9) until it is set true; activation happens at the start of a frame.
class AsyncOperation final {
public:
    bool IsDone() const { return _done; }
    float Progress() const { return _progress; }
    bool AllowSceneActivation() const { return _allowActivation; }
    void SetAllowSceneActivation(bool allow) { _allowActivation = allow; }
    const std::string& SceneName() const { return _sceneName; }

private:
    friend class Runtime;
    std::string _sceneName;
    LoadSceneMode _mode = LoadSceneMode::Single;
    bool _unload = false;
    bool _allowActivation = true;
    bool _done = false;
    float _progress = 0.0f;
    class Scene* _scene = nullptr;
};

}  // namespace zorbin
