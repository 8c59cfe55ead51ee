#pragma once
// The app of a test: headless, without SDL's event loop, on the manual clock the test advances.
#include "engine/core/App.h"

inline eng::AppConfig HeadlessConfig(eng::ManualClock* clock) {
  eng::AppConfig c;
  c.useSdl = false;
  c.headless = true;
  c.clock = clock;
  return c;
}
