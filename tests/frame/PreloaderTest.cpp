/*
 * Drives the app's start-up frame by frame and checks it through the Info log and the loaded
 * scenes. BuildApp registers the scenes and loads Start; the Preloader there starts its services
 * one after another, each waiting for the previous one to report. The scene changes once both the
 * service chain and the logo are done, whichever comes last. Switches on a service must be set
 * before the second frame, when the chain runs. The last test covers InjectService, which fills a
 * component's fields from services bound by type.
 */
#include "frame/SceneTargets.h"
#include "frame/Preloader.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/ui/Ui.h"
#include "frame/InjectService.h"
#include "frame/SceneLoader.h"
#include "frame/Updater.h"
#include "support/EngineFixture.h"

namespace morvik {
namespace {

// A controllable service: result is the success value it reports, and with report off it starts
// but never finishes.
class FlagService : public BaseService {
    ENGINE_COMPONENT(FlagService)
    bool result = true;
    bool report = true;
    void Init(std::shared_ptr<const AppData> appData, CompleteCallback callback) override {
        // The base takes over the callback here, so this has to come before InitComplete, which is
        // given only the result.
        BaseService::Init(std::move(appData), std::move(callback));
        InjectService::Bind<FlagService>(this);
        if (report) InitComplete(result);
    }
};

class StartUpTest : public testing_support::EngineTest {
protected:
    // Builds a start scene with the given services (name, result) and a logo of `logoSeconds`.
    void BuildApp(std::vector<std::pair<std::string, bool>> services, float logoSeconds) {
        // Registers the scenes as builder functions that run when a scene loads. The lambda copies
        // services and logoSeconds because they are parameters of this function.
        engine.Scenes().SetBuildList({
            {"Scenes/Start.scene",
             [services, logoSeconds](engine::Scene& scene) {
                 auto* root = scene.CreateRoot("Preloader");
                 auto* logo = engine::GameObject::Create("Logo", root)->AddComponent<LogoView>();
                 logo->_duration = logoSeconds;
                 auto* preloader = root->AddComponent<Preloader>();
                 preloader->_logoView = logo;
                 auto* appStart = scene.CreateRoot("AppStartService");
                 // List order is start order: AppStartService first, then the given services as
                 // passed in.
                 preloader->_services.emplace_back(appStart->AddComponent<AppStartService>());
                 for (auto& [name, result] : services) {
                     // The services are children of the AppStartService object, which is why they
                     // are later looked up as "AppStartService/Resources".
                     auto* s = engine::GameObject::Create(name, appStart)->AddComponent<FlagService>();
                     s->result = result;
                     preloader->_services.emplace_back(s);
                 }
             }},
            {"Scenes/Loader.scene",
             [](engine::Scene& scene) {
                 auto* canvas = scene.CreateRoot("LoaderCanvas");
                 canvas->AddComponent<engine::Canvas>();
                 auto* fade = engine::GameObject::Create("Fade", canvas)->AddComponent<engine::Image>();
                 auto* loader = canvas->AddComponent<SceneLoader>();
                 loader->_fadeCanvasGroup = fade;
             }},
            {"Scenes/Menu.scene", {}},
            {"Scenes/Game.scene", {}},
            {"Scenes/Next.scene", [](engine::Scene& scene) { scene.CreateRoot("NextRoot"); }},
        });
        SceneTargets targets;
        // A zero-based index into the build list above: Start 0, Loader 1, Menu 2, Game 3, Next 4.
        targets.FirstSceneIndex = 4;
        SceneTargets::Set(targets);
        engine.Scenes().LoadSceneNow("Start");
    }
    std::vector<std::string> Info() { return log.Messages(engine::LogLevel::Info); }
};

TEST_F(StartUpTest, ServicesStartInOrderWithinOneFrameAndThenTheNextSceneLoads) {
    // The second service reports failure to show that a false result is logged but does not stop
    // the chain.
    BuildApp({{"Resources", true}, {"Broken", false}}, 1.0f);
    Frames(1);
    EXPECT_TRUE(Info().empty());  // the chain waits one frame
    Frames(1);
    // The doubled "Start init service" lines are part of the expected log, and the comparison is
    // exact, so an added, missing or reordered Info line fails the test.
    std::vector<std::string> expected = {
        "Start init service: AppStartService",
        "Start init service: AppStartService",
        "End init service: AppStartService   success = True",
        "Finish init service: AppStartService     success = True",
        "Start init service: Resources",
        "Start init service: Resources",
        "End init service: Resources   success = True",
        "Finish init service: Resources     success = True",
        "Start init service: Broken",
        "Start init service: Broken",
        "End init service: Broken   success = False",
        "Finish init service: Broken     success = False",
        "Preloader.EndInitServices",
    };
    EXPECT_EQ(Info(), expected);
    ASSERT_NE(Updater::Instance(), nullptr);
    EXPECT_EQ(engine::Time::TargetFrameRate(), 60);
    EXPECT_EQ(engine.Scenes().GetSceneByName("Loader"), nullptr);  // logo still playing

    Frames(60);  // the logo ends after 1 s: the scene change starts from OnLogoComplete
    EXPECT_TRUE(log.Contains("Preloader.OnLogoComplete"));
    Frames(120);
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, "time to load scene 'Next' = "));
    EXPECT_EQ(engine.Scenes().GetActiveScene()->Name(), "Next");
    EXPECT_EQ(engine.Scenes().GetSceneByName("Start"), nullptr);
    // Both the start scene and the transitional loader scene must be unloaded, leaving Next
    // active.
    EXPECT_EQ(engine.Scenes().GetSceneByName("Loader"), nullptr);
    // The service objects survive the change with the frame driver.
    EXPECT_NE(engine.Scenes().KeepScene().Find("AppStartService/Resources"), nullptr);
    EXPECT_NE(Updater::Instance(), nullptr);
}

