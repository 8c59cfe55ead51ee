// One frame of the task and tween steps with a busy screen's load: 500 running tweens (floats,
// vectors and colours with mixed eases, loops and targets, some inside sequences) and 200 waiting
// tasks (game and real delays, predicates, and tasks that resume every frame). Reports the time
// per frame and the heap allocations per frame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/task/Tasks.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

// Counting replacements of the global allocation functions (malloc-backed on both sides; GCC cannot
// see that through inlining and warns about a mismatch that is not there).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  ++g_allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using namespace eng;

struct Widget : Object {
  float alpha = 0;
  Vec3 pos;
  Color color;
};

eng::Task<void> Waits(int kind, const bool* never) {
  for (;;) {
    switch (kind % 4) {
      case 0: co_await Delay(1e6); break;
      case 1: co_await DelayRealtime(1e6); break;
      case 2: co_await WaitUntil([never] { return *never; }); break;
      default: co_await NextFrame(); break;  // resumes every frame
    }
  }
}

void BM_TasksAndTweensFrame(benchmark::State& state) {
  Time::Reset();
  Tasks::Clear();
  Tweens::Clear();
  std::vector<std::unique_ptr<Widget>> widgets;
  for (int i = 0; i < 100; ++i) widgets.push_back(std::make_unique<Widget>());
  std::vector<float> values(400);
  const Ease eases[] = {Ease::Linear, Ease::OutQuad, Ease::InOutSine, Ease::OutBack, Ease::InCubic};

  for (int i = 0; i < 300; ++i) {  // plain float tweens, endless
    float* v = &values[i];
    Tween::To([v] { return *v; }, [v](float x) { *v = x; }, 1.f + i, 0.5f + (i % 7) * 0.25f)
        .SetEase(eases[i % 5])
        .SetLoops(-1, i % 2 ? LoopType::Yoyo : LoopType::Restart)
        .SetUpdate(i % 3 == 0);
  }
  for (int i = 0; i < 100; ++i) {  // targeted vector and colour tweens
    Widget* w = widgets[i].get();
    if (i % 2)
      Tween::To([w] { return w->pos; }, [w](Vec3 p) { w->pos = p; }, Vec3{100, 50, 0}, 1.f)
          .SetLoops(-1, LoopType::Yoyo)
          .SetTarget(w);
    else
      Tween::To([w] { return w->color; }, [w](Color c) { w->color = c; }, Color::Black(), 1.f)
          .SetLoops(-1, LoopType::Yoyo)
          .SetTarget(w);
  }
  for (int i = 0; i < 50; ++i) {  // 50 sequences of two steps each: 100 more tweens
    float* a = &values[300 + i];
    float* b = &values[350 + i];
    Sequence::Create()
        .Append(Tween::To([a] { return *a; }, [a](float x) { *a = x; }, 1.f, 0.4f))
        .Join(Tween::To([b] { return *b; }, [b](float x) { *b = x; }, 1.f, 0.6f))
        .AppendInterval(0.2f)
        .SetLoops(-1)
        .SetTarget(widgets[i].get());
  }
  bool never = false;
  for (int i = 0; i < 200; ++i) Tasks::Start(Waits(i, &never), i % 2 ? widgets[i % 100].get() : nullptr);

  Time::Advance(1.0f / 60);  // let everything start
  Tasks::Step();
  Tweens::Step();

  long allocations = 0;
  for (auto _ : state) {
    const long before = g_allocations.load(std::memory_order_relaxed);
    Time::Advance(1.0f / 60);
    Tasks::Step();
    Tweens::Step();
    allocations += g_allocations.load(std::memory_order_relaxed) - before;
  }
  state.counters["tweens"] = Tweens::Count();
  state.counters["tasks"] = Tasks::Count();
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
  Tasks::Clear();
  Tweens::Clear();
}

BENCHMARK(BM_TasksAndTweensFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
