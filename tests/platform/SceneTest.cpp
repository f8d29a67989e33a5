/*
 * Tests the scene: the order and timing of component hooks, activation, deferred destruction,
 * templates, finds, scaled time, transforms, rotations and tweens. The lifecycle tests attach
 * Recorder components, which append their hook calls to one shared list, and compare that list
 * with the exact order expected, clearing it between stages. Waking (Awake, then OnEnable) comes
 * when an object becomes active or an enclosing build ends, while Start, Update and LateUpdate
 * come with the frames.
 */
#include <string>
#include <vector>

#include "platform/tween/Ease.h"
#include "support/TestScene.h"

namespace tuvelo {
namespace {

// One list for all recorders, so calls from different objects keep their order relative to each
// other; a test that wants to ignore its earlier calls must clear it.
std::vector<std::string> gCalls;

/// Records every hook it receives as "<name>.<Hook>".
class Recorder : public Component {
public:
    explicit Recorder(std::string name) : _name(std::move(name)) {}
    std::string fieldSeenInAwake;
    std::string field;

protected:
    void Awake() override {
        // Copies the field at this moment, so a test can tell whether it was set before Awake.
        fieldSeenInAwake = field;
        Log("Awake");
    }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override { Log("Update"); }
    void LateUpdate() override { Log("LateUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }

private:
    void Log(const char* hook) { gCalls.push_back(_name + "." + hook); }
    std::string _name;
};

class SceneLifecycle : public test::SceneTest {
protected:
    SceneLifecycle() { gCalls.clear(); }
};

TEST_F(SceneLifecycle, HooksRunInSceneOrderAcrossTheFirstFrames) {
    {
        Scene::Build build(*scene);
        scene->CreateObject("a")->AddComponent<Recorder>("a");
        GameObject* b = scene->CreateObject("b");
        scene->CreateObject("b1", b)->AddComponent<Recorder>("b1");
        EXPECT_TRUE(gCalls.empty()) << "nothing runs before the build ends";
    }
    EXPECT_EQ(gCalls,
              (std::vector<std::string>{"a.Awake", "a.OnEnable", "b1.Awake", "b1.OnEnable"}));
    gCalls.clear();
    Frame();
    // Each phase finishes for the whole scene before the next begins, whereas on waking a
    // component gets Awake and OnEnable back to back before the next component's turn.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.Start", "b1.Start", "a.Update", "b1.Update",
                                                "a.LateUpdate", "b1.LateUpdate"}));
}

TEST_F(SceneLifecycle, AwakeSeesFieldsSetDuringTheBuild) {
    Recorder* r;
    {
        Scene::Build build(*scene);
        r = scene->CreateObject("a")->AddComponent<Recorder>("a");
        r->field = "set in the editor";
    }
    EXPECT_EQ(r->fieldSeenInAwake, "set in the editor");
}

TEST_F(SceneLifecycle, InactiveObjectsWakeOnFirstActivationAndDisableSymmetrically) {
    GameObject* parent = scene->CreateObject("p");
    parent->SetActive(false);
    GameObject* child = scene->CreateObject("c", parent);
    child->AddComponent<Recorder>("c");
    EXPECT_TRUE(gCalls.empty());

    // Awake runs at the first activation only; the later switches give just OnDisable and
    // OnEnable.
    parent->SetActive(true);
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(gCalls,
              (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnEnable"}));
    // Deactivating a child of an inactive parent changes no hook.
    parent->SetActive(false);
    // Drops the OnDisable that turning the parent off has just caused. From here the child is
    // switched off itself, so the parent coming back must not enable it.
    gCalls.clear();
    child->SetActive(false);
    parent->SetActive(true);
    EXPECT_TRUE(gCalls.empty());
}

TEST_F(SceneLifecycle, DisabledComponentGetsNoUpdateButStillAwakes) {
    GameObject* o = scene->CreateObject("o");
    {
        Scene::Build build(*scene);
        // Disabled before the build ends, the component gets Awake but neither OnEnable nor Start;
        // these come once it is enabled, with Start waiting for the next frame.
        o->AddComponent<Recorder>("r")->SetEnabled(false);
    }
    Frame();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"r.Awake"}));
    gCalls.clear();
    o->GetComponent<Recorder>()->SetEnabled(true);
    Frame();
    EXPECT_EQ(gCalls,
              (std::vector<std::string>{"r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

TEST_F(SceneLifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
    GameObject* parent = scene->CreateObject("parent");
    GameObject* doomed = scene->CreateObject("doomed", parent);
    doomed->AddComponent<Recorder>("d");
    Frame();
    gCalls.clear();

    scene->Destroy(doomed);
    EXPECT_EQ(parent->ChildCount(), 0u) << "leaves its parent at once";
    EXPECT_TRUE(gCalls.empty()) << "hooks wait for the end of the frame";
    EXPECT_EQ(scene->ObjectCount(), 2u);
    Frame();
    // No Update or LateUpdate in the list: an object waiting for destruction takes no further part
    // in the frame.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"d.OnDisable", "d.OnDestroy"}));
    EXPECT_EQ(scene->ObjectCount(), 1u);
}

/// Deactivates its own object when enabled, as a one-shot script does.
class SelfDeactivator : public Component {
protected:
    void OnEnable() override {
        gCalls.push_back("self.OnEnable");
        // Runs OnDisable at once, inside OnEnable, so a component added after this one finds the
        // object off and is not woken.
        Object().SetActive(false);
    }
    void OnDisable() override { gCalls.push_back("self.OnDisable"); }
};

TEST_F(SceneLifecycle, ComponentMayDeactivateItsObjectFromOnEnable) {
    GameObject* o = scene->CreateObject("o");
    {
        Scene::Build build(*scene);
        o->AddComponent<SelfDeactivator>();
        o->AddComponent<Recorder>("later");
    }
    EXPECT_EQ(gCalls, (std::vector<std::string>{"self.OnEnable", "self.OnDisable"}))
        << "the later component never wakes while its object is off";
    EXPECT_FALSE(o->ActiveSelf());
}

TEST_F(SceneLifecycle, TemplatesBuildFreshTreesAtTheGivenPose) {
    int built = 0;
    // The function runs anew for each Instantiate and returns the root, which is then found at the
    // given pose; the copies share nothing but the counter.
    scene->RegisterTemplate("block", [&built](Scene& s) {
        ++built;
        GameObject* root = s.CreateObject("block");
        s.CreateObject("Container", root)->AddComponent<Recorder>("inner");
        return root;
    });
    GameObject* a = scene->Instantiate("block", {1, 2, 3}, Quaternion::Euler(0, 90, 0));
    GameObject* b = scene->Instantiate("block");
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(built, 2);
    EXPECT_TRUE(Vector3::Approximately(a->GetTransform().Position(), {1, 2, 3}));
    ASSERT_NE(a->FindChild("Container"), nullptr);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"inner.Awake", "inner.OnEnable", "inner.Awake",
                                                "inner.OnEnable"}));

    LogCapture log;
    EXPECT_EQ(scene->Instantiate("nothing"), nullptr);
    EXPECT_TRUE(log.Contains("no template named 'nothing'"));
}

TEST_F(SceneLifecycle, ObjectsCreatedDuringUpdateStartOnTheNextFrame) {
    class Spawner : public Component {
    protected:
        void Update() override {
            if (!_done)
                GetScene().CreateObject("spawned")->AddComponent<Recorder>("s");
            _done = true;
        }
        bool _done = false;
    };
    scene->CreateObject("spawner")->AddComponent<Spawner>();
    Frame();
    // Waking happens within Update, but even the LateUpdate of this same frame passes the new
    // object by; its frame hooks begin in the next one.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"s.Awake", "s.OnEnable"}));
    gCalls.clear();
    Frame();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"s.Start", "s.Update", "s.LateUpdate"}));
}

