/*
 * Checks the menu service from the outside: requests go through its static functions, and the
 * results are read from the created menus, the recorded announcements, the menus' own journal and
 * the log. A test registers blueprints for the menu classes it uses, calls StartService, and then
 * shows or hides menus. Menus without an animator finish within the call, while animated ones are
 * stepped in frames of 0.02 s. The two records differ: events holds what the service announces,
 * the journal what a menu really went through.
 */
#include "menus/MenusService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "menus/MenusTestSupport.h"
#include "menus/TestMenus.h"

namespace morvik::menus {
namespace {

using testing_support::JournalMenu;
using testing_support::LevelsMenu;
using testing_support::MainMenu;
using testing_support::MenuJournal;
using testing_support::OverlayMenu;
using testing_support::PauseMenu;
using testing_support::RegisterMenu;
using testing_support::SideBar;
using testing_support::TopBar;

class MenusServiceTest : public testing_support::MenusTest {
protected:
    // The journal is shared static state, so each new fixture empties it; otherwise entries of an
    // earlier test would count here.
    MenusServiceTest() { MenuJournal::Entries().clear(); }

    // The service over the given blueprints, started (its first frame run); every show and
    // hide it announces goes to `events` as "show:Class" / "hide:Class".
    MenusService* StartService(MenuPrefab startMenu = {}) {
        auto data = std::make_shared<MenusData>();
        data->_startMenu = startMenu;
        // A class listed here is not built until it is asked for, so a test can register
        // blueprints for just the classes it uses. "Unbuilt" is listed but has no blueprint, for
        // the failure case.
        data->_menusPrefabs = {MenuPrefab::Of<MainMenu>(), MenuPrefab::Of<LevelsMenu>(),
                               MenuPrefab::Of<PauseMenu>(), MenuPrefab::Of<OverlayMenu>(),
                               MenuPrefab("Unbuilt")};
        data->_linkMenusPrefabs = {MenuPrefab::Of<TopBar>(), MenuPrefab::Of<SideBar>()};
        menusParent = Make("Menus", canvas);
        linksParent = Make("Links", canvas);
        service = Make("MenusService")->AddConfigured<MenusService>([&](MenusService& s) {
            s._menusParent = menusParent;
            s._linkMenusParent = linksParent;
            s._menusData = data;
        });
        // Listeners go on before the first frame, because the service shows its start menu and
        // completes its start in that frame.
        service->OnShowMenu.Add(
            [this](BaseMenu* m) { events.push_back("show:" + std::string(m->TypeName())); });
        service->OnHideMenu.Add(
            [this](BaseMenu* m) { events.push_back("hide:" + std::string(m->TypeName())); });
        service->OnInitComplete.Add([this] { events.push_back("init"); });
        Frames(1);
        return service;
    }

    // Null when no menu of the class has been built or when it has been destroyed since.
    template <typename T>
    T* Created() {
        return static_cast<T*>(MenusService::GetCreated(T::StaticTypeName()));
    }
    template <typename T>
    T* CreatedLink() {
        for (auto& child : linksParent->Children())
            if (auto* menu = child->GetComponent<T>()) return menu;
        return nullptr;
    }

