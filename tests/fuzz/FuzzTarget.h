// What every fuzz target of the game shares: a property check that stops the run where it fails,
// and a start that keeps the game's log off the console, so the fuzzer's own report stays readable.
// Each target is one source file, so the start below is defined once per program.
#pragma once

#include "engine/core/Log.h"

namespace fuzz {

// A failed property stops at once, as a crash the fuzzer records with its input.
inline void Check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  eng::Log::SetConsole(false);
  return 0;
}
