#pragma once
// Cairo draws the few baked letters through fontconfig, which keeps global caches. Releasing them
// once the drawing is done keeps leak checkers quiet in sanitised builds of the baker and tests.
namespace art {

// Only call when no cairo object is alive on any thread.
void ReleaseFontCaches();

}  // namespace art
