#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Message.h"
#include "engine/core/Signal.h"

namespace engine {

class GameObject;

struct Scene {
    std::string name;
    int buildIndex = -1;
    bool isLoaded = false;
    std::vector<GameObject*> roots;  // owned
};

enum class LoadSceneMode { Single };

struct AsyncOperation {
    bool isDone = false;
    float progress = 0.0f;
};

// Scenes are registered by name with a builder that creates their objects.
class SceneManager {
public:
    using Builder = std::function<void()>;
    static void Register(std::string name, Builder builder);
    static bool IsRegistered(std::string_view name);
    // Completes at the start of a later frame: objects not marked to survive loads are
    // destroyed, the builder runs, then sceneLoaded fires. Unknown names report an error.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    static void LoadScene(std::string_view name) { LoadSceneAsync(name); }
    static Scene& GetActiveScene();

    static Signal<Scene&, LoadSceneMode>& sceneLoaded();

    // BroadcastMessage from every root object of the world (the loaded scene and the objects
    // kept across loads): every active receiver of the message gets it. True when one did.
    static bool BroadcastMessage(std::string_view message, const MessageArg& arg = {});
};

// Keeps a root object (and its children) alive across scene loads.
void DontDestroyOnLoad(GameObject* go);

}  // namespace engine
