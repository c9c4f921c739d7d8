/*
 * Passes control between nested routines and the runner that steps them. Awaiting a child makes it
 * the runner's leaf and enters it at once; when it finishes, leaf and control return to the
 * parent, or the runner is marked done at the top level. Suspend records a wait, and Resume
 * continues the leaf.
 */
#include "engine/core/Routine.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle) _handle.destroy();
        _handle = other._handle;
        other._handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) _handle.destroy();
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(HandleType finished) noexcept {
    auto& promise = finished.promise();
    if (promise.continuation) {
        promise.runner->leaf = promise.continuation;
        return promise.continuation;
    }
    if (promise.runner) promise.runner->done = true;
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(HandleType parent) noexcept {
    auto& child = _handle.promise();
    child.runner = parent.promise().runner;
    child.continuation = parent;
    child.runner->leaf = _handle;
    return _handle;
}

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrowing gives access to the exception's type. It ends here, so an awaiting parent
        // continues as if the child had returned.
        throw;
    } catch (const std::exception& e) {
        Log::ErrorFormat("Routine ended by an exception: {0}", e.what());
    } catch (...) {
        Log::Error("Routine ended by an unknown exception");
    }
}

namespace detail {

void RoutineRunner::Suspend(WaitKind kind, double seconds, std::function<bool()> condition) {
    wait = kind;
    remaining = seconds;
    until = std::move(condition);
    suspendedFrame = Time::FrameCount();
    suspendedFixedStep = Time::FixedStepCount();
}

void RoutineRunner::Resume() {
    if (done || cancelled || !leaf) return;
    running = true;
    // Cleared before resuming, because the coroutine may record its next wait while resume() runs.
    wait = WaitKind::None;
    leaf.resume();
    running = false;
}

}  // namespace detail
}  // namespace engine
