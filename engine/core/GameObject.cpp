/*
 * Builds, switches, messages and tears down a tree of objects. An object owns its components and
 * deletes its children, which hang off its transform; only a root stores its scene, and scene()
 * walks up to find it. Changes of activity go through RefreshTree, which refreshes behaviours at
 * once or, during a build, leaves them to EndBuild. DestroyNow first deactivates the subtree, then
 * notifies it, then unlinks and frees it. Callbacks can alter the lists being walked, hence the
 * index loops and ForEachChild.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// Visits each child once even when a callback moves children out of the list (a child
// detaching itself on enable or destroy): goes on after the visited child wherever it now
// is, or at the same index when it left.
template <class F>
void ForEachChild(std::vector<Transform*>& children, F&& f) {
    for (size_t i = 0; i < children.size(); ++i) {
        Transform* c = children[i];
        f(c);
        if (i < children.size() && children[i] == c) continue;
        auto it = std::find(children.begin(), children.end(), c);
        // When B at index 1 of A, B, C leaves, i becomes 0 and ++i brings it to 1, where C now is.
        // At index 0, i - 1 wraps round and ++i returns it to 0.
        i = it == children.end() ? i - 1 : size_t(it - children.begin());
    }
}
}  // namespace

GameObject::GameObject(std::string n) {
    name = std::move(n);
    transform_.gameObject_ = this;
    transform_.name = name;
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    Engine* e = Engine::Current();
    if (!e) {
        log::Error("GameObject \"{}\" created without a running engine", name);
        return nullptr;
    }
    // The caller gets a pointer it does not own: DestroyNow or the destructor of an ancestor frees
    // the object. A child leaves scene_ null; roots alone have it set.
    auto* go = new GameObject(std::move(name));
    if (parent) {
        go->transform_.parent_ = parent;
        parent->children_.push_back(&go->transform_);
    } else {
        go->scene_ = &e->activeScene();
        go->scene_->roots.push_back(go);
    }
    return go;
}

GameObject::~GameObject() {
    // Children were notified by DestroyNow; here only their memory goes.
    for (Transform* c : transform_.children_) {
        c->parent_ = nullptr;
        delete c->gameObject_;
    }
    transform_.children_.clear();
    transform_.MarkDead();
    for (auto& c : components_) c->MarkDead();
}

bool GameObject::activeInHierarchy() const {
    // dying_ counts as inactive for the whole subtree, which is how DestroyNow gets RefreshTree to
    // switch off everything below.
    for (const Transform* t = &transform_; t; t = t->parent_)
        if (!t->gameObject_->activeSelf_ || t->gameObject_->dying_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshTree();
}

Scene* GameObject::scene() const {
    const Transform* t = &transform_;
    while (t->parent_) t = t->parent_;
    return t->gameObject_->scene_;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    c->gameObject_ = this;
    c->name = name;
    Component* raw = c.get();
    // Listed before OnAttach and Refresh run, so the component is already part of its object when
    // their callbacks look.
    components_.push_back(std::move(c));
    // A component's message table is a static built on first use: build it now, so the first
    // message in play does not allocate it.
    raw->Messages();
    raw->OnAttach();
    if (raw->IsBehaviour()) static_cast<Behaviour*>(raw)->Refresh();
}

void GameObject::RefreshTree() {
    Engine* e = Engine::Current();
    if (e && e->building()) {
        e->NoteBuilt(this);
        // NoteBuilt runs no callbacks, so a plain loop will do; a parent is noted before its
        // children, and EndBuild keeps that order.
        for (Transform* c : transform_.children_) c->gameObject_->RefreshTree();
        return;
    }
    // Index loops: callbacks may add components or children.
    for (size_t i = 0; i < components_.size(); ++i)
        if (components_[i]->IsBehaviour()) static_cast<Behaviour*>(components_[i].get())->Refresh();
    ForEachChild(transform_.children_, [](Transform* c) { c->gameObject_->RefreshTree(); });
}

void GameObject::Reparent(GameObject* newParent) {
    bool wasActive = activeInHierarchy();
    if (transform_.parent_) {
        auto& c = transform_.parent_->children_;
        c.erase(std::find(c.begin(), c.end(), &transform_));
    } else if (scene_) {
        auto& r = scene_->roots;
        r.erase(std::find(r.begin(), r.end(), this));
    }
    // Read while parent_ is still set, as a former child knows its scene only through its old
    // root. A child detached from a persistent object therefore becomes a persistent root.
    Scene* oldScene = scene();
    scene_ = nullptr;
    transform_.parent_ = newParent ? &newParent->transform_ : nullptr;
    if (newParent) {
        newParent->transform_.children_.push_back(&transform_);
    } else {
        scene_ = oldScene ? oldScene : &Engine::Current()->activeScene();
        scene_->roots.push_back(this);
    }
    if (wasActive != activeInHierarchy()) RefreshTree();
}

void GameObject::NotifyDestroy() {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->IsBehaviour()) {
            auto* b = static_cast<Behaviour*>(c);
            // A behaviour that never awoke gets no OnDestroy. ForgetBehaviour comes after it, so
            // timers and routines that OnDestroy starts are dropped too.
            if (b->awoken_) b->OnDestroy();
            if (Engine* e = Engine::Current()) e->ForgetBehaviour(b);
        }
        c->OnDetach();
    }
    ForEachChild(transform_.children_, [](Transform* c) { c->gameObject_->NotifyDestroy(); });
    MarkDead();
}

void GameObject::DestroyNow() {
    dying_ = true;
    RefreshTree();    // OnDisable for everything that was running
    NotifyDestroy();  // OnDestroy, then every handle below reads empty
    if (transform_.parent_) {
        auto& c = transform_.parent_->children_;
        c.erase(std::find(c.begin(), c.end(), &transform_));
        transform_.parent_ = nullptr;
    } else if (scene_) {
        auto& r = scene_->roots;
        if (auto it = std::find(r.begin(), r.end(), this); it != r.end()) r.erase(it);
    }
    delete this;
}

void GameObject::DestroyComponent(Component* c) {
    auto it = std::find_if(components_.begin(), components_.end(), [&](auto& p) { return p.get() == c; });
    if (it == components_.end()) return;
    if (c->IsBehaviour()) {
        auto* b = static_cast<Behaviour*>(c);
        // Switched off before OnDestroy, the same order DestroyNow keeps for a whole object.
        b->enabled_ = false;
        b->Refresh();
        if (b->awoken_) b->OnDestroy();
        if (Engine* e = Engine::Current()) e->ForgetBehaviour(b);
    }
    c->OnDetach();
    c->MarkDead();
    // Find again: callbacks may have changed the list.
    it = std::find_if(components_.begin(), components_.end(), [&](auto& p) { return p.get() == c; });
    if (it != components_.end()) components_.erase(it);
}

bool GameObject::SendMessage(std::string_view message, const MessageArg& arg) {
    if (!activeInHierarchy()) return false;
    bool received = false;
    // Disabled behaviours are not filtered out here; only the object's activity counts. A receiver
    // that rejects the argument is logged and does not count as received.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        const MessageTable* t = c->Messages();
        if (!t) continue;
        if (const MessageTable::Entry* e = t->Find(message)) {
            if (e->call(*c, arg))
                received = true;
            else
                log::Error("message \"{}\" to \"{}\": the argument does not fit the receiver", message, name);
        }
    }
    return received;
}

bool GameObject::BroadcastMessage(std::string_view message, const MessageArg& arg) {
    if (!activeInHierarchy()) return false;
    bool received = SendMessage(message, arg);
    // Each child checks its own activity, so an inactive branch is skipped as a whole.
    ForEachChild(transform_.children_,
                 [&](Transform* c) { received |= c->gameObject_->BroadcastMessage(message, arg); });
    return received;
}

bool GameObject::SendRequiredMessage(std::string_view message, const MessageArg& arg) {
    const bool received = SendMessage(message, arg);
#ifndef NDEBUG
    if (!received)
        log::Error("message \"{}\" to \"{}\" reached no receiver{}", message, name,
                   activeInHierarchy() ? "" : " (the object is inactive)");
#endif
    return received;
}

bool GameObject::SendMessageUpwards(std::string_view message, const MessageArg& arg) {
    bool received = false;
    // The message does not stop at the first receiver: |= still calls SendMessage on each
    // ancestor. An inactive object is skipped, but its active ancestors are still asked.
    for (Transform* t = &transform_; t; t = t->parent_) received |= t->gameObject_->SendMessage(message, arg);
    return received;
}

namespace {
// Depth first: a deep match under an earlier child wins over a shallow one under a later child.
GameObject* FindByName(GameObject* g, std::string_view name) {
    if (!g->activeInHierarchy()) return nullptr;
    if (g->name == name) return g;
    for (Transform* c : g->transform()->children())
        if (GameObject* f = FindByName(c->gameObject(), name)) return f;
    return nullptr;
}
// Cannot stop early, so FindWithTag ignores matches after the first. f must not change the
// hierarchy, since the child lists are walked directly.
template <class F>
void Walk(GameObject* g, F& f) {
    if (!g->activeInHierarchy()) return;
    f(g);
    for (Transform* c : g->transform()->children()) Walk(c->gameObject(), f);
}
}  // namespace

GameObject* GameObject::Find(std::string_view nameOrPath) {
    Engine* e = Engine::Current();
    if (!e || nameOrPath.empty()) return nullptr;
    GameObject* found = nullptr;
    size_t slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        std::string_view first = nameOrPath.substr(0, slash);
        std::string_view rest = nameOrPath.substr(slash + 1);
        e->ForEachRoot([&](GameObject* g) {
            // For "A/B/C", a root named A is asked for "B/C". If it has no such active object, the
            // next root named A is tried. ForEachRoot goes through the persistent roots first.
            if (found || g->name != first || !g->activeInHierarchy()) return;
            Transform* t = g->transform()->Find(rest);
            if (t && t->gameObject()->activeInHierarchy()) found = t->gameObject();
        });
        return found;
    }
    e->ForEachRoot([&](GameObject* g) {
        if (!found) found = FindByName(g, nameOrPath);
    });
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    Engine* e = Engine::Current();
    if (!e) return nullptr;
    GameObject* found = nullptr;
    auto f = [&](GameObject* g) {
        if (!found && g->tag == tag) found = g;
    };
    e->ForEachRoot([&](GameObject* g) { Walk(g, f); });
    return found;
}

// Appends in the order of the walk and does not clear out, so a caller can gather several tags
// into one vector.
void GameObject::FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) {
    Engine* e = Engine::Current();
    if (!e) return;
    auto f = [&](GameObject* g) {
        if (g->tag == tag) out.push_back(g);
    };
    e->ForEachRoot([&](GameObject* g) { Walk(g, f); });
}

}  // namespace engine
