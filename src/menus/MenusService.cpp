/*
 * Creates menus from registered blueprints and shows or hides them by class name. ShowWithType
 * finds or builds the menu, hides the others if the menu asks for that, passes it its data and
 * shows it. BaseMenu then starts its animation, and Tick, called through the Updater, completes
 * the change when that animation ends. Created menus are kept as handles in two maps, one for
 * ordinary menus and one for link menus, which several menus can share. The static calls work
 * through the instance set in Awake, so they need a service that has already woken.
 */
#include "menus/MenusService.h"

#include <algorithm>
#include <map>

#include "engine/anim/Animator.h"
#include "engine/core/EngineState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Ui.h"

namespace morvik::menus {

namespace {
// Each word is both the trigger that starts an animation and the state name Tick waits for, so a
// menu's animator must use it for both.
constexpr const char* SHOW = "show";
constexpr const char* HIDE = "hide";

// The current engine's blueprints (EngineState.h).
struct Registered {
    std::map<std::string, MenuBlueprints::Builder, std::less<>> blueprints;
};

std::map<std::string, MenuBlueprints::Builder, std::less<>>& Blueprints() {
    return engine::EngineState::Current().Get<Registered>().blueprints;
}
}  // namespace

// ---- MenuPrefab, MenuBlueprints ----

MenuPrefab MenuPrefab::From(const BaseMenu* menu) {
    return menu ? MenuPrefab(std::string(menu->TypeName())) : MenuPrefab();
}

void MenuBlueprints::Register(std::string className, Builder builder) {
    // Registering a class name again replaces its earlier builder.
    Blueprints()[std::move(className)] = std::move(builder);
}

const MenuBlueprints::Builder* MenuBlueprints::Find(std::string_view className) {
    auto found = Blueprints().find(className);
    // A name registered with an empty builder counts as not found. The pointer leads into the map,
    // whose entries keep their place when others are added.
    return found == Blueprints().end() || !found->second ? nullptr : &found->second;
}

// ---- BaseMenu ----

void BaseMenu::Awake() {
    // The animator is optional: without one, Show and Hide complete within the call.
    _animator = Owner()->GetComponent<engine::Animator>();
}

void BaseMenu::OnDestroy() {
    // A menu destroyed mid-animation must not stay on the frame driver's list.
    if (_ticking)
        if (Updater* updater = Updater::Instance()) updater->Remove(this);
    _ticking = false;
}

std::vector<BaseMenu*> BaseMenu::LinkMenus() const {
    std::vector<BaseMenu*> menus;
    if (!_linkMenus) return menus;
    for (const auto& link : *_linkMenus)
        if (BaseMenu* menu = link.Get()) menus.push_back(menu);
    return menus;
}

void BaseMenu::Init() {
    // Sets the hidden state directly, with no animation and no hide hooks, since the menu has not
    // been shown yet.
    _isShow = false;
    Owner()->SetActive(false);
    for (BaseMenu* link : LinkMenus()) link->Init();
}

void BaseMenu::SetData(ParamTablePtr) {}

void BaseMenu::InitLinkMenus() {
    for (const MenuPrefab& prefab : _linkMenusPrefabs) AddedLinkMenu(prefab);
}

void BaseMenu::AddedLinkMenu(const MenuPrefab& linkMenuPrefab) {
    if (!_linkMenus) _linkMenus.emplace();
    // The result may be null when the link menu cannot be made; LinkMenus leaves such empty
    // handles out.
    _linkMenus->push_back(MenusService::GetLinkMenu(linkMenuPrefab));
}

void BaseMenu::AddedListenerToButton(engine::Button* button, engine::Action<> action) {
    if (button) button->onClick.Add(std::move(action));
}

void BaseMenu::StartTransition(const char* trigger) {
    if (Updater* updater = Updater::Instance()) {
        updater->Add(this);
        _ticking = true;
    }
    // Tick switches the animator off after a show, so it must be on again before a trigger can
    // act.
    _animator->SetEnabled(true);
    // Both triggers are cleared first, so one left unused by a quick show and hide cannot fire
    // later and reverse this transition.
    _animator->ResetTrigger(SHOW);
    _animator->ResetTrigger(HIDE);
    _animator->SetTrigger(trigger);
}

void BaseMenu::EndTransition() {
    if (Updater* updater = Updater::Instance()) updater->Remove(this);
    _ticking = false;
}

void BaseMenu::Show() {
    if (_isShow) return;
    // Set before ShowStart, so a Show called from that hook returns at once.
    _isShow = true;
    Owner()->SetActive(true);
    Owner()->SetAsLastSibling();
    ShowStart();
    if (!_animator) {
        ShowComplete();
        return;
    }
    // Without the frame driver the end of the animation is never seen; say so.
    if (!Updater::Instance()) engine::Log::Error("Updater is NULL");
    StartTransition(SHOW);
}

void BaseMenu::Hide() {
    if (!Updater::Instance()) engine::Log::Error("Updater is NULL");
    if (!_isShow) return;
    _isShow = false;
    HideStart();
    if (_animator) {
        // The object stays active so that the animation can be seen; Tick switches it off at the
        // end.
        StartTransition(HIDE);
        return;
    }
    Owner()->SetActive(false);
    EndTransition();
    HideComplete();
}

void BaseMenu::Tick() {
    engine::Animator* animator = _animator.Get();
    if (!animator || !animator->Enabled()) return;
    engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
    // The flag tells which end to wait for, so a Hide in the middle of a show makes Tick wait for
    // the hide state instead. The name check matters because the animator may still be in its
    // previous state, perhaps already past time 1, just after the trigger. In the right state, a
    // time of 0.6 keeps waiting and 1 completes.
    if (_isShow) {
        if (!state.IsName(SHOW) || state.normalizedTime < 1) return;
        engine::Log::Info("BaseMenu: end show " + Owner()->Name());
        animator->SetEnabled(false);
        // Leaves the Updater before the hook runs: if ShowComplete calls Hide, the new
        // registration must not be removed afterwards.
        EndTransition();
        ShowComplete();
        return;
    }
    if (!state.IsName(HIDE) || state.normalizedTime < 1) return;
    engine::Log::Info("BaseMenu: end hide " + Owner()->Name());
    Owner()->SetActive(false);
    EndTransition();
    HideComplete();
}

// ---- MenusService ----

engine::Handle<MenusService> MenusService::_instance;

void MenusService::Awake() {
    _instance = this;
}

void MenusService::OnDestroy() {
    // A newer service may have taken the place already, and destroying the older one must not
    // clear it.
    if (_instance.Get() == this) _instance.Reset();
}

void MenusService::Start() {
    if (_menusData && _menusData->StartMenu()) ShowWithType(_menusData->StartMenu(), nullptr);
    // Raised after the start menu has been requested, and also when none is set.
    OnInitComplete.Invoke();
}

MenusService* MenusService::Require(const char* operation) {
    MenusService* service = Instance();
    if (!service)
        engine::Log::ErrorFormat("MenusService.{0}: there is no menu service in this scene",
                                 operation);
    return service;
}

void MenusService::Show(const MenuPrefab& menu, ParamTablePtr data) {
    if (MenusService* service = Require("Show")) service->ShowWithType(menu, std::move(data));
}

void MenusService::Hide(const MenuPrefab& menu) {
    if (MenusService* service = Require("Hide")) service->HideWithType(menu);
}

MenuPrefab MenusService::GetMenu(std::string_view className) {
    // Stays silent without a service, so callers can use the empty result as a test, as
    // ConfirmMenu::Ask does. Link menus are not searched.
    MenusService* service = Instance();
    if (!service || !service->_menusData) return MenuPrefab();
    const MenuPrefab* prefab = FindPrefab(service->_menusData->MenusPrefabs(), className);
    return prefab ? *prefab : MenuPrefab();
}

BaseMenu* MenusService::GetLinkMenu(const MenuPrefab& linkMenuPrefab) {
    MenusService* service = Require("GetLinkMenu");
    return service ? service->InstantiateMenu(linkMenuPrefab, true) : nullptr;
}

BaseMenu* MenusService::GetCreated(std::string_view className) {
    MenusService* service = Instance();
    return service ? FindCreated(service->_menusMap, className) : nullptr;
}

void MenusService::OnShowMenuRegistr(engine::Action<BaseMenu*> action) {
    // A registration made while there is no service is dropped without a message, so listeners
    // must register after the service's Awake.
    if (MenusService* service = Instance()) service->OnShowMenu.Add(std::move(action));
}
void MenusService::OnHideMenuRegistr(engine::Action<BaseMenu*> action) {
    if (MenusService* service = Instance()) service->OnHideMenu.Add(std::move(action));
}
void MenusService::OnShowMenuUnregistr(const engine::Action<BaseMenu*>& action) {
    if (MenusService* service = Instance()) service->OnShowMenu.Remove(action);
}
void MenusService::OnHideMenuUnregistr(const engine::Action<BaseMenu*>& action) {
    if (MenusService* service = Instance()) service->OnHideMenu.Remove(action);
}

const MenuPrefab* MenusService::FindPrefab(const std::vector<MenuPrefab>& prefabs,
                                           std::string_view className) {
    auto found = std::find_if(prefabs.begin(), prefabs.end(), [className](const MenuPrefab& p) {
        return p.ClassName == className;
    });
    return found == prefabs.end() ? nullptr : &*found;
}

MenusService::MenuMap::iterator MenusService::FindEntry(MenuMap& map, std::string_view className) {
    return std::find_if(map.begin(), map.end(),
                        [className](const auto& entry) { return entry.first == className; });
}

BaseMenu* MenusService::FindCreated(const MenuMap& map, std::string_view className) {
    for (const auto& [name, menu] : map)
        if (name == className) return menu.Get();
    return nullptr;
}

BaseMenu* MenusService::InstantiateMenu(const MenuPrefab& menu, bool isLinkMenu) {
    engine::GameObject* parent = isLinkMenu ? _linkMenusParent.Get() : _menusParent.Get();
    MenuMap& map = isLinkMenu ? _linkMenusMap : _menusMap;
    // Gives the reference below an empty list to bind to when there is no menu data.
    static const std::vector<MenuPrefab> none;
    const std::vector<MenuPrefab>& prefabs =
        !_menusData ? none
                    : (isLinkMenu ? _menusData->LinkMenusPrefabs() : _menusData->MenusPrefabs());

    const MenuPrefab* prefab = FindPrefab(prefabs, menu.ClassName);
    const MenuBlueprints::Builder* builder = nullptr;
    auto entry = FindEntry(map, menu.ClassName);
    if (prefab) {
        // A living menu is reused, so each class has one instance per map, and asking for it again
        // keeps its state.
        if (entry != map.end() && entry->second) return entry->second.Get();
        builder = MenuBlueprints::Find(prefab->ClassName);
    }
    if (!builder) {
        engine::Log::ErrorFormat("InstantiateMenu: ERROR Prefab is null for type = {0}",
                                 menu.ClassName);
        return nullptr;
    }

    BaseMenu* created = nullptr;
    {
        // The blueprint's fields are all set before any of its components wakes, as in a copy.
        engine::AwakeScope scope;
        created = (*builder)(parent);
    }
    // The maps are searched by class name, so a menu of another type must not be stored under this
    // one; it is destroyed instead.
    if (!created || created->TypeName() != menu.ClassName) {
        engine::Log::ErrorFormat("InstantiateMenu: ERROR Prefab is null for type = {0}",
                                 menu.ClassName);
        if (created) engine::GameObject::Destroy(created->Owner());
        return nullptr;
    }
    // A menu whose element was destroyed by other code is made anew in its place.
    if (entry != map.end()) {
        entry->second = created;
    } else {
        map.emplace_back(menu.ClassName, created);
    }
    // The menu is already in its map here, so link menus that name each other find the existing
    // entry instead of creating one another without end.
    created->Init();
    created->InitLinkMenus();
    return created;
}

void MenusService::ShowWithType(const MenuPrefab& menu, ParamTablePtr data) {
    if (!menu) return;
    if (!_menusData || !FindPrefab(_menusData->MenusPrefabs(), menu.ClassName)) {
        engine::Log::ErrorFormat("MenusService.ShowWithType: Not find menu prefab for type = {0}",
                                 menu.ClassName);
        return;
    }
    BaseMenu* instance = InstantiateMenu(menu, false);
    if (!instance) return;
    engine::Handle<BaseMenu> keep(instance);
    if (instance->NeedHideOtherMenus()) {
        // The pass includes the new menu itself, so one that is already open is hidden and then
        // shown afresh. If the old menu links A and B and the new one B and C, the list holds A, B
        // and C; B and C are taken out and shown, and only A is hidden.
        std::vector<BaseMenu*> links = HideMenus();
        for (BaseMenu* link : instance->LinkMenus()) {
            std::erase(links, link);
            link->Show();
        }
        for (BaseMenu* link : links) link->Hide();
    }
    // A listener of the hides may have destroyed it.
    if (!keep) return;
    // Data comes before Show, so ShowStart can already use it. A pop-up that is still open gets
    // the new data too, although its Show then does nothing.
    instance->SetData(std::move(data));
    instance->Show();
    OnShowMenu.Invoke(instance);
}

std::vector<BaseMenu*> MenusService::HideMenus() {
    std::vector<BaseMenu*> links;
    // A snapshot: hide listeners may create menus, which this pass leaves alone.
    MenuMap created = _menusMap;
    for (const auto& [name, handle] : created) {
        BaseMenu* menu = handle.Get();
        if (!menu) continue;
        for (BaseMenu* link : menu->LinkMenus())
            if (std::find(links.begin(), links.end(), link) == links.end()) links.push_back(link);
        // Goes by name so that OnHideMenu is raised, which happens even for menus that were
        // already hidden.
        HideWithType(MenuPrefab(name));
        // A listener may have destroyed the menu or shown it again; the handle check covers the
        // first case, and this second Hide closes the menu in the other.
        if (handle) menu->Hide();
    }
    return links;
}

void MenusService::HideWithType(const MenuPrefab& menu) {
    if (!menu) {
        engine::Log::Error("MenusService.HideWithType: menuType is null");
        return;
    }
    // Only ordinary menus are found here; link menus are hidden through the menus that use them.
    auto entry = FindEntry(_menusMap, menu.ClassName);
    if (entry == _menusMap.end()) {
        engine::Log::Error("MenusService.HideWithType: not find menu in _menusMap");
        return;
    }
    BaseMenu* instance = entry->second.Get();
    if (!instance) {
        engine::Log::Error("MenusService.HideWithType:  menu is null in _menusMap");
        return;
    }
    instance->Hide();
    // Raised when the hide begins, so an animated menu is still active when its listeners run.
    OnHideMenu.Invoke(instance);
}

// ---- MenuHelperEvents ----

void MenuHelperEvents::Awake() {
    RegisterMessage("ShowMenu", [this] { ShowMenu(); });
    RegisterMessage("HideMenu", [this] { HideMenu(); });
}

void MenuHelperEvents::ShowMenu() {
    if (!_menu) return;
    ParamTablePtr table;
    // Needs both key and value; otherwise the menu's SetData receives a null table and must cope
    // with it.
    if (!_textKey.empty() && !_textValue.empty()) {
        table = std::make_shared<ParamTable>();
        table->Set(_textKey, _textValue);
    }
    MenusService::Show(_menu, table);
}

void MenuHelperEvents::HideMenu() {
    // An unset menu ends in a logged error here, whereas ShowMenu ignores it silently.
    MenusService::Hide(_menu);
}

}  // namespace morvik::menus
