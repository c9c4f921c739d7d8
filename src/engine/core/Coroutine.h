// The coroutine library types the routines use, under one name whatever the standard library
// ships: <coroutine> where it exists, the older <experimental/coroutine> of libc++ before 14 (the
// WebAssembly toolchain's) otherwise. The compiler half is the same in both; only the header and
// the namespace of the library half moved when coroutines became part of the standard.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
// Clang 14 finds the coroutine traits only here and says so at every coroutine; that is the whole
// point of this branch, and later compilers come with a library that takes the first one.
#pragma clang diagnostic ignored "-Wdeprecated-experimental-coroutine"
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace engine::coro
#endif
