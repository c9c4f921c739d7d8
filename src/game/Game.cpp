/*
 * Passes lifecycle calls on to the registered modules and turns hint names into hint objects,
 * reporting the outcome through the callback lists. Pause, Resume and EndGame walk the modules
 * first and invoke their callbacks afterwards, so a listener finds the modules already switched.
 * The calls that take a hint name go through GetHint, so the play state and the hint list decide
 * what can be checked, run, selected or reported.
 */
#include "game/Game.h"

#include "engine/core/Log.h"
#include "game/Hint.h"

namespace morvik {

Game::~Game() = default;

void Game::RegistrGameModule(std::shared_ptr<IGameModule> module) {
    if (module) _gameModules.push_back(std::move(module));
}

void Game::ForEachModule(void (IGameModule::*operation)()) {
    // By index, holding each module, so a module that registers another one while it is called
    // neither invalidates the walk nor goes away under it.
    for (size_t i = 0; i < _gameModules.size(); ++i) {
        std::shared_ptr<IGameModule> module = _gameModules[i];
        ((*module).*operation)();
    }
}

void Game::RebornGame() {
    GameState = GameStateType::Play;
}

void Game::EndGame(GameStateType state, GameEndReasonType reason) {
    // Set before the walk, so a module's Stop and the listeners already read the final state.
    GameState = state;
    ForEachModule(&IGameModule::Stop);
    OnEndGame.Invoke(state, reason);
}

void Game::LockedTouch(bool locked) {
    _isLocked = locked;
    OnLockedTouch.Invoke(locked);
}

engine::Routine Game::Delay(float duration) {
    co_await engine::WaitRealtime{static_cast<float>(DurationToMilliseconds(duration)) / 1000.0f};
}

int32_t Game::DurationToMilliseconds(float seconds) {
    // Widened to double before multiplying: 0.29f lies just below 0.29, so the product stays under
    // 290 and gives 289, where a float product would round up to 290.
    return TruncateToInt32(static_cast<double>(seconds) * 1000.0);
}

Hint* Game::GetHint(std::string_view logicClass) {
    if (logicClass.empty()) return nullptr;
    if (!_hints) {
        engine::Log::Error("Error use hint. Hints is null");
        return nullptr;
    }
    for (const auto& hint : *_hints) {
        // The state test is part of the match, so in a lost game even a known name ends at the
        // error line below.
        if (hint->LogicClass() == logicClass && GameState != GameStateType::Lose) return hint.get();
    }
    engine::Log::Error(std::string("Error use hint. Not find hint class = ") +
                       std::string(logicClass));
    return nullptr;
}

bool Game::CanUseHint(std::string_view logicClass) {
    Hint* hint = GetHint(logicClass);
    if (!hint || _isLocked) return false;
    return hint->CanUse(*this);
}

bool Game::UseHint(std::string_view logicClass) {
    Hint* hint = GetHint(logicClass);
    return hint && hint->Run(*this);
}

void Game::SetCurrentHint(std::string_view logicClass) {
    // An empty or unknown name clears the selection, and the listeners then receive nullptr.
    _currentHint = GetHint(logicClass);
    OnSelectHint.Invoke(_currentHint);
}

void Game::UseHintComplete(std::string_view hintClassName) {
    if (Hint* hint = GetHint(hintClassName)) OnUseHint.Invoke(hint);
}

void Game::UseHintComplete(Hint* hint) {
    OnUseHint.Invoke(hint);
}

void Game::Pause() {
    ForEachModule(&IGameModule::Pause);
    OnPause.Invoke();
}

void Game::Resume() {
    ForEachModule(&IGameModule::Resume);
    OnResume.Invoke();
}

void Game::Destroy() {
    ForEachModule(&IGameModule::Destroy);
    if (_hints) {
        for (const auto& hint : *_hints) hint->Destroy();
    }
}

void Game::Save() {
    if (_savable) _savable->Save();
}

}  // namespace morvik
