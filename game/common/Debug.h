#pragma once
#include <glm/glm.hpp>

#include "engine/core/Application.h"

namespace engine {
class Object;
}

namespace game {

// The game's logging front: every call is accepted and discarded, so shipping builds pay
// nothing for the game's diagnostics. The engine reports its own problems on stderr.
struct Debug {
    template <class... A>
    static void Log(A&&...) {}
    template <class... A>
    static void LogWarning(A&&...) {}
    template <class... A>
    static void LogError(A&&...) {}
    template <class... A>
    static void LogException(A&&...) {}
    static void DrawLine(const glm::vec3&, const glm::vec3&, ...) {}
    static void DrawRay(const glm::vec3&, const glm::vec3&, ...) {}
    static void Break() {}
    static void DebugBreak() {}
    static void ClearDeveloperConsole() {}

    static bool developerConsoleVisible() { return engine::Application::developerConsoleVisible; }
    static void SetDeveloperConsoleVisible(bool v) { engine::Application::developerConsoleVisible = v; }
    static constexpr bool isDebugBuild = engine::Application::isDebugBuild;
};

}  // namespace game
