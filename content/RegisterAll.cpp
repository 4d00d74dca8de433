#include "content/RegisterAll.h"

#include "content/LocalizationResources.h"

namespace content {

void RegisterAll() {
    RegisterLocalization();
}

}  // namespace content
