#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

using testing_support::EngineTest;

// Points to the current test's event list, or is null when no GameObjectTest is alive, in which
// case Note drops the entry.
std::vector<std::string>* g_events = nullptr;

class LifecycleRecorder : public Component {
    ENGINE_COMPONENT(LifecycleRecorder)
    std::string label = "r";
    Handle<GameObject> other;
    Handle<LifecycleRecorder> peer;

    void Note(const std::string& hook) {
        if (g_events) g_events->push_back(label + "." + hook);
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

class GameObjectTest : public EngineTest {
protected:
    GameObjectTest() { g_events = &events; }
    // Runs before the base fixture's destructor, by which time the events vector is gone too. A
    // hook that fires during that later teardown must find null here.
    ~GameObjectTest() override { g_events = nullptr; }
    std::vector<std::string> events;
};

TEST_F(GameObjectTest, HooksRunInEngineOrder) {
    auto* go = Make("A");
    go->AddConfigured<LifecycleRecorder>([](LifecycleRecorder& r) { r.label = "a"; });
    EXPECT_EQ(events, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    events.clear();
    Frames(1, 0.02f);
    EXPECT_EQ(events,
              (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    events.clear();
    GameObject::Destroy(go);
    EXPECT_TRUE(events.empty());  // deferred to the end of the frame
    Frames(1, 0.001f);
    EXPECT_EQ(events, (std::vector<std::string>{"a.Update", "a.LateUpdate", "a.OnDisable",
                                                "a.OnDestroy"}));
}

TEST_F(GameObjectTest, HandlesReadEmptyAfterDestroy) {
    auto* go = Make("A");
    auto* r = go->AddComponent<LifecycleRecorder>();
    Handle<GameObject> hGo(go);
    Handle<LifecycleRecorder> hR(r);
    Handle<Component> hBase = hR;
    GameObject::Destroy(go);
    EXPECT_TRUE(hGo);
    Frames(1);
    EXPECT_FALSE(hGo);
    EXPECT_FALSE(hR);
    EXPECT_FALSE(hBase);
    // A new object may reuse the slot; the old handle must stay empty.
    auto* again = Make("B");
    EXPECT_FALSE(hGo);
    EXPECT_EQ(Handle<GameObject>(again).Get(), again);
}

TEST_F(GameObjectTest, DeactivationDisablesSubtreeAndWakesLateComponents) {
    auto* parent = Make("P");
    auto* child = Make("C", parent);
    parent->AddConfigured<LifecycleRecorder>([](LifecycleRecorder& r) { r.label = "p"; });
    parent->SetActive(false);
    // Inactive: no Awake yet.
    child->AddConfigured<LifecycleRecorder>([](LifecycleRecorder& r) { r.label = "c"; });
    EXPECT_EQ(events, (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.OnDisable"}));
    events.clear();
    parent->SetActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"p.OnEnable", "c.Awake", "c.OnEnable"}));
    EXPECT_TRUE(child->ActiveInHierarchy());
    child->SetActive(false);
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_FALSE(child->ActiveInHierarchy());
}

TEST_F(GameObjectTest, FindByPathTagAndComponents) {
    auto* root = Make("CategoryWheel");
    auto* holder = Make("WheelHolder", root);
    auto* wheel = Make("Wheel", holder);
    wheel->SetTag("Spin");
    auto* r = wheel->AddComponent<LifecycleRecorder>();
    Scene* scene = engine.Scenes().GetActiveScene();
    EXPECT_EQ(scene->Find("CategoryWheel/WheelHolder/Wheel"), wheel);
    EXPECT_EQ(scene->Find("CategoryWheel/Nope"), nullptr);
    EXPECT_EQ(root->Find("WheelHolder/Wheel"), wheel);
    EXPECT_EQ(wheel->Path(), "CategoryWheel/WheelHolder/Wheel");
    EXPECT_EQ(root->GetComponentInChildren<LifecycleRecorder>(), r);
    EXPECT_EQ(wheel->GetComponentInParent<LifecycleRecorder>(), r);
    EXPECT_EQ(holder->GetComponentInParent<LifecycleRecorder>(), nullptr);
    holder->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<LifecycleRecorder>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<LifecycleRecorder>(true), r);
}

TEST_F(GameObjectTest, CopyKeepsInnerReferencesInsideTheCopy) {
    auto* outside = Make("Outside");
    auto* blueprint = Make("Tile");
    auto* label = Make("Label", blueprint);
    auto* top =
        blueprint->AddConfigured<LifecycleRecorder>([&](LifecycleRecorder& r) { r.label = "top"; });
    auto* inner =
        label->AddConfigured<LifecycleRecorder>([&](LifecycleRecorder& r) { r.label = "inner"; });
    top->other = label;
    top->peer = inner;
    inner->other = outside;
    events.clear();

    auto* parent = Make("Board");
    GameObject* copy = blueprint->Copy(parent);
    ASSERT_EQ(copy->Parent(), parent);
    auto* copyTop = copy->GetComponent<LifecycleRecorder>();
    auto* copyInner = copy->Find("Label")->GetComponent<LifecycleRecorder>();
    ASSERT_NE(copyTop, top);
    EXPECT_EQ(copyTop->label, "top");
    EXPECT_EQ(copyTop->other.Get(), copy->Find("Label"));
    EXPECT_EQ(copyTop->peer.Get(), copyInner);
    EXPECT_EQ(copyInner->other.Get(), outside);  // outside the tree: unchanged
    EXPECT_EQ(events, (std::vector<std::string>{"top.Awake", "top.OnEnable", "inner.Awake",
                                                "inner.OnEnable"}));
}

TEST_F(GameObjectTest, MessagesAndInvokesByName) {
    int started = 0;
    auto* go = Make("Game");
    auto* r = go->AddComponent<LifecycleRecorder>();
    r->RegisterMessage("StartGame", [&] { ++started; });
    go->SendMessage("StartGame");
    EXPECT_EQ(started, 1);
    go->SendMessage("Nobody");
    EXPECT_TRUE(log.Has(LogLevel::Error, "SendMessage Nobody has no receiver!"));

    r->Invoke("StartGame", 0.1f);
    EXPECT_TRUE(r->IsInvoking("StartGame"));
    Frames(5, 0.02f);
    EXPECT_EQ(started, 2);
    EXPECT_FALSE(r->IsInvoking("StartGame"));
    r->Invoke("StartGame", 0.1f);
    r->CancelInvoke("StartGame");
    Frames(10, 0.02f);
    EXPECT_EQ(started, 2);
    r->Invoke("Missing", 1);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Missing couldn't be called"));
}

TEST_F(GameObjectTest, ReparentingAndSiblingOrder) {
    auto* a = Make("A");
    auto* b = Make("B");
    auto* c1 = Make("c1", a);
    auto* c2 = Make("c2", a);
    c2->SetSiblingIndex(0);
    EXPECT_EQ(a->Child(0), c2);
    c1->SetParent(b);
    EXPECT_EQ(c1->Parent(), b);
    EXPECT_EQ(a->ChildCount(), 1u);
    // The child c2 still belongs to A, so accepting this would close a loop. The call logs an
    // error and leaves A a root.
    a->SetParent(c2);  // its own descendant: refused
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "descendant"));
}

TEST_F(GameObjectTest, KeepAliveObjectsSurviveSingleLoads) {
    // Scenes are listed by path but loaded by the bare file name, as "One" and "Two" below.
    engine.Scenes().SetBuildList({{"Scenes/One.scene", [](Scene& s) { s.CreateRoot("InOne"); }},
                                  {"Scenes/Two.scene", [](Scene& s) { s.CreateRoot("InTwo"); }}});
    engine.Scenes().LoadSceneNow("One");
    auto* keep = Make("Services");
    keep->DontDestroyOnLoad();
    // A handle rather than a pointer, because the object is destroyed by the next load and the
    // test still asks about it.
    Handle<GameObject> inOne(engine.Scenes().GetActiveScene()->Find("InOne"));
    engine.Scenes().LoadScene("Two");
    Frames(1);
    EXPECT_FALSE(inOne);
    EXPECT_EQ(engine.Scenes().GetActiveScene()->Name(), "Two");
    // DontDestroyOnLoad moved the object to the keep scene, which a single load doesn't clear; it
    // is the same object, not a copy.
    EXPECT_EQ(engine.Scenes().KeepScene().Find("Services"), keep);
}

}  // namespace
}  // namespace engine
