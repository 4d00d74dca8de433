#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Texture;

// Global shader inputs by name ("_CubeMap" for reflections, "_MatCap" for a lit-sphere look).
// The renderer uses "_MatCap" as a view-space lighting texture on lit materials when one is set;
// other names are kept for content that reads them back.
class Shader {
public:
    static void SetGlobalTexture(std::string_view name, std::shared_ptr<Texture> texture);
    static std::shared_ptr<Texture> GetGlobalTexture(std::string_view name);
    static void SetGlobalFloat(std::string_view name, float value);
    static float GetGlobalFloat(std::string_view name, float fallback = 0.0f);
    static void ClearGlobals();
};

}  // namespace engine
