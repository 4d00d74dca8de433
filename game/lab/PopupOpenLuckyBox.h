#pragma once
#include <array>

#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
}

namespace game {

// The lucky-box shelf: one box object per box held (up to six); pressing one opens the
// opening dialog "UI/Popup OpenLuckyBoxSub" on the popup stack.
class PopupOpenLuckyBox : public engine::Behaviour {
public:
    std::array<engine::GameObject*, 6> items{};  // the shelf's box objects (template)

    void OnClickItem();
    void Close();
    void RefreshContents();

    void OnEnable() override { RefreshContents(); }
    const engine::MessageTable* Messages() const override;
};

}  // namespace game
