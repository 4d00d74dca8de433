#pragma once
#include <functional>
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class UIScrollView;

// On the object holding a scroll view's items: after every drag it springs the view so the
// child nearest the window's centre sits in the centre. CenterOn does it for a given child.
class UICenterOnChild : public Behaviour {
public:
    UICenterOnChild() { wantsUpdate_ = false; }

    float springStrength = 8;
    // Called as centring starts, with the child being centred; then when the motion ends.
    std::function<void(GameObject*)> onCenter;
    std::function<void()> onFinished;

    GameObject* centeredObject() const { return centered_.Get(); }
    UIScrollView* scrollView() const;

    void Recenter();
    void CenterOn(Transform* target);
    // Centres the next active child (+1) or the previous one (-1) from the centred one; stays
    // at the ends.
    void Step(int direction);

    void OnEnable() override;
    void OnDisable() override;

private:
    void CenterOn(Transform* target, bool animate);
    Ref<GameObject> centered_;
    Ref<UIScrollView> view_;
    int listenerId_ = 0;
};

}  // namespace engine