TEST_F(SceneLifecycle, QueriesFindByTagTypeAndTree) {
    GameObject* player = scene->CreateObject("player");
    player->SetTag("Player");
    GameObject* child = scene->CreateObject("child", player);
    child->AddComponent<Recorder>("r");
    GameObject* hidden = scene->CreateObject("hidden");
    hidden->SetTag("Player");
    hidden->AddComponent<Recorder>("h");
    hidden->SetActive(false);

    EXPECT_EQ(scene->FindWithTag("Player"), player);
    EXPECT_EQ(scene->FindObjectsOfType<Recorder>().size(), 1u);
    EXPECT_EQ(scene->FindObjectsOfType<Recorder>(true).size(), 2u);
    EXPECT_EQ(player->GetComponentInChildren<Recorder>(), child->GetComponent<Recorder>());
    // The search upwards begins with the object itself, so child finds its own component.
    EXPECT_EQ(child->GetComponentInParent<Recorder>(), child->GetComponent<Recorder>());
    EXPECT_EQ(scene->Roots().size(), 2u);
}

/// An interface beside Component, as the UI's handlers are: a find reaches it by cross-cast.
class Tappable {
public:
    virtual ~Tappable() = default;
};
class TappableRecorder : public Recorder, public Tappable {
public:
    using Recorder::Recorder;
};

