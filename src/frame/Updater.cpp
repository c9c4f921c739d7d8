#include "frame/Updater.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace morvik {

engine::PerEngine<Updater*> Updater::_instance{nullptr};

namespace {
template <typename T>
void RemoveFirst(std::vector<T>& list, const T& item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

template <typename T>
bool Contains(const std::vector<T>& list, const T& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

template <typename T>
void ApplyRemovals(std::vector<T>& active, std::vector<T>& removed) {
    for (auto& item : removed) RemoveFirst(active, item);
    removed.clear();
}
}  // namespace

void Updater::Awake() {
    if (_instance.Value() && _instance.Value() != this) {
        engine::GameObject::Destroy(Owner());
        return;
    }
    _instance = this;
    Owner()->DontDestroyOnLoad();
    _isRun = true;
    _oneSecondTimer = 1;
}

void Updater::OnDestroy() {
    if (_instance.Value() == this) _instance = nullptr;
}

void Updater::Add(ITick* tick) {
    if (!tick) return;
    _ticksCreated = true;
    auto pending = std::find(_removedTicks.begin(), _removedTicks.end(), tick);
    if (pending != _removedTicks.end()) _removedTicks.erase(pending);
    if (!Contains(_addedTicks, tick)) _addedTicks.push_back(tick);
}

void Updater::Add(ITickFixed* tick) {
    if (!tick) return;
    RemoveFirst(_removedFixedTicks, tick);
    // Joins the live list at once, unlike a plain tick, so one added during FixedUpdate is still
    // reached in that same pass.
    if (!Contains(_fixedTicks, tick)) _fixedTicks.push_back(tick);
}

void Updater::Add(ITickLater* tick) {
    if (!tick) return;
    RemoveFirst(_removedLaterTicks, tick);
    if (!Contains(_laterTicks, tick)) _laterTicks.push_back(tick);
}

// Only queued: a tick removed in the middle of a pass can still be called later in it, so its
// object must outlive that pass.
void Updater::Remove(ITick* tick) { _removedTicks.push_back(tick); }
void Updater::Remove(ITickFixed* tick) { _removedFixedTicks.push_back(tick); }
void Updater::Remove(ITickLater* tick) { _removedLaterTicks.push_back(tick); }

void Updater::AddDelayedCall(float delay, engine::Action<> action, bool isUnscaled) {
    // Without a delay the action runs inside this call, before it returns, and is never queued.
    if (delay <= 0) {
        if (action) action();
        return;
    }
    _delayedCalls.push_back({CallDelay(std::move(action), delay, isUnscaled), _nextCallId++});
}

void Updater::RemoveDelayedCall(const engine::Action<>& action) {
    auto it = std::find_if(_delayedCalls.begin(), _delayedCalls.end(),
                           [&action](const PendingCall& p) { return p.call.Action.SameAs(action); });
    if (it != _delayedCalls.end()) _delayedCalls.erase(it);
}

void Updater::Update() {
    if (!_isRun) return;
    if (_ticksCreated) {
        // Additions go in before removals, so a tick added and then removed between two updates is
        // never called.
        _ticks.insert(_ticks.end(), _addedTicks.begin(), _addedTicks.end());
        _addedTicks.clear();
        ApplyRemovals(_ticks, _removedTicks);
        // Index walk over the length at the start: the pass never sees changes made during it.
        size_t count = _ticks.size();
        for (size_t i = 0; i < count; ++i) _ticks[i]->Tick();
        _oneSecondTimer -= engine::Time::UnscaledDeltaTime();
        if (_oneSecondTimer <= 0) {
            // Set back to a full second, so a frame of 2.5 seconds brings one TickSecond, not two.
            _oneSecondTimer = 1;
            for (size_t i = 0; i < count; ++i) _ticks[i]->TickSecond();
        }
    }
    if (_delayedCalls.empty()) return;
    for (auto& pending : _delayedCalls) {
        // A delay of 0.5 with frames of 0.2 goes to 0.3, 0.1 and -0.1, and so falls due in the
        // third update.
        pending.call.Delay -= pending.call.IsUnscaled ? engine::Time::UnscaledDeltaTime()
                                                      : engine::Time::DeltaTime();
        if (pending.call.Delay <= 0) _removedCalls.push_back(pending);
    }
    // The due calls run after the whole countdown; each may add or remove delayed calls.
    for (size_t i = 0; i < _removedCalls.size(); ++i) {
        uint64_t id = _removedCalls[i].id;
        // Looked up by id because earlier actions may have shifted the list. The entry is erased
        // before its action runs, so the action can queue itself again.
        auto it = std::find_if(_delayedCalls.begin(), _delayedCalls.end(),
                               [id](const PendingCall& p) { return p.id == id; });
        if (it != _delayedCalls.end()) _delayedCalls.erase(it);
        engine::Action<> action = _removedCalls[i].call.Action;
        if (action) action();
    }
    _removedCalls.clear();
}

void Updater::LateUpdate() {
    if (!_isRun) return;
    ApplyRemovals(_laterTicks, _removedLaterTicks);
    // The size is read on every step, so ticks added during the pass are called in it too.
    for (size_t i = 0; i < _laterTicks.size(); ++i) _laterTicks[i]->TickLater();
}

void Updater::FixedUpdate() {
    if (!_isRun) return;
    ApplyRemovals(_fixedTicks, _removedFixedTicks);
    for (size_t i = 0; i < _fixedTicks.size(); ++i) _fixedTicks[i]->TickFixed();
}

// Passed on whether or not `_isRun` is set.
void Updater::OnApplicationFocus(bool hasFocus) { OnFocusApp.Invoke(hasFocus); }

}  // namespace morvik
