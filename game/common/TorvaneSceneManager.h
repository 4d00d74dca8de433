#pragma once
#include <string>
#include <string_view>

namespace game {

// The one way every scene change is made: remembers the scene that was active before it.
class TorvaneSceneManager {
public:
    static std::string& PreviousScene;

    static void LoadSceneAsync(std::string_view sceneName);
};

}  // namespace game
