#include "game/Game.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "frame/Updater.h"
#include "game/GameTimer.h"
#include "game/Hint.h"
#include "support/EngineFixture.h"

namespace morvik {
namespace {

using Journal = std::vector<std::string>;

// A module that writes every call into a shared journal.
class RecordingModule : public IGameModule {
public:
    // The journal is held by reference and has to outlive the module.
    RecordingModule(std::string name, Journal& journal)
        : _name(std::move(name)), _journal(journal) {}
    void Stop() override { _journal.push_back(_name + ".Stop"); }
    void Pause() override { _journal.push_back(_name + ".Pause"); }
    void Resume() override { _journal.push_back(_name + ".Resume"); }
    void Destroy() override { _journal.push_back(_name + ".Destroy"); }

private:
    std::string _name;
    Journal& _journal;
};

// Adds no behaviour; it is there to have a different exact type for the module lookup.
class DerivedModule : public RecordingModule {
    using RecordingModule::RecordingModule;
};

class CountingSavable : public ISavable {
public:
    int saves = 0;
    void Save() override { ++saves; }
};

// A hint whose answers the test sets.
class TestHint : public Hint {
public:
    TestHint(std::string name, Journal& journal) : _name(std::move(name)), _journal(journal) {}
    // The view points into the hint's own name and is valid only as long as the hint lives.
    std::string_view LogicClass() const override { return _name; }
    bool Run(Game&) override {
        _journal.push_back(_name + ".Run");
        return runResult;
    }
    bool CanUse(Game&) override { return canUse; }
    void Destroy() override { _journal.push_back(_name + ".Destroy"); }

    bool runResult = true;
    bool canUse = true;

private:
    std::string _name;
    Journal& _journal;
};

class JournalGame : public Game {
public:
    explicit JournalGame(Journal& journal) : _journal(journal) {}

    // The hints come only when asked, so a test can also see a game without a hint list.
    void MakeHints() { InitHints(); }
    // Needs MakeHints first, because the hint list is an optional that is empty until then. The
    // cast holds since InitHints below puts only TestHint objects into the list.
    TestHint* HintAt(size_t i) { return static_cast<TestHint*>((*_hints)[i].get()); }
    void SetSavable(std::shared_ptr<ISavable> savable) { _savable = std::move(savable); }

