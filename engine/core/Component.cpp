/*
 * Implements a component's shortcuts by forwarding to its owning GameObject. Only transform()
 * allows for a component without an owner; the other calls dereference gameObject_ and so need an
 * attached component.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace engine {

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }
const std::string& Component::tag() const { return gameObject_->tag; }
bool Component::CompareTag(std::string_view t) const { return gameObject_->tag == t; }

void Component::SendMessage(std::string_view message, const MessageArg& arg) const {
    gameObject_->SendMessage(message, arg);
}
void Component::BroadcastMessage(std::string_view message, const MessageArg& arg) const {
    gameObject_->BroadcastMessage(message, arg);
}

void Component::DestroyNow() { gameObject_->DestroyComponent(this); }

}  // namespace engine
