// Callbacks with an identity, and multicast callback lists (every member named On...).
// A callback made from a receiver and a member function equals any other made from the same
// pair, so it can be removed again the way it was added; a callback made from a lambda equals
// only its own copies. Raising a list calls a snapshot, so listeners may add, remove or raise
// re-entrantly without disturbing the raise in progress. Copying a list gives an empty list.
#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
inline uint64_t NextCallbackId() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace detail

template <typename Signature>
class Callback;

template <typename R, typename... Args>
class Callback<R(Args...)> {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}

    template <typename F>
        requires(std::is_invocable_r_v<R, F&, Args...> &&
                 !std::is_same_v<std::decay_t<F>, Callback>)
    Callback(F function) : _function(std::move(function)), _id(detail::NextCallbackId()) {}

    // A callback that calls `method` on `receiver`; equal to every other Bind of the same pair.
    template <typename T, typename M>
    static Callback Bind(T* receiver, M method) {
        Callback callback;
        callback._function = [receiver, method](Args... args) -> R {
            return (receiver->*method)(std::forward<Args>(args)...);
        };
        callback._receiver = receiver;
        static_assert(sizeof(M) <= sizeof(callback._method), "member pointer too large");
        std::memcpy(callback._method.data(), &method, sizeof(M));
        return callback;
    }

    explicit operator bool() const { return static_cast<bool>(_function); }

    R operator()(Args... args) const { return _function(std::forward<Args>(args)...); }

    // Same receiver and same operation, or copies of one lambda callback.
    bool SameAs(const Callback& other) const {
        if (!_function || !other._function) return false;
        if (_receiver || other._receiver)
            return _receiver == other._receiver && _method == other._method;
        return _id == other._id;
    }
    bool operator==(const Callback& other) const { return SameAs(other); }

    const void* Receiver() const { return _receiver; }

private:
    std::function<R(Args...)> _function;
    const void* _receiver = nullptr;
    std::array<unsigned char, 16> _method{};
    uint64_t _id = 0;
};

template <typename... Args>
using Action = Callback<void(Args...)>;

template <typename... Args>
class CallbackList {
public:
    using Item = Action<Args...>;

    CallbackList() = default;
    // A copied object starts without listeners: a listener is bound to its receiver, and the
    // copy of a component must not call back into the original's listeners.
    CallbackList(const CallbackList&) {}
    CallbackList& operator=(const CallbackList&) = delete;
    CallbackList(CallbackList&&) noexcept = default;
    CallbackList& operator=(CallbackList&&) noexcept = default;

    void Add(Item callback) {
        if (callback) _items.push_back(std::move(callback));
    }
    // Removes the most recently added equal callback, as multicast removal does.
    bool Remove(const Item& callback) {
        for (auto it = _items.rbegin(); it != _items.rend(); ++it) {
            if (it->SameAs(callback)) {
                _items.erase(std::next(it).base());
                return true;
            }
        }
        return false;
    }
    // Removes every callback whose receiver is `receiver`; for objects going away.
    void RemoveReceiver(const void* receiver) {
        std::erase_if(_items, [receiver](const Item& i) { return i.Receiver() == receiver; });
    }
    CallbackList& operator+=(Item callback) {
        Add(std::move(callback));
        return *this;
    }
    CallbackList& operator-=(const Item& callback) {
        Remove(callback);
        return *this;
    }

    void Invoke(Args... args) const {
        if (_items.empty()) return;
        if (_items.size() == 1) {
            Item single = _items.front();
            single(args...);
            return;
        }
        std::vector<Item> snapshot = _items;
        for (auto& item : snapshot) item(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

    size_t Count() const { return _items.size(); }
    bool Empty() const { return _items.empty(); }
    void Clear() { _items.clear(); }

private:
    std::vector<Item> _items;
};

}  // namespace engine
