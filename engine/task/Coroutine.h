#pragma once
// The coroutine support types under one name, eng::coro, whichever header the standard library
// has: the standard one, or the earlier experimental one of older libc++ releases (the browser
// toolchain's), which the compiler accepts for C++20 coroutines too.
#if __has_include(<coroutine>)
#include <coroutine>
namespace eng::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace eng::coro
#else
#include <experimental/coroutine>
namespace eng::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace eng::coro
#endif
