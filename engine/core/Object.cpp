/*
 * Manages the life cell that handles read and queues destruction with the current engine; a null
 * object is ignored, and without an engine the request is logged and dropped.
 */
#include "engine/core/Object.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

Object::~Object() { MarkDead(); }

const std::shared_ptr<LifeCell>& Object::Life() {
    if (!life_) life_ = std::make_shared<LifeCell>();
    return life_;
}

void Object::Destroy(Object* obj, float delay) {
    if (!obj) return;
    Engine* e = Engine::Current();
    if (!e) {
        log::Error("Destroy of \"{}\" without a running engine", obj->name);
        return;
    }
    e->QueueDestroy(obj, delay);
}

}  // namespace engine
