#pragma once
// Runs a lifecycle call of a behaviour; an exception is logged with where it came from and the
// frame goes on.
#include <exception>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/TypeName.h"

namespace eng::detail {

template <class F>
void SafeCall(Behaviour* b, const char* what, F&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    Log::Error(fmt::format("{} of {} on '{}' failed: {}", what, TypeName(*b),
                           b->node() ? b->node()->name() : std::string("?"), e.what()));
  } catch (...) {
    Log::Error(fmt::format("{} of {} on '{}' failed with an unknown exception", what, TypeName(*b),
                           b->node() ? b->node()->name() : std::string("?")));
  }
}

}  // namespace eng::detail
