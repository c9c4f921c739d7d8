// The menu stack of a scene. Every screen and pop-up is a menu: an element with a component
// derived from BaseMenu. The scene's one MenusService creates each menu class at most once, on
// first use, from the app's blueprint for that class; shows and hides menus by class; and keeps
// link menus (companion panels such as a top bar, shared by several menus) in step with the
// menu being shown.
//
// Blueprints are builder functions registered by menu class name (MenuBlueprints, one set per
// engine, EngineState.h); a scene's MenusData lists which classes it offers. A MenuPrefab names a
// blueprint by its class, so a request may pass a blueprint or an instance alike: only the class
// matters.
//
// Showing a menu normally hides every created menu first (each hide is announced through
// OnHideMenu, visible or not) and then shows the new menu's link menus, leaving a link menu that
// is already visible untouched and hiding the ones the new menu lacks. A menu marked not to hide
// others opens over what is visible and touches no link menu.
//
// A menu with an animator plays the states "show" and "hide" (reached by the triggers of the
// same names, not looping); while one plays the menu is ticked by the frame driver and ends the
// transition once the state has played to its end. A menu without an animator jumps between
// hidden and shown at once. Invariants: a created menu stays in its map for the life of the
// scene; every failure is an error line and the request is dropped.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "frame/ParamTable.h"
#include "frame/Updater.h"

namespace engine {
class Animator;
class Button;
class GameObject;
}  // namespace engine

namespace morvik::menus {

class BaseMenu;

// A menu blueprint, named by the class of the menu it builds; empty names none.
struct MenuPrefab {
    std::string ClassName;

    MenuPrefab() = default;
    explicit MenuPrefab(std::string className) : ClassName(std::move(className)) {}
    template <typename T>
    static MenuPrefab Of() {
        return MenuPrefab(std::string(T::StaticTypeName()));
    }
    // The blueprint of an instance's class; empty for none.
    static MenuPrefab From(const BaseMenu* menu);

    explicit operator bool() const { return !ClassName.empty(); }
    bool operator==(const MenuPrefab&) const = default;
};

// The app's menu blueprints: for each menu class name, the function that builds that menu's
// element under a parent and returns its menu component.
class MenuBlueprints {
public:
    using Builder = std::function<BaseMenu*(engine::GameObject* parent)>;

    // Replaces any earlier builder of that class.
    static void Register(std::string className, Builder builder);
    template <typename T>
    static void Register(Builder builder) {
        Register(std::string(T::StaticTypeName()), std::move(builder));
    }
    // The builder of that class, or nullptr.
    static const Builder* Find(std::string_view className);
};

// The blueprints one scene offers, each class at most once per list.
struct MenusData {
    MenuPrefab _startMenu;                      // optional
    std::vector<MenuPrefab> _menusPrefabs;      // the scene's menus
    std::vector<MenuPrefab> _linkMenusPrefabs;  // the scene's link menus

    const MenuPrefab& StartMenu() const { return _startMenu; }
    const std::vector<MenuPrefab>& MenusPrefabs() const { return _menusPrefabs; }
    const std::vector<MenuPrefab>& LinkMenusPrefabs() const { return _linkMenusPrefabs; }
};

class BaseMenu : public engine::Component, public ITick {
    ENGINE_ABSTRACT_COMPONENT(BaseMenu)

    bool _needHideOtherMenus = true;            // designer-set
    std::vector<MenuPrefab> _linkMenusPrefabs;  // designer-set

    bool NeedHideOtherMenus() const { return _needHideOtherMenus; }
    const std::vector<MenuPrefab>& LinkMenusPrefabs() const { return _linkMenusPrefabs; }
    // The link menu instances made by InitLinkMenus; empty before.
    std::vector<BaseMenu*> LinkMenus() const;
    // Whether the menu is visible or becoming visible.
    bool IsShow() const { return _isShow; }

    // Hidden and inactive; its link menus too.
    void Init();
    virtual void SetData(ParamTablePtr data);
    void Show();
    void Hide();
    virtual void InitLinkMenus();

    void Tick() override;
    void TickSecond() override {}

