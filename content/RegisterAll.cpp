#include "content/RegisterAll.h"

#include "content/art/RenderResources.h"
#include "content/demo/DemoScene.h"

namespace content {

void RegisterAll() {
    RegisterRenderResources();
    RegisterDemo();
}

}  // namespace content
