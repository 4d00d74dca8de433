#include "content/RegisterAll.h"

#include "content/anim/RegisterAnimation.h"

namespace content {

void RegisterAll() {
    RegisterAnimation();
}

}  // namespace content