TEST_F(StartUpTest, EmptyListOrLogoFirstStillChangesSceneOnce) {
    // No extra services are passed, but BuildApp still lists AppStartService, so the chain has one
    // link. The logo lasts 0 s and so finishes before it.
    BuildApp({}, 0.0f);
    Frames(3);
    // A line that is absent gets the index info.size(), so a missing OnLogoComplete would fail the
    // comparison below.
    auto info = Info();
    auto at = [&](const std::string& line) {
        return std::find(info.begin(), info.end(), line) - info.begin();
    };
    // The logo reported first, so the change comes from EndInitServices.
    EXPECT_LT(at("Preloader.OnLogoComplete"), at("Preloader.EndInitServices"));
    Frames(120);
    EXPECT_EQ(engine.Scenes().GetActiveScene()->Name(), "Next");
    auto all = Info();
    // Counts lines by prefix, since the scene name and load time follow it. Two would mean that
    // both the logo and the service chain had started a scene change.
    EXPECT_EQ(std::count_if(all.begin(), all.end(),
                            [](auto& l) { return l.rfind("time to load", 0) == 0; }),
              1);
}

TEST_F(StartUpTest, ImmediateCompleteServiceLogsSecondEndLineOnly) {
    // The 10 s logo keeps the Start scene in place while the log is read.
    BuildApp({{"Quick", true}}, 10.0f);
    auto* quick = engine.Scenes().GetActiveScene()->Find("AppStartService/Quick")->GetComponent<FlagService>();
    quick->_immediateComplete = true;
    Frames(2);
    auto info = Info();
    // The early completion and the service's own report each log an End line, but Finish appears
    // once, so the chain advances only once.
    EXPECT_EQ(std::count(info.begin(), info.end(), "End init service: Quick   success = True"), 2);
    EXPECT_EQ(std::count(info.begin(), info.end(), "Finish init service: Quick     success = True"), 1);
}

TEST_F(StartUpTest, ServiceThatNeverReportsHaltsTheChain) {
    BuildApp({{"Stuck", true}, {"After", true}}, 0.0f);
    engine.Scenes().GetActiveScene()->Find("AppStartService/Stuck")->GetComponent<FlagService>()->report = false;
    // The 0 s logo is long over by now, so only the unfinished service chain can be holding the
    // scene change back.
    Frames(200);
    EXPECT_FALSE(log.Contains("Start init service: After"));
    EXPECT_EQ(engine.Scenes().GetActiveScene()->Name(), "Start");
}

// ---- injection ----

class OtherService : public BaseService {
    ENGINE_COMPONENT(OtherService)
};
// Inherits FlagService's Init, which binds under FlagService and not under the derived type.
class DerivedService : public FlagService {
    ENGINE_COMPONENT(DerivedService)
};

class Needy : public engine::Component, public IInjectFields {
    ENGINE_COMPONENT(Needy)
    InjectField<FlagService> _flag;
    InjectField<OtherService> _other;
    // Lists the fields for InjectService to fill; a field that is not added here is not offered
    // for binding.
    void ListInjectFields(InjectFieldList& fields) override {
        fields.Add(_flag);
        fields.Add(_other);
    }
};

class NeedierStill : public Needy {
    ENGINE_COMPONENT(NeedierStill)
    InjectField<DerivedService> _derived;
    // The override replaces the base list, so it has to call the base first or _flag and _other
    // would be left out.
    void ListInjectFields(InjectFieldList& fields) override {
        Needy::ListInjectFields(fields);
        fields.Add(_derived);
    }
};

TEST_F(StartUpTest, BindFieldsFillsByExactTypeAndLogsMissingOnes) {
    int binds = 0;
    engine::Action<> counter = [&] { ++binds; };
    // The bind action is reached through a static call and outlives this test, while counter
    // refers to the local binds. It is therefore removed again once the count has been checked.
    InjectService::OnBindAction() += counter;
    auto* first = Make("First")->AddComponent<FlagService>();
    auto* second = Make("Second")->AddComponent<FlagService>();
    auto* derived = Make("Derived")->AddComponent<DerivedService>();
    InjectService::Bind<FlagService>(first);
    InjectService::Bind<FlagService>(second);  // replaces
    InjectService::Bind<FlagService>(derived);  // registered under the base: a derived field misses it
    InjectService::Bind<FlagService>(second);
    // Replacing an existing binding raises the action just as a first binding does.
    EXPECT_EQ(binds, 4);
    InjectService::OnBindAction() -= counter;

    auto* needy = Make("Needy")->AddComponent<NeedierStill>();
    InjectService::BindFields(needy);
    // The last binding wins. OtherService was never bound, and DerivedService was bound only as
    // FlagService, so those two fields stay empty.
    EXPECT_EQ(needy->_flag.Get(), second);
    EXPECT_FALSE(needy->_other);
    EXPECT_FALSE(needy->_derived);
    EXPECT_TRUE(log.Contains(
        "Fail bind fields for component = Needy (NeedierStill) in field = OtherService"));
    EXPECT_TRUE(log.Contains(
        "Fail bind fields for component = Needy (NeedierStill) in field = DerivedService"));
}

}  // namespace
}  // namespace morvik
