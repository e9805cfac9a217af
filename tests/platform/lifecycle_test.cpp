// Life cycle of behaviours: order of the callbacks, activation, Start timing, deferred destroy,
// execution order and weak references.
#include "platform/prefab.h"
#include "testkit/engine_fixture.h"

#include <string>
#include <utility>
#include <vector>

namespace fw::engine {
namespace {

// All recording behaviours write to this one list, so the order of calls across different objects
// can be compared. It outlives each test, which is why SetUp empties it.
std::vector<std::string> calls;

class Recorder : public Behaviour {
public:
    // Add searches for this default as a prefix, so changing it means changing the search there as
    // well.
    std::string id = "r";
    void Awake() override { calls.push_back(id + ".Awake"); }
    void OnEnable() override { calls.push_back(id + ".OnEnable"); }
    void Start() override { calls.push_back(id + ".Start"); }
    void FixedUpdate() override { calls.push_back(id + ".FixedUpdate"); }
    void Update() override { calls.push_back(id + ".Update"); }
    void LateUpdate() override { calls.push_back(id + ".LateUpdate"); }
    void OnDisable() override { calls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(id + ".OnDestroy"); }
};

class LifecycleTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        calls.clear();
        face->SetFrameTime(0.02);  // exactly one fixed step per frame
    }
    // Adds a recorder and puts its id into the entries it has already logged: with the id "a",
    // "r.Awake" becomes "a.Awake", as substr(1) drops the r and keeps the dot. Every entry
    // starting with "r." is renamed, so one left by another recorder that still has the default id
    // would be relabelled too. On an inactive object nothing has been logged yet, and the id is in
    // place before Awake.
    Recorder* Add(GameObject* go, std::string id) {
        auto* r = go->AddComponent<Recorder>();
        r->id = std::move(id);
        // AddComponent wakes at once; the id is set after Awake, so rename those entries.
        for (auto& c : calls)
            if (c.rfind("r.", 0) == 0) c = r->id + c.substr(1);
        return r;
    }
    // Returns the entries and leaves the list empty, so each check sees just what happened since
    // the last Take.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }
};

using Calls = std::vector<std::string>;

