#pragma once

namespace zorbin {

class Runtime;

// Builds the engine's services into a new runtime, always in this order (and so destroyed
// in the reverse order when the runtime ends, after its scenes):
//   input state, input scripts, object pools, physics world, render system, interface
//   system, audio frame driver.
// The backends call it right after creating their runtime (HeadlessBackend does it itself);
// code that makes a bare Runtime calls it too. See docs/runtime.md, "Services".
void InstallEngineServices(Runtime& runtime);

}  // namespace zorbin