TEST_F(SceneLifecycle, FindsFollowComponentsThatComeAndGoAfterAnEarlierFind) {
    GameObject* a = scene->CreateObject("a");
    a->AddComponent<Recorder>("a");
    EXPECT_EQ(scene->FindObjectsOfType<Recorder>().size(), 1u);
    // Asks before any Tappable exists, so that an answer remembered from this call would show up
    // as wrong once b arrives.
    EXPECT_EQ(scene->FindObjectOfType<Tappable>(), nullptr);

    GameObject* b = scene->CreateObject("b");
    auto* tappable = b->AddComponent<TappableRecorder>("b");
    EXPECT_EQ(scene->FindObjectsOfType<Recorder>(),
              (std::vector<Recorder*>{a->GetComponent<Recorder>(), tappable}))
        << "a derived type counts as its base, in creation order";
    // Tappable is a second base, so the pointer has to be adjusted from the component; static_cast
    // gives the adjusted address to compare with.
    EXPECT_EQ(scene->FindObjectOfType<Tappable>(), static_cast<Tappable*>(tappable));

    b->SetActive(false);
    EXPECT_EQ(scene->FindObjectOfType<Tappable>(), nullptr);
    EXPECT_EQ(scene->FindObjectOfType<Tappable>(true), static_cast<Tappable*>(tappable));

    scene->Destroy(b);
    Frame();
    EXPECT_EQ(scene->FindObjectsOfType<Recorder>(true).size(), 1u);
    EXPECT_EQ(scene->FindObjectOfType<Tappable>(true), nullptr);
}

TEST_F(SceneLifecycle, TimeScaleStopsGameTimeButNotRealTime) {
    Frame(0.5f);
    scene->GetTime().timeScale = 0;
    // Half a second passes with the scale at 0: game time stays at 0.5, unscaled time reaches 1.0,
    // and the frame still counts.
    Frame(0.5f);
    EXPECT_FLOAT_EQ(scene->GetTime().time, 0.5f);
    EXPECT_FLOAT_EQ(scene->GetTime().unscaledTime, 1.0f);
    EXPECT_FLOAT_EQ(scene->GetTime().deltaTime, 0.0f);
    EXPECT_EQ(scene->GetTime().frameCount, 2);
}

