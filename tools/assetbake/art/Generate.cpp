// Runs every piece of art on worker threads and gathers the results in a fixed order.
#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>

#include "Art.h"
#include "BallArt.h"
#include "EffectArt.h"
#include "FontCache.h"
#include "IconArt.h"
#include "Palette.h"
#include "TubeArt.h"
#include "UiArt.h"
#include "WallpaperArt.h"

namespace art {

// Jobs may run in any order, but the returned list follows the order in which they are queued
// here.
std::vector<SpriteOut> GenerateSprites() {
  using Job = std::function<void(std::vector<SpriteOut>&)>;
  std::vector<Job> jobs;
  jobs.push_back(AddBallSprites);
  for (int k = 0; k < kSkinCount; ++k) {
    // k is captured by value, since the job runs after this loop has ended.
    jobs.push_back([k](std::vector<SpriteOut>& out) { AddTubeSprites(out, k); });
    jobs.push_back([k](std::vector<SpriteOut>& out) { out.push_back(MakeWallpaper(k)); });
  }
  jobs.push_back(AddSkinIcons);
  jobs.push_back(AddPropIcons);
  jobs.push_back(AddRewardIcons);
  jobs.push_back(AddGuessBalls);
  for (const Job& j : UiJobs()) jobs.push_back(j);
  jobs.push_back(AddEffectSprites);

  // Sized before the threads start. A job writes only to its own slot, so no lock is needed.
  std::vector<std::vector<SpriteOut>> results(jobs.size());
  std::atomic<size_t> next{0};
  auto worker = [&] {
    // The atomic increment hands each index to a single worker.
    for (size_t i = next++; i < jobs.size(); i = next++) jobs[i](results[i]);
  };
  // hardware_concurrency may return 0 when unknown; the clamp still gives one thread.
  const unsigned n = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  std::vector<std::thread> threads;
  for (unsigned t = 0; t < n; ++t) threads.emplace_back(worker);
  for (auto& t : threads) t.join();
  // Safe only after the joins, when the workers' cairo objects are gone.
  ReleaseFontCaches();

  std::vector<SpriteOut> all;
  for (auto& r : results)
    for (auto& s : r) all.push_back(std::move(s));
  return all;
}

}  // namespace art
