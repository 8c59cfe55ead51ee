/*
 * Moves the fourth child to the front in an endless task that lives from enable to disable; with
 * fewer than four children it only waits.
 */
#include "UIElements/LoadingBalls.h"

#include "engine/core/Node.h"
#include "engine/task/Tasks.h"

namespace {
eng::Task<void> Cycle(eng::Node* node) {
  while (true) {
    co_await eng::DelayRealtime(LoadingBalls::kStep);
    if (node->childCount() >= 4) node->child(3)->SetAsFirstSibling();
  }
}
}  // namespace

void LoadingBalls::OnEnable() {
  loop_.Cancel();
  loop_ = eng::Tasks::Start(Cycle(node()), this, "LoadingBalls");
}

void LoadingBalls::OnDisable() { loop_.Cancel(); }
