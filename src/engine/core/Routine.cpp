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

void Routine::FinalAwaiter::await_suspend(HandleType finished) noexcept {
    auto& promise = finished.promise();
    if (!promise.runner) return;
    if (promise.continuation) {
        promise.runner->leaf = promise.continuation;
        promise.runner->handOver = true;
    } else {
        promise.runner->done = true;
    }
}

void Routine::await_suspend(HandleType parent) noexcept {
    auto& child = _handle.promise();
    child.runner = parent.promise().runner;
    child.continuation = parent;
    child.runner->leaf = _handle;
    child.runner->handOver = true;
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
    wait = WaitKind::None;
    // The trampoline: each resume runs one coroutine to its next suspension; a hand-over names the
    // next one and returns here, so the stack never holds more than one routine frame's resume.
    do {
        handOver = false;
        leaf.resume();
    } while (handOver);
    running = false;
}

}  // namespace detail
}  // namespace engine