    engine::GameObject* menusParent = nullptr;
    engine::GameObject* linksParent = nullptr;
    MenusService* service = nullptr;
    std::vector<std::string> events;
};

// A class, a prefab and an instance all lead to the same menu. The blueprint's counter stays at 1,
// which proves that no second object was built and dropped.
TEST_F(MenusServiceTest, ShowingAClassTwiceUsesTheOneInstanceCreatedFirst) {
    int builds = 0;
    RegisterMenu<MainMenu>(false, &builds);
    StartService();
    EXPECT_FALSE(MenusService::IsContains<MainMenu>());
    MenusService::Show<MainMenu>();
    MainMenu* first = Created<MainMenu>();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(MenusService::IsContains<MainMenu>());
    EXPECT_EQ(first->Owner()->Parent(), menusParent);
    MenusService::Show(MenuPrefab::Of<MainMenu>());
    MenusService::Show(first);  // an instance names its class just as well
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(Created<MainMenu>(), first);
    EXPECT_EQ(menusParent->ChildCount(), 1u);
}

// No frame runs between request and check: without an animator, start and complete follow each
// other inside the Show or Hide call.
TEST_F(MenusServiceTest, MenuWithoutAnimatorJumpsBetweenHiddenAndShown) {
    RegisterMenu<MainMenu>(false);
    StartService();
    MenusService::Show<MainMenu>();
    MainMenu* menu = Created<MainMenu>();
    EXPECT_TRUE(menu->IsShow());
    EXPECT_TRUE(menu->Owner()->ActiveSelf());
    EXPECT_EQ(MenuJournal::Entries(),
              (std::vector<std::string>{"MainMenu.ShowStart", "MainMenu.ShowComplete"}));
    MenuJournal::Entries().clear();
    MenusService::Hide(menu);
    EXPECT_FALSE(menu->IsShow());
    EXPECT_FALSE(menu->Owner()->ActiveSelf());
    EXPECT_EQ(MenuJournal::Entries(),
              (std::vector<std::string>{"MainMenu.HideStart", "MainMenu.HideComplete"}));
    // The new menu is among the created menus that its own show hides first.
    EXPECT_EQ(events, (std::vector<std::string>{"init", "hide:MainMenu", "show:MainMenu",
                                                "hide:MainMenu"}));
}

TEST_F(MenusServiceTest, AnimatedMenuEndsEachTransitionWhenItsStateHasPlayed) {
    RegisterMenu<MainMenu>(true);
    StartService();
    MenusService::Show<MainMenu>();
    MainMenu* menu = Created<MainMenu>();
    auto* animator = menu->Owner()->GetComponent<engine::Animator>();
    EXPECT_TRUE(menu->Owner()->ActiveSelf());
    EXPECT_EQ(MenuJournal::Count("MainMenu.ShowComplete"), 0);
    Frames(10, 0.02f);  // 0.2 s of 0.25
    EXPECT_EQ(MenuJournal::Count("MainMenu.ShowComplete"), 0);
    EXPECT_TRUE(animator->Enabled());
    // Now at 0.3 s, past the 0.25 s state: the show is complete and the animator is switched off.
    Frames(5, 0.02f);
    EXPECT_EQ(MenuJournal::Count("MainMenu.ShowComplete"), 1);
    EXPECT_TRUE(log.Contains("BaseMenu: end show MainMenu"));
    EXPECT_FALSE(animator->Enabled());

    MenusService::Hide(menu);
    EXPECT_TRUE(menu->Owner()->ActiveSelf());  // still playing "hide"
    EXPECT_EQ(MenuJournal::Count("MainMenu.HideStart"), 1);
    Frames(15, 0.02f);
    EXPECT_FALSE(menu->Owner()->ActiveSelf());
    EXPECT_EQ(MenuJournal::Count("MainMenu.HideComplete"), 1);
    EXPECT_TRUE(log.Contains("BaseMenu: end hide MainMenu"));
}

TEST_F(MenusServiceTest, ShowDuringHidingTurnsBackAtOnce) {
    RegisterMenu<MainMenu>(true);
    StartService();
    MenusService::Show<MainMenu>();
    MainMenu* menu = Created<MainMenu>();
    Frames(15, 0.02f);
    MenusService::Hide(menu);
    Frames(5, 0.02f);
    MenusService::Show(menu);
    EXPECT_TRUE(menu->IsShow());
    // The hide was stopped after 0.1 s. 0.6 s is more than either state needs, so a leftover end
    // of the hide would have deactivated the menu by now. ShowComplete counts 2: the first show
    // and the one that turned back.
    Frames(30, 0.02f);
    EXPECT_TRUE(menu->Owner()->ActiveSelf());
    EXPECT_EQ(MenuJournal::Count("MainMenu.HideComplete"), 0);
    EXPECT_EQ(MenuJournal::Count("MainMenu.ShowComplete"), 2);
}

TEST_F(MenusServiceTest, ShowingAMenuHidesTheOthers) {
    RegisterMenu<MainMenu>(false);
    RegisterMenu<LevelsMenu>(false);
    StartService();
    MenusService::Show<MainMenu>();
    MenusService::Show<LevelsMenu>();
    EXPECT_FALSE(Created<MainMenu>()->IsShow());
    EXPECT_FALSE(Created<MainMenu>()->Owner()->ActiveSelf());
    EXPECT_TRUE(Created<LevelsMenu>()->IsShow());
    // A show first announces a hide for each created menu, the new one included, in order of
    // creation, and then the show itself. So the second show gives hide:MainMenu, hide:LevelsMenu,
    // show:LevelsMenu.
    EXPECT_EQ(events,
              (std::vector<std::string>{"init", "hide:MainMenu", "show:MainMenu", "hide:MainMenu",
                                        "hide:LevelsMenu", "show:LevelsMenu"}));
    // The menu shown last is in front of its siblings.
    EXPECT_EQ(menusParent->Children().back().get(), Created<LevelsMenu>()->Owner());
    // Showing an existing menu again also moves it to the end of the children.
    MenusService::Show<MainMenu>();
    EXPECT_EQ(menusParent->Children().back().get(), Created<MainMenu>()->Owner());
}

// It is hidden with the rest and shown again; both are announced, and the show replays when its
// animator can restart "show".
TEST_F(MenusServiceTest, ShowingTheVisibleMenuAgainHidesAndShowsIt) {
    RegisterMenu<MainMenu>(true, nullptr, /*selfShow=*/true);
    StartService();
    MenusService::Show<MainMenu>();
    Frames(15, 0.02f);
    ASSERT_EQ(MenuJournal::Count("MainMenu.ShowComplete"), 1);
    events.clear();
    MenuJournal::Entries().clear();

    MenusService::Show<MainMenu>();
    EXPECT_EQ(events, (std::vector<std::string>{"hide:MainMenu", "show:MainMenu"}));
    // HideStart without HideComplete: the show that follows at once cuts the hide short before it
    // can deactivate the menu.
    EXPECT_EQ(MenuJournal::Entries(),
              (std::vector<std::string>{"MainMenu.HideStart", "MainMenu.ShowStart"}));
    MainMenu* menu = Created<MainMenu>();
    EXPECT_TRUE(menu->IsShow());
    Frames(5, 0.02f);
    EXPECT_EQ(MenuJournal::Count("MainMenu.ShowComplete"), 0);  // replaying
    Frames(10, 0.02f);
    EXPECT_EQ(MenuJournal::Count("MainMenu.ShowComplete"), 1);
    EXPECT_EQ(MenuJournal::Count("MainMenu.HideComplete"), 0);
    EXPECT_TRUE(menu->Owner()->ActiveSelf());
}

TEST_F(MenusServiceTest, SharedLinkMenuStaysWithoutReplayAndOthersAreHidden) {
    // Both menus link the top bar, and just the main menu links the side bar. The top bar is
    // animated, so a replay would leave traces in the journal and on its animator.
    RegisterMenu<MainMenu>(false, [](MainMenu& m) {
        m._linkMenusPrefabs = {MenuPrefab::Of<TopBar>(), MenuPrefab::Of<SideBar>()};
    });
    RegisterMenu<LevelsMenu>(
        false, [](LevelsMenu& m) { m._linkMenusPrefabs = {MenuPrefab::Of<TopBar>()}; });
    RegisterMenu<TopBar>(true);
    RegisterMenu<SideBar>(false);
    StartService();

    MenusService::Show<MainMenu>();
    TopBar* top = CreatedLink<TopBar>();
    SideBar* side = CreatedLink<SideBar>();
    ASSERT_NE(top, nullptr);
    ASSERT_NE(side, nullptr);
    EXPECT_EQ(Created<MainMenu>()->LinkMenus(), (std::vector<BaseMenu*>{top, side}));
    EXPECT_TRUE(top->IsShow());
    EXPECT_TRUE(side->IsShow());
    Frames(15, 0.02f);
    ASSERT_EQ(MenuJournal::Count("TopBar.ShowComplete"), 1);

    MenusService::Show<LevelsMenu>();
    EXPECT_EQ(Created<LevelsMenu>()->LinkMenus(), (std::vector<BaseMenu*>{top}));
    EXPECT_TRUE(top->IsShow());
    EXPECT_FALSE(side->IsShow());
    Frames(15, 0.02f);
    // These counts run over the whole test. One ShowStart and no HideStart mean that the change of
    // menu left the shared bar untouched.
    EXPECT_EQ(MenuJournal::Count("TopBar.ShowStart"), 1);
    EXPECT_EQ(MenuJournal::Count("TopBar.HideStart"), 0);
    EXPECT_EQ(MenuJournal::Count("TopBar.ShowComplete"), 1);
    EXPECT_FALSE(top->Owner()->GetComponent<engine::Animator>()->Enabled());
    EXPECT_EQ(linksParent->ChildCount(), 2u);
    // Link menus are not announced: the events speak of the scene's menus only.
    for (const auto& e : events) EXPECT_EQ(e.find("Bar"), std::string::npos) << e;
}

TEST_F(MenusServiceTest, MenuThatKeepsOthersOpensOverThemAndLeavesThemOnHide) {
    RegisterMenu<MainMenu>(false,
                           [](MainMenu& m) { m._linkMenusPrefabs = {MenuPrefab::Of<TopBar>()}; });
    RegisterMenu<OverlayMenu>(
        false, [](OverlayMenu& m) { m._linkMenusPrefabs = {MenuPrefab::Of<SideBar>()}; });
    RegisterMenu<TopBar>(false);
    RegisterMenu<SideBar>(false);
    StartService();
    MenusService::Show<MainMenu>();
    MenusService::Show<OverlayMenu>();
    // The overlay leaves other menus alone, so its show hides neither the main menu nor its top
    // bar.
    EXPECT_TRUE(Created<MainMenu>()->IsShow());
    EXPECT_TRUE(Created<OverlayMenu>()->IsShow());
    EXPECT_TRUE(CreatedLink<TopBar>()->IsShow());
    EXPECT_FALSE(CreatedLink<SideBar>()->IsShow());  // created hidden and not shown
    MenusService::Hide(Created<OverlayMenu>());
    EXPECT_FALSE(Created<OverlayMenu>()->IsShow());
    EXPECT_TRUE(Created<MainMenu>()->IsShow());
    EXPECT_TRUE(CreatedLink<TopBar>()->IsShow());
}

TEST_F(MenusServiceTest, HidingOthersAnnouncesMenusThatWereHiddenAlready) {
    RegisterMenu<MainMenu>(false);
    RegisterMenu<LevelsMenu>(false);
    RegisterMenu<PauseMenu>(false);
    StartService();
    MenusService::Show<MainMenu>();
    MenusService::Show<LevelsMenu>();
    events.clear();
    MenuJournal::Entries().clear();
    MenusService::Show<PauseMenu>();
    // MainMenu was already hidden by the second show, yet it is announced again, so a listener
    // must not take a hide event as proof of a change. The journal counts below show that, of the
    // two older menus, just LevelsMenu went through a hide.
    EXPECT_EQ(events, (std::vector<std::string>{"hide:MainMenu", "hide:LevelsMenu",
                                                "hide:PauseMenu", "show:PauseMenu"}));
    // Only the visible one actually hid.
    EXPECT_EQ(MenuJournal::Count("MainMenu.HideStart"), 0);
    EXPECT_EQ(MenuJournal::Count("LevelsMenu.HideStart"), 1);
}

TEST_F(MenusServiceTest, StartMenuIsShownBeforeInitCompleteIsRaised) {
    RegisterMenu<MainMenu>(false);
    StartService(MenuPrefab::Of<MainMenu>());
    // Without a start menu "init" is the first event; with one it comes last, so a listener to
    // OnInitComplete finds that menu already shown.
    EXPECT_EQ(events, (std::vector<std::string>{"hide:MainMenu", "show:MainMenu", "init"}));
    EXPECT_EQ(MenusService::Instance(), service);
}

TEST_F(MenusServiceTest, DataReachesTheMenuBeforeItShows) {
    RegisterMenu<MainMenu>(false);
    StartService();
    auto data = std::make_shared<ParamTable>();
    data->Set("level", 3);
    MenusService::Show<MainMenu>(data);
    EXPECT_EQ(Created<MainMenu>()->lastData, data);
    MenusService::Show<MainMenu>();
    EXPECT_EQ(Created<MainMenu>()->lastData, nullptr);
    // A show without data still sets it, to null, so data from an earlier show does not linger.
    EXPECT_EQ(Created<MainMenu>()->setDataCalls, 2);
}

// The request is a plain function pointer, so the lambdas given below must not capture anything.
struct FailureCase {
    const char* name;
    void (*request)();
    const char* error;
};

class MenusServiceFailures : public MenusServiceTest,
                             public ::testing::WithParamInterface<FailureCase> {};

TEST_P(MenusServiceFailures, LogTheErrorAndChangeNothing) {
    RegisterMenu<MainMenu>(false);
    StartService();
    MenusService::Show<MainMenu>();
    // The main menu is up and its traces are cleared, so whatever the failing request changes or
    // announces shows up in the checks.
    events.clear();
    log.Clear();
    GetParam().request();
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, GetParam().error)) << GetParam().error;
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(Created<MainMenu>()->IsShow());
    EXPECT_EQ(menusParent->ChildCount(), 1u);
}