    using Game::Delay;
    using Game::EndGame;
    using Game::LockedTouch;
    using Game::Save;
    using Game::UseHintComplete;

protected:
    void InitHints() override {
        // Replaces a list from an earlier call, so calling MakeHints again does not add to the old
        // hints.
        _hints.emplace();
        _hints->push_back(std::make_unique<TestHint>("Lamp", _journal));
        _hints->push_back(std::make_unique<TestHint>("Magnet", _journal));
    }

private:
    Journal& _journal;
};

class GameTest : public testing_support::EngineTest {
protected:
    Journal journal;
    JournalGame game{journal};
};

TEST_F(GameTest, ModulesAreCalledInRegistrationOrderBeforeTheGameRaises) {
    struct Case {
        const char* name;
        std::function<void(JournalGame&)> run;
        Journal expected;
    };
    const std::vector<Case> cases = {
        {"Pause", [](JournalGame& g) { g.Pause(); }, {"A.Pause", "B.Pause", "A.Pause", "OnPause"}},
        {"Resume",
         [](JournalGame& g) { g.Resume(); },
         {"A.Resume", "B.Resume", "A.Resume", "OnResume"}},
        {"EndGame",
         [](JournalGame& g) { g.EndGame(GameStateType::Win, GameEndReasonType::LeftSteps); },
         {"A.Stop", "B.Stop", "A.Stop", "OnEndGame(1,2)"}},
        {"Destroy",
         [](JournalGame& g) {
             g.MakeHints();
             g.Destroy();
         },
         {"A.Destroy", "B.Destroy", "A.Destroy", "Lamp.Destroy", "Magnet.Destroy"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Journal local;
        JournalGame g(local);
        auto a = std::make_shared<RecordingModule>("A", local);
        g.RegistrGameModule(a);
        g.RegistrGameModule(std::make_shared<RecordingModule>("B", local));
        g.RegistrGameModule(a);  // no duplicate check: called twice
        g.OnPause += [&] { local.push_back("OnPause"); };
        g.OnResume += [&] { local.push_back("OnResume"); };
        g.OnEndGame += [&](GameStateType s, GameEndReasonType r) {
            local.push_back(engine::Format("OnEndGame({0},{1})", s, r));
        };
        c.run(g);
        EXPECT_EQ(local, c.expected);
    }
}

TEST_F(GameTest, EndGameSetsTheStateBeforeStoppingAndCanRepeat) {
    std::vector<GameStateType> seenByModule;
    // Notes the game's state at the moment Stop is called, which a check after EndGame could not
    // show.
    class StateProbe : public IGameModule {
    public:
        StateProbe(Game& g, std::vector<GameStateType>& seen) : _game(g), _seen(seen) {}
        void Stop() override { _seen.push_back(_game.GameState); }
        void Pause() override {}
        void Resume() override {}
        void Destroy() override {}

    private:
        Game& _game;
        std::vector<GameStateType>& _seen;
    };
    game.RegistrGameModule(std::make_shared<StateProbe>(game, seenByModule));
    int raised = 0;
    game.OnEndGame += [&](GameStateType, GameEndReasonType) { ++raised; };

    game.EndGame(GameStateType::Lose, GameEndReasonType::LeftTime);
    // The game is already over, but a second end is not refused: the state changes, the modules
    // are stopped again and the event is raised again.
    game.EndGame(GameStateType::Wrong, GameEndReasonType::Unknown);

    EXPECT_EQ(seenByModule, (std::vector{GameStateType::Lose, GameStateType::Wrong}));
    EXPECT_EQ(raised, 2);
    game.RebornGame();
    // The state was Wrong just before, so Play can only come from RebornGame.
    EXPECT_EQ(game.GameState, GameStateType::Play);
}

TEST_F(GameTest, GetGameModuleMatchesTheExactTypeOnly) {
    auto derived = std::make_shared<DerivedModule>("D", journal);
    auto first = std::make_shared<RecordingModule>("R1", journal);
    auto second = std::make_shared<RecordingModule>("R2", journal);
    // Registered first on purpose: a lookup that accepted subclasses would return this one for
    // RecordingModule.
    game.RegistrGameModule(derived);
    game.RegistrGameModule(first);
    game.RegistrGameModule(second);

    // Two modules have this exact type, and the one registered earlier is returned.
    EXPECT_EQ(game.GetGameModule<RecordingModule>(), first);
    EXPECT_EQ(game.GetGameModule<DerivedModule>(), derived);
    // No module has the interface as its exact type, so asking for it finds nothing even though
    // three are registered.
    EXPECT_EQ(game.GetGameModule<IGameModule>(), nullptr);
    EXPECT_EQ(game.GetGameModule<GameTimer>(), nullptr);
}

TEST_F(GameTest, PauseKeepsTheTimerRegisteredAndEndGameStopsItForGood) {
    Make("AppStart")->AddComponent<Updater>();
    auto timer =
        std::make_shared<GameTimer>(0.0f, TimerType::Increase, TimerUpdateType::Seconds, nullptr);
    game.RegistrGameModule(timer);
    EXPECT_EQ(game.GetGameModule<GameTimer>(), timer);

    Frames(2, 1.0f);
    EXPECT_EQ(timer->Seconds(), 2);
    game.Pause();
    // These two paused seconds are lost for good: after Resume the timer goes on from 2 and
    // reaches 4, not 6.
    Frames(2, 1.0f);
    EXPECT_EQ(timer->Seconds(), 2);
    game.Resume();
    Frames(2, 1.0f);
    EXPECT_EQ(timer->Seconds(), 4);

    game.EndGame(GameStateType::Win, GameEndReasonType::Unknown);
    // Resume brings a paused timer back but not a stopped one, so three more seconds leave it at
    // 4.
    game.Resume();
    Frames(3, 1.0f);
    EXPECT_EQ(timer->Seconds(), 4);
    EXPECT_FALSE(timer->IsStarted());
}

TEST_F(GameTest, HintLookupRules) {
    struct Case {
        const char* name;
        bool withHints;
        bool locked;
        GameStateType state;
        bool hintCanUse;
        std::string logicClass;
        bool canUse;
        bool used;
        const char* errorLine;  // expected error line, or nullptr for none
    };
    const std::vector<Case> cases = {
        {"known", true, false, GameStateType::Play, true, "Magnet", true, true, nullptr},
        {"won game still finds", true, false, GameStateType::Win, true, "Lamp", true, true,
         nullptr},
        {"hint refuses", true, false, GameStateType::Play, false, "Lamp", false, true, nullptr},
        {"locked allows no use but UseHint runs", true, true, GameStateType::Play, true, "Lamp",
         false, true, nullptr},
        {"lost game finds nothing", true, false, GameStateType::Lose, true, "Lamp", false, false,
         "Error use hint. Not find hint class = Lamp"},
        {"unknown", true, false, GameStateType::Play, true, "Bomb", false, false,
         "Error use hint. Not find hint class = Bomb"},
        {"case-sensitive", true, false, GameStateType::Play, true, "lamp", false, false,
         "Error use hint. Not find hint class = lamp"},
        {"empty name is silent", true, false, GameStateType::Play, true, "", false, false, nullptr},
        {"no hint list", false, false, GameStateType::Play, true, "Lamp", false, false,
         "Error use hint. Hints is null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Journal local;
        JournalGame g(local);
        if (c.withHints) {
            g.MakeHints();
            g.HintAt(0)->canUse = c.hintCanUse;
        }
        g.LockedTouch(c.locked);
        g.GameState = c.state;
        log.Clear();

        EXPECT_EQ(g.CanUseHint(c.logicClass), c.canUse);
        EXPECT_EQ(g.UseHint(c.logicClass), c.used);
        EXPECT_EQ(local, c.used ? Journal{c.logicClass + ".Run"} : Journal{});
        const auto errors = log.Messages(engine::LogLevel::Error);
        if (c.errorLine) {
            EXPECT_EQ(errors, (std::vector<std::string>{c.errorLine, c.errorLine}));
        } else {
            EXPECT_TRUE(errors.empty());
        }
    }
}

TEST_F(GameTest, UseHintReportsWhatTheHintDid) {
    game.MakeHints();
    // Magnet is found and run but reports failure, and UseHint must pass that answer on; the
    // journal shows that it did run.
    game.HintAt(1)->runResult = false;
    EXPECT_TRUE(game.UseHint("Lamp"));
    EXPECT_FALSE(game.UseHint("Magnet"));
    EXPECT_EQ(journal, (Journal{"Lamp.Run", "Magnet.Run"}));
}

TEST_F(GameTest, SelectAndCompleteRaiseWithTheFoundHint) {
    game.MakeHints();
    std::vector<Hint*> selected, used;
    game.OnSelectHint += [&](Hint* h) { selected.push_back(h); };
    game.OnUseHint += [&](Hint* h) { used.push_back(h); };

    game.SetCurrentHint("Magnet");
    EXPECT_EQ(game.CurrentHint(), game.HintAt(1));
    game.SetCurrentHint("Bomb");
    EXPECT_EQ(game.CurrentHint(), nullptr);
    // An unknown name clears the current hint and still raises the event, so listeners have to
    // accept null.
    EXPECT_EQ(selected, (std::vector<Hint*>{game.HintAt(1), nullptr}));

    // Completion can be given by name or by hint, and both raise the event with the hint itself.
    // Unlike the selection above, an unknown name raises nothing here.
    game.UseHintComplete("Lamp");
    game.UseHintComplete("Bomb");  // not found: nothing raised
    game.UseHintComplete(game.HintAt(1));
    EXPECT_EQ(used, (std::vector<Hint*>{game.HintAt(0), game.HintAt(1)}));
}

TEST_F(GameTest, LockedTouchIsInForceWhenListenersHear) {
    std::vector<std::pair<bool, bool>> heard;  // (argument, IsLocked at that moment)
    // Reads the lock inside the listener: if the event came before the change, the two values of a
    // pair would differ.
    game.OnLockedTouch += [&](bool locked) { heard.emplace_back(locked, game.IsLocked()); };
    game.LockedTouch(true);
    game.LockedTouch(false);
    EXPECT_EQ(heard, (std::vector<std::pair<bool, bool>>{{true, true}, {false, false}}));
}

TEST_F(GameTest, SaveGoesToTheSavableWhenOneIsSet) {
    game.Save();  // no savable: nothing happens
    auto savable = std::make_shared<CountingSavable>();
    game.SetSavable(savable);
    game.Save();
    game.Save();
    EXPECT_EQ(savable->saves, 2);
}

TEST_F(GameTest, DurationToMillisecondsTruncatesAndSaturates) {
    const int32_t max = std::numeric_limits<int32_t>::max();
    const int32_t min = std::numeric_limits<int32_t>::min();
    // Fractions of a millisecond are cut towards zero, so 1.9 ms becomes 1 and -1.9 ms becomes -1.
    // 1e10 seconds are 1e13 ms, far outside int32, and stop at the limit instead of overflowing.
    // NaN, which has no order to clamp by, becomes 0.
    const std::vector<std::pair<float, int32_t>> cases = {
        {1.5f, 1500},
        {0.0019f, 1},
        {-0.0019f, -1},
        {0.0f, 0},
        {2.9999f, 2999},
        {1e10f, max},
        {-1e10f, min},
        {std::numeric_limits<float>::quiet_NaN(), 0},
        {std::numeric_limits<float>::infinity(), max},
    };
    for (const auto& [seconds, expected] : cases) {
        EXPECT_EQ(Game::DurationToMilliseconds(seconds), expected) << seconds;
    }
}

// Awaits the game's delay inside a routine, as a game view would.
class DelayHost : public engine::Component {
    ENGINE_COMPONENT(DelayHost)
    std::vector<double> resumedAt;  // real time at each resumption
    engine::Routine Wait(float seconds) {
        co_await JournalGame::Delay(seconds);
        resumedAt.push_back(engine::Time::UnscaledTime());
    }
};

TEST_F(GameTest, DelayWaitsRealTimeAndResumesInAFrame) {
    auto* host = Make("Host")->AddComponent<DelayHost>();
    engine::Time::SetTimeScale(0);  // game time stands still; the delay counts real time
    host->StartRoutine(host->Wait(0.35f));
    // Three frames reach 0.3 s, short of the 0.35 s asked for. The fourth, at 0.4 s, is the first
    // frame past it, and the fifth shows that the routine resumes once.
    Frames(3, 0.1f);
    EXPECT_TRUE(host->resumedAt.empty());
    Frames(2, 0.1f);
    // Put back before the assertion, because a failed ASSERT leaves the test at once.
    engine::Time::SetTimeScale(1);
    ASSERT_EQ(host->resumedAt.size(), 1u);
    // The time is that of the frame that resumed the routine, 0.4 s, not the exact end of the
    // delay.
    EXPECT_NEAR(host->resumedAt[0], 0.4, 1e-6);
}

}  // namespace
}  // namespace morvik
