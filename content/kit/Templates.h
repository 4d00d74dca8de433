#pragma once
#include <functional>
#include <string>

#include "engine/core/Prefab.h"

namespace content::kit {

// Registers a scene-object template at `path`. Its objects are named `name`, by default the
// path's last segment ("UI/Popup MessageBoxSimple" -> "Popup MessageBoxSimple").
void Template(std::string path, engine::Prefab::Builder build, std::string name = {});

// A template whose builder needs work done once, when it is first loaded, not at start-up
// (sounds, animation clips shared by every instance): `prepare` makes the builder.
void TemplateOnLoad(std::string path, std::function<engine::Prefab::Builder()> prepare, std::string name = {});

// Preview scenes of a popup template on its own over an empty screen, for looking at it: `scene`
// in the current language and `scene` followed by each language's name in that language.
void PopupPreviewScenes(const std::string& scene, const std::string& path);

}  // namespace content::kit