// The cases stop at different points: a class absent from the data, a listed class without a
// blueprint, a normal menu asked for as a link menu, an empty class, and a listed class that has
// not been created.
INSTANTIATE_TEST_SUITE_P(
    Requests, MenusServiceFailures,
    ::testing::Values(
        FailureCase{"UnknownClass", [] { MenusService::Show(MenuPrefab("NoSuchMenu")); },
                    "MenusService.ShowWithType: Not find menu prefab for type = NoSuchMenu"},
        FailureCase{"NoBlueprint", [] { MenusService::Show(MenuPrefab("Unbuilt")); },
                    "InstantiateMenu: ERROR Prefab is null for type = Unbuilt"},
        FailureCase{"LinkMissingFromData",
                    [] { MenusService::GetLinkMenu(MenuPrefab::Of<MainMenu>()); },
                    "InstantiateMenu: ERROR Prefab is null for type = MainMenu"},
        FailureCase{"HideNone", [] { MenusService::Hide(MenuPrefab()); },
                    "MenusService.HideWithType: menuType is null"},
        FailureCase{"HideNotCreated", [] { MenusService::Hide(MenuPrefab::Of<LevelsMenu>()); },
                    "MenusService.HideWithType: not find menu in _menusMap"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenusServiceTest, BlueprintBuildingAnotherClassIsRefused) {
    // Registered for MainMenu but building a LevelsMenu. The service must reject the mismatch,
    // because callers such as Created cast the result to the requested class without a check.
    MenuBlueprints::Register<MainMenu>([](engine::GameObject* parent) -> BaseMenu* {
        return engine::GameObject::Create("Wrong", parent)->AddComponent<LevelsMenu>();
    });
    StartService();
    MenusService::Show<MainMenu>();
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Prefab is null for type = MainMenu"));
    EXPECT_EQ(MenusService::GetCreated("MainMenu"), nullptr);
    // The rejected object must not stay behind; the frame lets its destruction take effect.
    Frames(1);
    EXPECT_EQ(menusParent->ChildCount(), 0u);
}

// A menu whose element was destroyed while it animated is neither ticked again nor lost: the
// next request builds it anew.
TEST_F(MenusServiceTest, DestroyedMenuIsBuiltAnewAndNeverTickedAgain) {
    int builds = 0;
    RegisterMenu<MainMenu>(true, &builds);
    StartService();
    MenusService::Show<MainMenu>();
    // Destroyed in the middle of its show, before a frame has run. The 0.4 s that follow are
    // longer than the 0.25 s state, so a menu still being ticked would have reached its
    // ShowComplete.
    engine::GameObject::Destroy(Created<MainMenu>()->Owner());
    Frames(20, 0.02f);
    EXPECT_EQ(MenusService::GetCreated("MainMenu"), nullptr);
    MenusService::Hide(MenuPrefab::Of<MainMenu>());
    // The class is still in the service's map, but without a living menu, so this message differs
    // from the one for a class that was never created.
    EXPECT_TRUE(
        log.Has(engine::LogLevel::Error, "MenusService.HideWithType:  menu is null in _menusMap"));
    MenusService::Show<MainMenu>();
    EXPECT_EQ(builds, 2);
    ASSERT_NE(Created<MainMenu>(), nullptr);
    Frames(15, 0.02f);
    // One completion, from the rebuilt menu; the destroyed one never got to its own.
    EXPECT_EQ(MenuJournal::Count("MainMenu.ShowComplete"), 1);
}

TEST_F(MenusServiceTest, StaticRequestsWithoutAServiceAreErrorsOrNothing) {
    RegisterMenu<MainMenu>(false);
    int calls = 0;
    // With no service there is nothing to register with, so the listener is dropped and not kept
    // for a service that starts later.
    MenusService::OnShowMenuRegistr([&calls](BaseMenu*) { ++calls; });
    MenusService::Show(MenuPrefab::Of<MainMenu>());
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "there is no menu service"));
    EXPECT_EQ(MenusService::GetMenu("MainMenu"), MenuPrefab());
    StartService();
    MenusService::Show<MainMenu>();
    EXPECT_EQ(calls, 0);  // registered before any service existed
}

