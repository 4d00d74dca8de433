#pragma once
#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class TweenPosition;
class Transform;
class UILabel;
class UIRoot;
class UISprite;
class UITweener;
}  // namespace engine

namespace game {

// One floating damage number: follows the hit point on the monster it hit and flies up and
// aside from it; it hides itself when its flight ends or the point goes behind the camera.
class UIAttackPointItem : public engine::Behaviour {
public:
    static constexpr std::array<int, 6> xDirArr{-150, 150, -100, 100, -60, 60};

    engine::TweenPosition* tweenPos = nullptr;
    engine::UISprite* m_sprShield = nullptr;
    engine::GameObject* m_goShieldPenetration = nullptr;
    engine::GameObject* m_goNormal = nullptr;
    engine::UILabel* uiLabel = nullptr;
    std::vector<engine::UITweener*> tweeners;
    std::vector<engine::UITweener*> m_atweenerNormal, m_atweenerShield, m_atweenerShieldPenetration;
    engine::Ref<engine::Transform> parent;
    glm::vec3 localPosition{0.0f};
    engine::UIRoot* mRoot = nullptr;
    glm::vec2 screenHalf{0.0f};
    int padding = 25;

    void Awake() override;
    void LateUpdate() override;

    void SetAttack(engine::Transform* target, glm::vec3 worldPosition, int damage, glm::vec4 color, bool toShield);
    void SetShieldPenetration(bool on);

private:
    void Place();
    std::string text_;
};

}  // namespace game
