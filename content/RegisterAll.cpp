#include "content/RegisterAll.h"

#include "content/LocalizationResources.h"
#include "content/anim/RegisterAnimation.h"
#include "content/art/RenderResources.h"
#include "content/demo/DemoScene.h"
#include "content/templates/PopupTemplates.h"
#include "content/templates/SlowMotionTemplate.h"
#include "content/templates/WorldEffectTemplates.h"

namespace content {

void RegisterAll() {
    RegisterAnimation();
    RegisterLocalization();
    RegisterRenderResources();
    RegisterPopupTemplates();
    RegisterWorldEffectTemplates();
    RegisterSlowMotionTemplate();
    RegisterDemo();
}

}  // namespace content