TEST_F(MenusServiceTest, RegisteredListenersFollowShowsAndHidesUntilUnregistered) {
    RegisterMenu<MainMenu>(false);
    RegisterMenu<LevelsMenu>(false);
    StartService();
    std::vector<std::string> seen;
    // Named objects, because unregistering needs the same action that was registered.
    engine::Action<BaseMenu*> onShow(
        [&seen](BaseMenu* m) { seen.push_back("+" + std::string(m->TypeName())); });
    engine::Action<BaseMenu*> onHide(
        [&seen](BaseMenu* m) { seen.push_back("-" + std::string(m->TypeName())); });
    MenusService::OnShowMenuRegistr(onShow);
    MenusService::OnHideMenuRegistr(onHide);
    MenusService::Show<MainMenu>();
    MenusService::Show<LevelsMenu>();
    MenusService::OnShowMenuUnregistr(onShow);
    MenusService::OnHideMenuUnregistr(onHide);
    MenusService::Show<MainMenu>();
    // The first show gives -MainMenu and +MainMenu, the second -MainMenu, -LevelsMenu and
    // +LevelsMenu. The third adds nothing, as both listeners are gone by then.
    EXPECT_EQ(seen, (std::vector<std::string>{"-MainMenu", "+MainMenu", "-MainMenu", "-LevelsMenu",
                                              "+LevelsMenu"}));
}

