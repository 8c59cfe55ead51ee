#pragma once
// What a test leaves behind in the process. ResetGameWorld puts every process-wide piece of state
// (the engine's queues and switches, the game's services, hooks, caches and the installed SDKs and
// device bridge) back to what a fresh process holds; the headless fixtures run it as they are torn
// down, so every test restores what it changed whatever it changed. The guard, installed by the
// tests' main, compares that state before and after each test and fails the test that left
// something changed, so any order of tests in one process behaves as each test alone.
void ResetGameWorld();
void InstallProcessStateGuard();

// The first member of a headless fixture: destroyed last, after the fixture's app has quit and
// torn down its scenes, it puts the process back.
struct GameWorldRestorer {
  GameWorldRestorer() = default;
  GameWorldRestorer(const GameWorldRestorer&) = delete;
  GameWorldRestorer& operator=(const GameWorldRestorer&) = delete;
  ~GameWorldRestorer() { ResetGameWorld(); }
};
