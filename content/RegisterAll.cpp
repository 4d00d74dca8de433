#include "content/RegisterAll.h"

#include "content/LocalizationResources.h"
#include "content/templates/PopupTemplates.h"

namespace content {

void RegisterAll() {
    RegisterLocalization();
    RegisterPopupTemplates();
}

}  // namespace content
