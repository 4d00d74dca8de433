#pragma once
#include <functional>

#include "engine/core/Behaviour.h"

namespace engine {
class UICenterOnChild;
}

namespace game {

// Page stepping for a centring scroll list: each child of this object is a page.
class UICenterOnChildPage : public engine::Behaviour {
public:
    std::function<void()> onFinished;
    engine::UICenterOnChild* centerOnChild = nullptr;
    int currentPageIndex = 0;

    UICenterOnChildPage() { wantsUpdate_ = false; }

    void Awake() override;
    int pageCount() const;
    void NextPage();
    void PreviousPage();
    // The page now centred (also after a drag by hand); 0 when none is.
    int getPageIndexCenterOnChild() const;

private:
    void CenterOnPage();
    void OnCenterFinished();
};

}  // namespace game
