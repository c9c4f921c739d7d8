// Frame-stepped routines: C++20 coroutines owned by a component. A routine runs at once until its
// first wait, then one step per frame. Every wait names its clock:
//   co_await engine::NextFrame{};          the next frame's routine pass
//   co_await engine::WaitSeconds{s};       s seconds of game (scaled) time
//   co_await engine::WaitRealtime{s};      s seconds of real time, whatever the time scale
//   co_await engine::WaitFixedStep{};      after the next fixed step
//   co_await engine::WaitUntil{predicate}; the first routine pass at which predicate() holds
//   co_await OtherRoutine();               runs a nested routine to its end
// A routine ends with its return, when its object is deactivated or destroyed, or when stopped.
// Routine functions must be coroutines returning engine::Routine; start them with
// Component::StartRoutine.
//
// Hand-overs between nested routines go through the runner's trampoline: starting a nested routine
// or ending one only names the coroutine to run next, and RoutineRunner::Resume resumes it from
// its loop. No coroutine is resumed from inside another's await_suspend, so a chain of thousands
// of nested routines runs in constant stack, and no build relies on the compiler turning the
// hand-over into a tail call (WebAssembly without its tail-call feature has none).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Coroutine.h"

namespace engine {

class Component;

namespace detail {
struct RoutineRunner;
}

struct NextFrame {};
struct WaitSeconds {
    float seconds = 0;
};
struct WaitRealtime {
    float seconds = 0;
};
struct WaitFixedStep {};
// Not an aggregate on purpose: GCC 12 miscompiles a braced aggregate temporary with a
// non-trivial member in a co_await operand (it destroys a bitwise copy as well as the original),
// which frees a heap-held predicate twice. A constructor makes it an ordinary temporary.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> predicate) : condition(std::move(predicate)) {}
    std::function<bool()> condition;
};

class Routine {
public:
    struct promise_type;
    using HandleType = coro::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        void await_suspend(HandleType finished) noexcept;
        void await_resume() noexcept {}
    };

    template <typename Wait>
    struct WaitAwaiter;

    struct promise_type {
        coro::coroutine_handle<> continuation;
        detail::RoutineRunner* runner = nullptr;

        Routine get_return_object() { return Routine(HandleType::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        WaitAwaiter<NextFrame> await_transform(NextFrame wait);
        WaitAwaiter<WaitSeconds> await_transform(WaitSeconds wait);
        WaitAwaiter<WaitRealtime> await_transform(WaitRealtime wait);
        WaitAwaiter<WaitFixedStep> await_transform(WaitFixedStep wait);
        WaitAwaiter<WaitUntil> await_transform(WaitUntil wait);
        Routine&& await_transform(Routine&& child) { return std::move(child); }
        // Any other awaitable is a mistake: routines are stepped by frames, not by threads.
        template <typename T>
        void await_transform(T&&) = delete;
    };

    Routine() = default;
    explicit Routine(HandleType handle) : _handle(handle) {}
    Routine(Routine&& other) noexcept : _handle(other._handle) { other._handle = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return static_cast<bool>(_handle); }
    HandleType Coroutine() const { return _handle; }

    // Awaiting a nested routine: it starts at once and the caller resumes when it ends.
    bool await_ready() const noexcept { return !_handle || _handle.done(); }
    void await_suspend(HandleType parent) noexcept;
    void await_resume() const noexcept {}

private:
    HandleType _handle;
};

namespace detail {

enum class WaitKind { None, NextFrame, Scaled, Realtime, FixedStep, Until };

// The state of one running top-level routine: which coroutine to resume next and on what.
// handOver is set while a step passes control to another coroutine of the same routine (a nested
// routine starting, or one ending back into its caller): Resume then resumes the new leaf at once.
struct RoutineRunner {
    Routine root;
    coro::coroutine_handle<> leaf;
    WaitKind wait = WaitKind::None;
    double remaining = 0;
    std::function<bool()> until;
    uint64_t suspendedFrame = 0;
    uint64_t suspendedFixedStep = 0;
    uint64_t id = 0;
    bool done = false;
    bool running = false;
    bool cancelled = false;
    bool handOver = false;

    void Suspend(WaitKind kind, double seconds, std::function<bool()> condition);
    void Resume();
};

}  // namespace detail

template <typename Wait>
struct Routine::WaitAwaiter {
    Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(HandleType waiting) noexcept {
        auto* runner = waiting.promise().runner;
        runner->leaf = waiting;
        if constexpr (std::is_same_v<Wait, NextFrame>) {
            runner->Suspend(detail::WaitKind::NextFrame, 0, {});
        } else if constexpr (std::is_same_v<Wait, WaitSeconds>) {
            runner->Suspend(detail::WaitKind::Scaled, wait.seconds, {});
        } else if constexpr (std::is_same_v<Wait, WaitRealtime>) {
            runner->Suspend(detail::WaitKind::Realtime, wait.seconds, {});
        } else if constexpr (std::is_same_v<Wait, WaitFixedStep>) {
            runner->Suspend(detail::WaitKind::FixedStep, 0, {});
        } else {
            runner->Suspend(detail::WaitKind::Until, 0, std::move(wait.condition));
        }
    }
    void await_resume() const noexcept {}
};

inline Routine::WaitAwaiter<NextFrame> Routine::promise_type::await_transform(NextFrame w) {
    return {w};
}
inline Routine::WaitAwaiter<WaitSeconds> Routine::promise_type::await_transform(WaitSeconds w) {
    return {w};
}
inline Routine::WaitAwaiter<WaitRealtime> Routine::promise_type::await_transform(WaitRealtime w) {
    return {w};
}
inline Routine::WaitAwaiter<WaitFixedStep> Routine::promise_type::await_transform(
    WaitFixedStep w) {
    return {w};
}
inline Routine::WaitAwaiter<WaitUntil> Routine::promise_type::await_transform(WaitUntil w) {
    return {std::move(w)};
}

// Identifies a started routine for StopRoutine; empty when the routine ended at once.
struct RoutineId {
    uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
};

}  // namespace engine