struct HelperCase {
    const char* key;
    const char* value;
    bool passesData;
};

class MenuHelperEventsCases : public MenusServiceTest,
                              public ::testing::WithParamInterface<HelperCase> {};

TEST_P(MenuHelperEventsCases, PassesDataOnlyWithBothKeyAndValue) {
    RegisterMenu<MainMenu>(false);
    StartService();
    auto* helper = Make("Helper", canvas)->AddConfigured<MenuHelperEvents>([](MenuHelperEvents& h) {
        h._menu = MenuPrefab::Of<MainMenu>();
        h._textKey = GetParam().key;
        h._textValue = GetParam().value;
    });
    helper->ShowMenu();
    MainMenu* menu = Created<MainMenu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->IsShow());
    ASSERT_EQ(menu->lastData != nullptr, GetParam().passesData);
    if (GetParam().passesData) {
        EXPECT_EQ(menu->lastData->Count(), 1u);
        EXPECT_EQ(menu->lastData->GetOr<std::string>(GetParam().key, ""), GetParam().value);
    }
    // Calls the helper by method name, so renaming HideMenu would break this call at run time and
    // not at build time.
    helper->Owner()->SendMessage("HideMenu");
    EXPECT_FALSE(menu->IsShow());
}

// Data goes along when key and value are both non-empty; with one or both missing the menu is
// still shown, with null data.
INSTANTIATE_TEST_SUITE_P(Tables, MenuHelperEventsCases,
                         ::testing::Values(HelperCase{"text", "Hai", true},
                                           HelperCase{"text", "", false},
                                           HelperCase{"", "Hai", false},
                                           HelperCase{"", "", false}));

}  // namespace
}  // namespace morvik::menus
