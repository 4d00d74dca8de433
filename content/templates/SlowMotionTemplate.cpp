/*
 * Makes the slow-motion clips and registers the object that plays them. Each clip animates
 * SlowMotion.timeScale and ends with an event that calls EndSlowMotion.
 */
#include "content/templates/SlowMotionTemplate.h"

#include <memory>
#include <string>
#include <vector>

#include "content/kit/Templates.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "game/common/SlowMotion.h"

namespace content {

// Keys must not be empty and must be in time order, since the last one sets the length. Keys
// ending at 0.6 put the end event at 0.6.
std::shared_ptr<engine::AnimationClip> SlowMotionClip(std::string name, std::vector<engine::Keyframe> keys) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = std::move(name);
    clip->length = keys.back().time;
    // Moves the keys away, so the length has to be read before this.
    clip->curves.push_back({"", "SlowMotion.timeScale", engine::AnimationCurve(std::move(keys))});
    engine::AnimationEvent end;
    end.time = clip->length;
    end.functionName = "EndSlowMotion";
    clip->events.push_back(end);
    return clip;
}

void RegisterSlowMotionTemplate() {
    kit::TemplateOnLoad(
        "Battle/SlowMotion",
        [] {
            // Built once on load; the returned builder holds the list, so instances share the same
            // clips.
            auto clips = std::make_shared<std::vector<std::shared_ptr<engine::AnimationClip>>>();
            clips->push_back(SlowMotionClip("SlowMotion_Default", {{0.0f, 0.3f}, {0.25f, 0.3f}, {0.6f, 1.0f}}));
            clips->push_back(SlowMotionClip("SlowMotion_Explosion", {{0.0f, 0.25f}, {0.3f, 0.25f}, {0.8f, 1.0f}}));
            clips->push_back(SlowMotionClip("SlowMotion_Death", {{0.0f, 0.1f}, {0.2f, 0.1f}, {1.2f, 1.0f}}));
            return [clips](engine::GameObject& root) {
                auto* ani = root.AddComponent<engine::Animation>();
                ani->playAutomatically = false;
                // Adds the clips in list order, default first; keep that order.
                for (auto& c : *clips) ani->AddClip(c);
                auto* sm = root.AddComponent<game::SlowMotion>();
                sm->isPauseAvailable = true;
                sm->SetEnabled(false);  // takes over time only while a clip plays
            };
        },
        "_SlowMotion");
}

}  // namespace content