    void Awake() override;
    void OnDestroy() override;

protected:
    virtual void ShowStart() {}
    virtual void HideStart() {}
    virtual void ShowComplete() {}
    virtual void HideComplete() {}
    virtual void ClickBackButton() {}

    void AddedLinkMenu(const MenuPrefab& linkMenuPrefab);
    void AddedListenerToButton(engine::Button* button, engine::Action<> action);

    engine::Handle<engine::Animator> _animator;

private:
    void StartTransition(const char* trigger);
    void EndTransition();

    std::optional<std::vector<engine::Handle<BaseMenu>>> _linkMenus;
    bool _isShow = false;
    bool _ticking = false;
};

class MenusService : public engine::Component {
    ENGINE_COMPONENT(MenusService)

    engine::Handle<engine::GameObject> _menusParent;      // designer-set
    engine::Handle<engine::GameObject> _linkMenusParent;  // designer-set
    std::shared_ptr<const MenusData> _menusData;          // designer-set

    static MenusService* Instance() { return _instance.Get(); }

    static void Show(const MenuPrefab& menu, ParamTablePtr data = nullptr);
    static void Show(const BaseMenu* menu, ParamTablePtr data = nullptr) {
        Show(MenuPrefab::From(menu), std::move(data));
    }
    template <typename T>
    static void Show(ParamTablePtr data = nullptr) {
        Show(GetMenu(T::StaticTypeName()), std::move(data));
    }
    static void Hide(const MenuPrefab& menu);
    static void Hide(const BaseMenu* menu) { Hide(MenuPrefab::From(menu)); }
    // The scene's blueprint of that class, or an empty one.
    static MenuPrefab GetMenu(std::string_view className);
    // The link menu of the blueprint's class, created on first request.
    static BaseMenu* GetLinkMenu(const MenuPrefab& linkMenuPrefab);
    template <typename T>
    static bool IsContains() {
        MenusService* service = Instance();
        return service && service->FindCreated(service->_menusMap, T::StaticTypeName());
    }
    // The created menu of that class, or nullptr.
    static BaseMenu* GetCreated(std::string_view className);

    static void OnShowMenuRegistr(engine::Action<BaseMenu*> action);
    static void OnHideMenuRegistr(engine::Action<BaseMenu*> action);
    static void OnShowMenuUnregistr(const engine::Action<BaseMenu*>& action);
    static void OnHideMenuUnregistr(const engine::Action<BaseMenu*>& action);

    engine::CallbackList<> OnInitComplete;
    engine::CallbackList<BaseMenu*> OnHideMenu;
    engine::CallbackList<BaseMenu*> OnShowMenu;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // Menu class -> instance, in the order the instances were created.
    using MenuMap = std::vector<std::pair<std::string, engine::Handle<BaseMenu>>>;

    static MenusService* Require(const char* operation);
    void ShowWithType(const MenuPrefab& menu, ParamTablePtr data);
    void HideWithType(const MenuPrefab& menu);
    std::vector<BaseMenu*> HideMenus();
    BaseMenu* InstantiateMenu(const MenuPrefab& menu, bool isLinkMenu);
    static const MenuPrefab* FindPrefab(const std::vector<MenuPrefab>& prefabs,
                                        std::string_view className);
    static MenuMap::iterator FindEntry(MenuMap& map, std::string_view className);
    static BaseMenu* FindCreated(const MenuMap& map, std::string_view className);

    MenuMap _menusMap;
    MenuMap _linkMenusMap;

    static engine::Handle<MenusService> _instance;
};

// Operations bound to buttons or animation events ("ShowMenu", "HideMenu" by name too).
class MenuHelperEvents : public engine::Component {
    ENGINE_COMPONENT(MenuHelperEvents)

    MenuPrefab _menu;        // designer-set
    std::string _textKey;    // designer-set
    std::string _textValue;  // designer-set

    // Shows `_menu`, with {_textKey: _textValue} when both are set, else with no data.
    void ShowMenu();
    void HideMenu();

    void Awake() override;
};

}  // namespace morvik::menus
