#pragma once

namespace content {

// Registers every scene, template and data resource with the running engine. Called once at
// start-up (and by tests that need the shipped content); explicit, so nothing depends on the
// order of static initialisation.
void RegisterAll();

}  // namespace content