TEST(Transform, ChildFollowsParentPose) {
    Scene scene;
    GameObject* parent = scene.CreateObject("p");
    GameObject* child = scene.CreateObject("c", parent);
    parent->GetTransform().SetPosition({10, 0, 0});
    parent->GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
    parent->GetTransform().SetLocalScale({2, 2, 2});
    // Scale, rotation and position apply in that order: (0, 0, 1) doubles to (0, 0, 2), turns to
    // (2, 0, 0) and moves to (12, 0, 0).
    child->GetTransform().SetLocalPosition({0, 0, 1});
    EXPECT_TRUE(Vector3::Approximately(child->GetTransform().Position(), {12, 0, 0}));

    // The way back: 5 above the parent, divided by the scale of 2, is 2.5, and the turn about y
    // leaves it alone.
    child->GetTransform().SetPosition({10, 5, 0});
    EXPECT_TRUE(Vector3::Approximately(child->GetTransform().LocalPosition(), {0, 2.5f, 0}));
    child->SetParent(nullptr);
    EXPECT_TRUE(Vector3::Approximately(child->GetTransform().Position(), {10, 5, 0}))
        << "leaving the parent keeps the world pose";
}

TEST(Math, EulerAnglesRoundTripAndCompose) {
    const Vector3 cases[] = {{0, 0, 0}, {30, 45, 60}, {10, 200, 350}, {300, 10, 20}};
    for (Vector3 e : cases) {
        const Quaternion q = Quaternion::Euler(e);
        // Compares rotations and not angles, because different angle triples can describe the same
        // rotation.
        EXPECT_TRUE(Quaternion::SameRotation(q, Quaternion::Euler(q.EulerAngles()))) << ToString(e);
    }
    // z first, then x, then y.
    const Quaternion q = Quaternion::Euler(90, 90, 0);
    // Forward turned about x points straight down, where the turn about y cannot move it. In the
    // other order the result would be (1, 0, 0).
    EXPECT_TRUE(Vector3::Approximately(q * Vector3::Forward(), {0, -1, 0}));
    EXPECT_TRUE(
        Vector3::Approximately(Quaternion::Euler(0, 90, 0) * Vector3::Forward(), {1, 0, 0}));
}

}  // namespace
}  // namespace tuvelo

namespace tuvelo {
namespace {

class SceneTweens : public test::SceneTest {};
struct Plain : Component {};

TEST_F(SceneTweens, TweensRunInTheFrameScaledByTimeAndDieSilentlyWithTheirOwner) {
    GameObject* o = scene->CreateObject("tile");
    Component* owner = o->AddComponent<Plain>();
    float value = 0;
    bool callbackRan = false;
    scene->Tweens()
        .To<float>([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetOwner(owner)
        .OnKill([&] { callbackRan = true; });
    // Linear easing from 0 to 1 over one second makes the value equal to the elapsed game time,
    // 0.5 here.
    scene->RunFor(0.5f, 0.05f);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    scene->GetTime().timeScale = 0;
    scene->RunFor(1.0f, 0.05f);
    EXPECT_NEAR(value, 0.5f, 1e-4f) << "scaled tweens stand still";
    scene->GetTime().timeScale = 1;
    scene->Destroy(o);
    // The destroyed owner takes its tween with it by the end of this frame, without OnKill being
    // called.
    Frame();
    EXPECT_EQ(scene->Tweens().ActiveCount(), 0);
    EXPECT_FALSE(callbackRan) << "no callback may touch a destroyed owner";
}

}  // namespace
TEST_F(SceneLifecycle, ALastSiblingComesAfterTheOthersAndARootStaysPut) {
    GameObject* parent = scene->CreateObject("parent");
    GameObject* a = scene->CreateObject("a", parent);
    GameObject* b = scene->CreateObject("b", parent);
    // The children stand as a, b before this call and as b, a after it, with indexes counted from
    // 0.
    a->SetAsLastSibling();
    EXPECT_EQ(parent->Child(0), b);
    EXPECT_EQ(parent->Child(1), a);
    EXPECT_EQ(a->SiblingIndex(), 1);
    parent->SetAsLastSibling();  // a root: nothing to reorder
    EXPECT_EQ(parent->Parent(), nullptr);
}

}  // namespace tuvelo
