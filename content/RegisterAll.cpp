#include "content/RegisterAll.h"

#include "content/scenes/MainScene.h"

namespace content {

void RegisterAll() {
    RegisterMainScene();  // battle scene "Main" and the templates of a run
}

}  // namespace content
