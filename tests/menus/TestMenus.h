// Small menus for the tests and their blueprints: each menu writes its hooks to a shared journal
// ("Name.ShowStart", ...); an animated blueprint carries an animator whose "show" and "hide"
// states each play a clip of ANIMATION_SECONDS and are reached from any state by their triggers.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "menus/MenusService.h"

namespace testing_support {

constexpr float ANIMATION_SECONDS = 0.25f;

class MenuJournal {
public:
    static std::vector<std::string>& Entries() {
        static std::vector<std::string> entries;
        return entries;
    }
    static void Write(std::string_view menu, const char* hook) {
        Entries().push_back(std::string(menu) + "." + hook);
    }
    static int Count(const std::string& entry) {
        int n = 0;
        for (const auto& e : Entries()) n += e == entry ? 1 : 0;
        return n;
    }
};

class JournalMenu : public morvik::menus::BaseMenu {
    ENGINE_ABSTRACT_COMPONENT(JournalMenu)

    morvik::ParamTablePtr lastData;
    int setDataCalls = 0;

    void SetData(morvik::ParamTablePtr data) override {
        ++setDataCalls;
        lastData = std::move(data);
    }
    bool Animated() const { return static_cast<bool>(_animator); }

protected:
    void ShowStart() override { MenuJournal::Write(TypeName(), "ShowStart"); }
    void HideStart() override { MenuJournal::Write(TypeName(), "HideStart"); }
    void ShowComplete() override { MenuJournal::Write(TypeName(), "ShowComplete"); }
    void HideComplete() override { MenuJournal::Write(TypeName(), "HideComplete"); }
};

class MainMenu : public JournalMenu {
    ENGINE_COMPONENT(MainMenu)
};
class LevelsMenu : public JournalMenu {
    ENGINE_COMPONENT(LevelsMenu)
};
class PauseMenu : public JournalMenu {
    ENGINE_COMPONENT(PauseMenu)
};
// Opens over whatever is visible.
class OverlayMenu : public JournalMenu {
    ENGINE_COMPONENT(OverlayMenu)
    OverlayMenu() { _needHideOtherMenus = false; }
};
// Link menus.
class TopBar : public JournalMenu {
    ENGINE_COMPONENT(TopBar)
};
class SideBar : public JournalMenu {
    ENGINE_COMPONENT(SideBar)
};

// "show" and "hide" states of ANIMATION_SECONDS, reached from any other state by their
// triggers; with `selfShow`, "show" also restarts itself on its trigger.
inline std::shared_ptr<engine::AnimatorController> ShowHideController(bool selfShow = false) {
    auto clip = [](const char* name) {
        auto c = std::make_shared<engine::AnimationClip>();
        c->name = name;
        c->length = ANIMATION_SECONDS;
        return c;
    };
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->states = {
        {"idle", nullptr, 1}, {"show", clip("show"), 1}, {"hide", clip("hide"), 1}};
    controller->transitions = {{"", "show", "show", -1}, {"", "hide", "hide", -1}};
    if (selfShow) controller->transitions.push_back({"show", "show", "show", -1});
    return controller;
}

// Registers a blueprint for T that builds an element named after the class, with an animator
// when `animated`; `configure` sets the menu's designer fields. Counts its builds in `builds`.
template <typename T, typename Configure>
void RegisterMenu(bool animated, Configure configure, int* builds = nullptr,
                  bool selfShow = false) {
    morvik::menus::MenuBlueprints::Register<T>(
        [animated, configure, builds, selfShow](engine::GameObject* parent) {
            if (builds) ++*builds;
            engine::GameObject* object =
                engine::GameObject::Create(std::string(T::StaticTypeName()), parent);
            if (animated)
                object->AddComponent<engine::Animator>()->controller = ShowHideController(selfShow);
            return object->AddConfigured<T>(configure);
        });
}
template <typename T>
void RegisterMenu(bool animated, int* builds = nullptr, bool selfShow = false) {
    RegisterMenu<T>(
        animated, [](T&) {}, builds, selfShow);
}

}  // namespace testing_support