TEST_F(LifecycleTest, CallbackOrderThroughTheWholeLife) {
    struct Step {
        const char* what;
        std::function<void(LifecycleTest&, GameObject*, Recorder*)> act;
        Calls expected;
    };
    GameObject* go = Make("a");
    Recorder* r = Add(go, "a");
    EXPECT_EQ(Take(), (Calls{"a.Awake", "a.OnEnable"}));

    // The steps run in sequence, each starting from the state the one before it left, so they
    // can't be reordered or dropped alone. Enabling or activating again brings OnEnable but no
    // second Start. A started behaviour that is due for destruction still gets its whole frame
    // before OnDisable and OnDestroy.
    std::vector<Step> steps = {
        {"first frame",
         [](auto& t, auto*, auto*) { t.Frames(1); },
         {"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}},
        {"second frame",
         [](auto& t, auto*, auto*) { t.Frames(1); },
         {"a.FixedUpdate", "a.Update", "a.LateUpdate"}},
        {"disable behaviour",
         [](auto&, auto*, Recorder* b) { b->SetEnabled(false); },
         {"a.OnDisable"}},
        {"frame while disabled", [](auto& t, auto*, auto*) { t.Frames(1); }, {}},
        {"enable behaviour",
         [](auto&, auto*, Recorder* b) { b->SetEnabled(true); },
         {"a.OnEnable"}},
        {"deactivate object",
         [](auto&, GameObject* g, auto*) { g->SetActive(false); },
         {"a.OnDisable"}},
        {"deactivate again", [](auto&, GameObject* g, auto*) { g->SetActive(false); }, {}},
        {"activate object",
         [](auto&, GameObject* g, auto*) { g->SetActive(true); },
         {"a.OnEnable"}},
        {"destroy is deferred", [](auto&, GameObject* g, auto*) { Object::Destroy(g); }, {}},
        {"end of frame destroys",
         [](auto& t, auto*, auto*) { t.Frames(1); },
         {"a.FixedUpdate", "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}},
        {"nothing after destroy", [](auto& t, auto*, auto*) { t.Frames(2); }, {}},
    };
    // The recorder is read through the reference for each step, so the step after the destruction
    // receives null. The object pointer is not refreshed and dangles by then; that last step
    // ignores both.
    Ref<Recorder> ref(r);
    for (auto& s : steps) {
        s.act(*this, go, ref.Get());
        EXPECT_EQ(Take(), s.expected) << s.what;
    }
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, AwakeRunsForDisabledBehaviourButOnlyOnFirstActivation) {
    GameObject* go = Make("inactive");
    // The object must be inactive before the recorder is added, or AddComponent would wake it at
    // once.
    go->SetActive(false);
    Recorder* r = Add(go, "x");
    EXPECT_EQ(Take(), Calls{});  // asleep until its object is active
    // No OnDisable follows from this, since the behaviour has not been enabled yet.
    r->SetEnabled(false);
    go->SetActive(true);
    EXPECT_EQ(Take(), (Calls{"x.Awake"}));  // awake but not enabled
    Frames(1);
    EXPECT_EQ(Take(), Calls{});  // no Start while disabled
    // OnEnable answers this call. Start was held back while the behaviour was disabled and runs in
    // the frame below, ahead of the first updates.
    r->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(Take(),
              (Calls{"x.OnEnable", "x.Start", "x.FixedUpdate", "x.Update", "x.LateUpdate"}));
}

TEST_F(LifecycleTest, ActivationCascadesToChildrenButRespectsTheirOwnFlag) {
    GameObject* parent = Make("p");
    GameObject* child = Make("c", parent->transform());
    GameObject* off = Make("off", parent->transform());
    off->SetActive(false);
    Add(parent, "p");
    Add(child, "c");
    Add(off, "off");
    // Drops the wake-up calls of p and c. The recorder on off has logged nothing, because its
    // object was inactive when it was added.
    Take();
    parent->SetActive(false);
    // The parent is told before its child. The recorder on off gets no OnDisable, as it was never
    // enabled.
    EXPECT_EQ(Take(), (Calls{"p.OnDisable", "c.OnDisable"}));
    EXPECT_FALSE(child->activeInHierarchy());
    // The child's own flag is untouched by its parent, which is how the parent's return can bring
    // it back while off stays asleep.
    EXPECT_TRUE(child->activeSelf());
    parent->SetActive(true);
    EXPECT_EQ(Take(), (Calls{"p.OnEnable", "c.OnEnable"}));
    // This is the first time off is active in the hierarchy, so its Awake comes now, long after it
    // was added.
    off->SetActive(true);
    EXPECT_EQ(Take(), (Calls{"off.Awake", "off.OnEnable"}));
}

TEST_F(LifecycleTest, ReparentingUnderInactiveParentDisables) {
    GameObject* inactive = Make("inactive");
    inactive->SetActive(false);
    GameObject* go = Make("go");
    Add(go, "g");
    Take();
    // The object's own flag stays set, but its new parent makes it inactive in the hierarchy,
    // which disables the recorder. Becoming a root again undoes that.
    go->transform()->SetParent(inactive->transform());
    EXPECT_EQ(Take(), (Calls{"g.OnDisable"}));
    go->transform()->SetParent(nullptr);
    EXPECT_EQ(Take(), (Calls{"g.OnEnable"}));
}

class Spawner : public Behaviour {
public:
    bool spawned = false;
    void Update() override {
        calls.push_back("spawner.Update");
        // The call is logged before this check, so later frames still show the spawner's Update
        // without creating another object.
        if (spawned) return;
        spawned = true;
        // The new recorder wakes inside AddComponent, before the next line names it. Its Awake and
        // OnEnable are therefore logged under "r" and its later calls under "late".
        auto* r = GameObject::Create("late")->AddComponent<Recorder>();
        r->id = "late";
    }
};

TEST_F(LifecycleTest, StartRunsBeforeFirstUpdateForBehaviourCreatedMidFrame) {
    Make("s")->AddComponent<Spawner>();
    Frames(1);
    // Created during Update: woken at once, started and first updated in the next frame.
    EXPECT_EQ(Take(), (Calls{"spawner.Update", "r.Awake", "r.OnEnable"}));
    Frames(1);
    // Start and FixedUpdate of the new behaviour come before the spawner's Update, because each
    // phase runs through all behaviours before the next phase begins.
    EXPECT_EQ(Take(), (Calls{"late.Start", "late.FixedUpdate", "spawner.Update", "late.Update",
                             "late.LateUpdate"}));
}

class Early : public Recorder {
public:
    // Lower numbers run earlier, so this goes ahead of the plain recorders. Late has no such
    // constant and gets its place from SetExecutionOrder at run time.
    static constexpr int kExecutionOrder = -100;
};
class Late : public Recorder {};

TEST_F(LifecycleTest, ExecutionOrderDecidesEveryPhaseWhateverTheCreationOrder) {
    SetExecutionOrder<Late>(50);
    app->SuspendAwake();  // as a scene build or a prefab: wake all together
    GameObject* go = Make("o");
    // With waking suspended, each id is set before Awake runs, so these entries need no renaming.
    // The components are added in the reverse of the expected order, so creation order can't
    // produce the right result by chance.
    go->AddComponent<Late>()->id = "late";
    go->AddComponent<Recorder>()->id = "plain";
    go->AddComponent<Early>()->id = "early";
    app->ResumeAwake();
    // Awake and OnEnable run as a pair for each behaviour, not as two rounds over all of them.
    // Start and the update phases below do go round by round.
    EXPECT_EQ(Take(), (Calls{"early.Awake", "early.OnEnable", "plain.Awake", "plain.OnEnable",
                             "late.Awake", "late.OnEnable"}));
    Frames(1);
    EXPECT_EQ(Take(),
              (Calls{"early.Start", "plain.Start", "late.Start", "early.FixedUpdate",
                     "plain.FixedUpdate", "late.FixedUpdate", "early.Update", "plain.Update",
                     "late.Update", "early.LateUpdate", "plain.LateUpdate", "late.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredAndRefsReadNullAfterwards) {
    GameObject* parent = Make("parent");
    GameObject* child = Make("child", parent->transform());
    Recorder* r = Add(child, "c");
    Ref<GameObject> parentRef(parent), childRef(child);
    Ref<Recorder> recRef(r);
    Ref<Transform> transformRef(child->transform());
    Take();
    // Only the parent is named, but the request takes its child and the child's components along,
    // as the four references show after the frame.
    Object::Destroy(parent);
    EXPECT_TRUE(childRef) << "still there until the end of the frame";
    EXPECT_TRUE(parent->IsDestroyRequested());
    Frames(1);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(recRef);
    EXPECT_FALSE(transformRef);
    EXPECT_EQ(GameObject::Find("child"), nullptr);
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsItsObject) {
    GameObject* go = Make("keep");
    Recorder* r = Add(go, "k");
    Take();
    // Unlike a started behaviour, which still gets its last frame, this one goes from here
    // straight to OnDisable and OnDestroy, with no updates between.
    Object::Destroy(r);
    Frames(1);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    // Destroyed before its first frame: it never starts.
    EXPECT_EQ(Take(), (Calls{"k.OnDisable", "k.OnDestroy"}));
    EXPECT_EQ(GameObject::Find("keep"), go);
}

// Behaviours that have only some of the per-frame callbacks, side by side with ones that have
// them all: each gets exactly the callbacks it has, in the list's order, frame after frame; one
// switched off misses them until it is on again, and one destroyed at once by a behaviour before
// it in the same phase is not called any more.
class UpdateOnly : public Behaviour {
public:
    std::string id;
    Behaviour* victim = nullptr;  // destroyed at once in the second frame
    int frames = 0;
    void Update() override {
        calls.push_back(id + ".Update");
        // The test is for equality so that it holds once: victim is a plain pointer that dangles
        // after this call and must not be passed on in a later frame.
        if (++frames == 2 && victim) Object::DestroyImmediate(victim);
    }
};
class LateOnly : public Behaviour {
public:
    std::string id;
    void LateUpdate() override { calls.push_back(id + ".LateUpdate"); }
};

TEST_F(LifecycleTest, EachBehaviourGetsTheCallbacksItHasAndNoOthers) {
    auto* u = Make("u")->AddComponent<UpdateOnly>();
    u->id = "u";
    auto* l = Make("l")->AddComponent<LateOnly>();
    l->id = "l";
    Recorder* all = Add(Make("all"), "all");
    Recorder* doomed = Add(Make("doomed"), "doomed");
    // The doomed recorder was created after u, so in the Update phase its turn is still to come
    // when u destroys it.
    u->victim = doomed;
    Take();
    Frames(1);
    EXPECT_EQ(Take(), (Calls{"all.Start", "doomed.Start", "all.FixedUpdate", "doomed.FixedUpdate",
                             "u.Update", "all.Update", "doomed.Update", "l.LateUpdate",
                             "all.LateUpdate", "doomed.LateUpdate"}));
    all->SetEnabled(false);
    Frames(1);
    // The doomed recorder had its FixedUpdate, then was destroyed in the middle of the Update
    // phase. OnDisable and OnDestroy follow at once, and its own Update and LateUpdate are missed.
    EXPECT_EQ(Take(), (Calls{"all.OnDisable", "doomed.FixedUpdate", "u.Update", "doomed.OnDisable",
                             "doomed.OnDestroy", "l.LateUpdate"}));
    all->SetEnabled(true);
    Frames(2);
    // Being switched off did not cost the recorder its place: it still comes after u and l, and it
    // does not start a second time.
    EXPECT_EQ(Take(), (Calls{"all.OnEnable", "all.FixedUpdate", "u.Update", "all.Update",
                             "l.LateUpdate", "all.LateUpdate", "all.FixedUpdate", "u.Update",
                             "all.Update", "l.LateUpdate", "all.LateUpdate"}));
}

// A track's unload destroys thousands of behaviours at once, woken and never woken (inactive),
// of every execution order, some created in the same frame: exactly those stop, and the
// survivors keep their order.
TEST_F(LifecycleTest, DestroyingManyBehavioursStopsExactlyThoseAndKeepsTheOrderOfTheRest) {
    SetExecutionOrder<Late>(50);
    GameObject* doomed = Make("doomed");
    GameObject* sleeping = Make("sleeping", doomed->transform());
    // Recorders added below this object are never woken, so the destruction also has to deal with
    // behaviours that were never enabled.
    sleeping->SetActive(false);
    std::vector<std::string> survivors;
    for (int i = 0; i < 40; ++i) {
        const std::string id = std::to_string(i);
        GameObject* keep = Make("keep" + id);
        if (i % 3 == 0)
            keep->AddComponent<Early>()->id = "e" + id;
        else if (i % 3 == 1)
            keep->AddComponent<Late>()->id = "l" + id;
        else
            keep->AddComponent<Recorder>()->id = "p" + id;
        doomed->AddComponent<Late>()->id = "dl" + id;
        doomed->AddComponent<Early>()->id = "de" + id;
        sleeping->AddComponent<Recorder>()->id = "ds" + id;
        // The frame after round 20 starts the behaviours of the first 21 rounds. Those of the last
        // 19 rounds have not run a frame when the destruction is requested.
        if (i == 20) Frames(1);  // half of them merged into the running list, half incoming
    }
    // The expected order is early, plain, late, and by creation within each group: e0, e3 and so
    // on to e39, then p2 to p38, then l1 to l37.
    for (int i = 0; i < 40; i += 3) survivors.push_back("e" + std::to_string(i) + ".Update");
    for (int i = 2; i < 40; i += 3) survivors.push_back("p" + std::to_string(i) + ".Update");
    for (int i = 1; i < 40; i += 3) survivors.push_back("l" + std::to_string(i) + ".Update");
    Object::Destroy(doomed);
    // This frame carries out the destruction, and its calls are thrown away because the doomed may
    // still appear in them. The next frame shows the survivors alone.
    Frames(1);
    Take();
    Frames(1);
    Calls updates;
    // The dot in the suffix matters: without it FixedUpdate and LateUpdate entries would match
    // too.
    for (auto& c : Take())
        if (c.ends_with(".Update")) updates.push_back(c);
    EXPECT_EQ(updates, survivors);
}

TEST_F(LifecycleTest, PrefabWakesInExecutionOrderUnderItsParent) {
    Prefabs::Register("pair", [](GameObject& root) {
        // The inner object is built first yet wakes second. Waking waits until the whole prefab is
        // built and then follows the execution order, where Early on the root comes first. The ids
        // are set by then, so the entries carry the right names.
        GameObject::Create("inner", root.transform())->AddComponent<Recorder>()->id = "inner";
        root.AddComponent<Early>()->id = "root";
    });
    GameObject* parent = Make("holder");
    GameObject* copy = Prefabs::Instantiate("pair", parent->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform()->parent(), parent->transform());
    EXPECT_EQ(Take(), (Calls{"root.Awake", "root.OnEnable", "inner.Awake", "inner.OnEnable"}));
    testing::LogCapture log;
    // An unknown name gives null and a log line that contains the name.
    EXPECT_EQ(Prefabs::Instantiate("missing"), nullptr);
    EXPECT_TRUE(log.Contains("missing"));
}

class IGreeter {
public:
    virtual ~IGreeter() = default;
    virtual std::string Hello() = 0;
};
class Greeter : public Behaviour, public IGreeter {
public:
    std::string Hello() override { return "hi"; }
};

TEST_F(LifecycleTest, QueriesByTypeInterfaceNameAndTag) {
    GameObject* a = Make("a");
    a->AddComponent<Greeter>();
    a->SetTag("Player");
    GameObject* hidden = Make("hidden");
    hidden->AddComponent<Greeter>();
    hidden->SetTag("Player");
    // An inactive object is skipped by the searches by type, name and tag below, unless the type
    // search is passed true.
    hidden->SetActive(false);
    // The interface has no link to the engine's own classes, yet the reference must notice when
    // the component behind it is destroyed, which the last check relies on.
    Ref<IGreeter> byInterface(FindObjectOfType<IGreeter>());
    ASSERT_TRUE(byInterface);
    EXPECT_EQ(byInterface->Hello(), "hi");
    EXPECT_EQ(FindObjectsOfType<Greeter>().size(), 1u);
    EXPECT_EQ(FindObjectsOfType<Greeter>(true).size(), 2u);
    EXPECT_EQ(GameObject::Find("a"), a);
    EXPECT_EQ(GameObject::Find("hidden"), nullptr);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player").size(), 1u);
    EXPECT_EQ(a->transform()->Find("x"), nullptr);
    GameObject* deep = Make("deep", Make("mid", a->transform())->transform());
    // The path is followed from a downwards, one child name per slash, and a itself is not part of
    // it.
    EXPECT_EQ(a->transform()->Find("mid/deep"), deep->transform());
    Object::Destroy(a);
    Frames(1);
    EXPECT_FALSE(byInterface);
}

// Components of many kinds, each holding two interfaces behind its behaviour part (so neither
// lies at the start of the object); odd kinds leave the first one out.
class IFirstPart {
public:
    virtual ~IFirstPart() = default;
    virtual int First() const = 0;
};
class ISecondPart {
public:
    virtual ~ISecondPart() = default;
    virtual int Second() const = 0;
};
// The number tells which kind answered and the sign which interface, so a pointer to the wrong
// component or the wrong part shows up as a wrong value.
template <int N>
class Both : public Behaviour, public IFirstPart, public ISecondPart {
public:
    int First() const override { return N; }
    int Second() const override { return -N; }
};
template <int N>
class SecondOnly : public Behaviour, public ISecondPart {
public:
    int Second() const override { return -N; }
};

// Adds one component for each N, Both for even and SecondOnly for odd numbers. The fold over the
// comma operator runs from left to right, so the components lie in the order of N, which the index
// checks below depend on. The casts give both branches of the conditional one common type.
template <int... N>
void AddKinds(GameObject* go, std::integer_sequence<int, N...>) {
    ((N % 2 == 0 ? static_cast<Component*>(go->AddComponent<Both<N>>())
                 : static_cast<Component*>(go->AddComponent<SecondOnly<N>>())),
     ...);
}

// Type look-ups answer from what they learnt of each kind; asked again and again over many kinds
// they still hand back the interface part of the right component, as dynamic_cast does.
TEST_F(LifecycleTest, InterfaceLookUpsFindTheRightPartOfEveryKindOfComponent) {
    // This has to stay even: then kKinds - 1 is odd and SecondOnly of that number exists for the
    // look-up below, and exactly half the kinds have the first interface.
    constexpr int kKinds = 48;
    std::vector<GameObject*> objects;
    for (int round = 0; round < 3; ++round) {
        GameObject* go = Make("kinds");
        AddKinds(go, std::make_integer_sequence<int, kKinds>{});
        objects.push_back(go);
        // Objects from earlier rounds are asked again, so the same look-ups are repeated after
        // their types have been met before.
        for (GameObject* o : objects) {
            SCOPED_TRACE(round);
            const auto& parts = o->components();
            std::vector<ISecondPart*> seconds = o->GetComponents<ISecondPart>();
            std::vector<IFirstPart*> firsts = o->GetComponents<IFirstPart>();
            std::vector<ISecondPart*> castSeconds;
            std::vector<IFirstPart*> castFirsts;
            for (const auto& c : parts) {
                if (auto* second = dynamic_cast<ISecondPart*>(c.get()))
                    castSeconds.push_back(second);
                if (auto* first = dynamic_cast<IFirstPart*>(c.get())) castFirsts.push_back(first);
            }
            // Comparing the pointers themselves catches a wrong offset into the component as well
            // as a missing, extra or misplaced entry.
            EXPECT_EQ(seconds, castSeconds);
            EXPECT_EQ(firsts, castFirsts);
            ASSERT_EQ(firsts.size(), static_cast<std::size_t>(kKinds / 2));
            // Only even kinds have this interface, so entry i belongs to N = 2i: entry 5 is
            // Both<10> and answers 10. Every kind has the second one, so there entry 5 is kind 5
            // and answers -5.
            for (std::size_t i = 0; i < firsts.size(); ++i)
                EXPECT_EQ(firsts[i]->First(), static_cast<int>(2 * i));
            for (std::size_t i = 0; i < seconds.size(); ++i)
                EXPECT_EQ(seconds[i]->Second(), -static_cast<int>(i));
            EXPECT_EQ(o->GetComponent<IFirstPart>()->First(), 0);
            EXPECT_EQ(o->GetComponent<SecondOnly<kKinds - 1>>()->Second(), 1 - kKinds);
            EXPECT_EQ(o->GetComponent<Greeter>(), nullptr);
        }
    }
    // Many components in three objects match, and the search returns the first match on the object
    // created first.
    EXPECT_EQ(FindObjectOfType<ISecondPart>(), objects[0]->GetComponent<ISecondPart>());
}

}  // namespace
}  // namespace fw::engine
