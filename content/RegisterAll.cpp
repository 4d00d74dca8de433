#include "content/RegisterAll.h"

#include "content/LocalizationResources.h"
#include "content/anim/RegisterAnimation.h"
#include "content/templates/PopupTemplates.h"

namespace content {

void RegisterAll() {
    RegisterAnimation();
    RegisterLocalization();
    RegisterPopupTemplates();
}

}  // namespace content
