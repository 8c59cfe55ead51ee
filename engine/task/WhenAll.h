#pragma once
// Runs several tasks side by side and hands back all their results, in the order given, once the
// last has finished. Loads that each finish on a later frame then cost one wait, not one wait
// apiece. A task that fails leaves its slot at the default value (the failure is logged).
#include <cstddef>
#include <exception>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/task/Task.h"
#include "engine/task/Tasks.h"
#include "engine/task/Wait.h"

namespace eng {

namespace detail {
template <class T>
Task<void> StoreResult(Task<T> task, std::shared_ptr<std::vector<T>> results, size_t slot,
                       std::shared_ptr<size_t> remaining) {
  try {
    (*results)[slot] = co_await std::move(task);
  } catch (const std::exception& e) {
    Log::Error(fmt::format("A task run beside others failed: {}", e.what()));
  }
  --*remaining;
}
}  // namespace detail

template <class T>
Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
  auto results = std::make_shared<std::vector<T>>(tasks.size());
  auto remaining = std::make_shared<size_t>(tasks.size());
  for (size_t i = 0; i < tasks.size(); ++i)
    Tasks::Start(detail::StoreResult<T>(std::move(tasks[i]), results, i, remaining), nullptr, "WhenAll");
  while (*remaining > 0) co_await NextFrame();
  co_return std::move(*results);
}

}  // namespace eng
