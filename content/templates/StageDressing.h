#pragma once

namespace content {

// Every ground material, lighting template and decoration template the stage table names.
void RegisterStageDressing();

}  // namespace content
