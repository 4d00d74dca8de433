#include "content/RegisterAll.h"

namespace content {

void RegisterAll() {}

}  // namespace content
