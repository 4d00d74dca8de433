#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UITouchDispatcher.h"
#include "engine/ui/UIWidget.h"
#include "tests/support/EngineTest.h"

namespace testing_support {

// A 1280×720 screen with a root of active height 720, so one UI unit is one pixel and the
// screen centre (640, 360) is UI (0, 0).
class UITest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::UITouchDispatcher::Reset();
        engine::UIRoot::SetScreenSize(1280, 720);
        rootObject = engine::GameObject::Create("UI Root");
        root = rootObject->AddComponent<engine::UIRoot>();
        root->activeHeight = 720;
    }
    void TearDown() override {
        engine::UITouchDispatcher::Reset();
        EngineTest::TearDown();
    }

    engine::UIPanel* MakePanel(const std::string& name, int depth, engine::Transform* parent = nullptr) {
        auto* go = engine::GameObject::Create(name, parent ? parent : rootObject->transform());
        auto* p = go->AddComponent<engine::UIPanel>();
        p->depth = depth;
        return p;
    }

    // A touchable widget centred at a UI point.
    template <class W = engine::UIWidget>
    W* MakeWidget(const std::string& name, engine::Transform* parent, glm::vec2 at, int w = 100, int h = 100,
                  int depth = 0) {
        auto* go = engine::GameObject::Create(name, parent);
        go->transform()->localPosition = {at.x, at.y, 0};
        auto* widget = go->template AddComponent<W>();
        widget->width = w;
        widget->height = h;
        widget->depth = depth;
        widget->raycastTarget = true;
        return widget;
    }

    // UI point -> screen pixels for this set-up.
    static glm::vec2 Px(glm::vec2 ui) { return ui + glm::vec2(640, 360); }

    engine::GameObject* rootObject = nullptr;
    engine::UIRoot* root = nullptr;
};

}  // namespace testing_support
