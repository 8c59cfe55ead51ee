// One frame of the engine core: a tree of 2,000 nodes with behaviours, 500 running tweens and 200
// tasks waiting on the next frame, a delay or a condition. No drawing (the UI bench covers that).
#include <benchmark/benchmark.h>

#include "engine/core/App.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/task/Tasks.h"
#include "engine/task/Wait.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace {

class Spinner : public eng::Behaviour {
 public:
  void Update() override { angle += 1.0f; }
  float angle = 0;
};

eng::Task<void> Waiter(int kind) {
  for (;;) {
    switch (kind % 3) {
      case 0: co_await eng::NextFrame(); break;
      case 1: co_await eng::Delay(0.25); break;
      default: {
        int frames = 0;
        co_await eng::WaitUntil([&frames] { return ++frames > 10; });
      }
    }
  }
}

void BuildTree(eng::Node* root, std::vector<eng::Node*>& nodes) {
  // 40 panels of 49 children: 2,000 nodes in all, every fourth with a behaviour.
  for (int p = 0; p < 40; ++p) {
    eng::Node* panel = eng::Node::Create("panel", root);
    nodes.push_back(panel);
    for (int c = 0; c < 49; ++c) {
      eng::Node* n = eng::Node::Create("item", panel);
      if (c % 4 == 0) n->AddComponent<Spinner>();
      nodes.push_back(n);
    }
  }
}

void BM_CoreFrame(benchmark::State& state) {
  eng::ManualClock clock;
  eng::AppConfig config;
  config.useSdl = false;
  config.clock = &clock;
  eng::App app(config);
  std::vector<eng::Node*> nodes;
  BuildTree(eng::SceneManager::ActiveScene().root(), nodes);
  for (int i = 0; i < 500; ++i) {
    eng::Node* n = nodes[static_cast<size_t>(i) * 4 % nodes.size()];
    eng::Tween::To([n] { return n->rect().anchoredPosition(); },
                   [n](eng::Vec2 v) { n->rect().setAnchoredPosition(v); }, eng::Vec2{100, 200}, 2.0f)
        .SetEase(eng::Ease::OutBack)
        .SetLoops(-1, eng::LoopType::Yoyo)
        .SetTarget(n);
  }
  for (int i = 0; i < 200; ++i) eng::Tasks::Start(Waiter(i), nodes[static_cast<size_t>(i) * 7 % nodes.size()]);
  app.StepFrames(2);
  for (auto _ : state) {
    clock.Advance(1.0 / 60.0);
    app.RunFrame();
  }
  state.counters["nodes"] = static_cast<double>(nodes.size());
  state.counters["tasks"] = eng::Tasks::Count();
}
BENCHMARK(BM_CoreFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
