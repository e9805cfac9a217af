// Scenes: single and additive loads, held activation, unload, objects kept across loads and the
// release of unused resources.
#include "platform/resources.h"
#include "testkit/engine_fixture.h"

namespace fw::engine {
namespace {

// Steps scene loads and unloads frame by frame and checks which objects woke, died or stayed. The
// fixture registers three scenes, each of which builds one object with a Marker, and the markers
// write to this shared list in the order they are called. Requests only take effect as frames run,
// so the tests ask, run some frames and then look at the list, the scene manager and the
// operation.
std::vector<std::string> events;

class Marker : public Behaviour {
public:
    void Awake() override { events.push_back("Awake " + gameObject()->name()); }
    void OnDestroy() override { events.push_back("OnDestroy " + gameObject()->name()); }
};

class SceneTest : public testing::EngineTest {
protected:
    void SetUp() override {
        // The base comes first because app is used below. The list outlives a single test, so it
        // is emptied before each one.
        EngineTest::SetUp();
        events.clear();
        auto& reg = app->sceneManager().registry();
        // Start and Main can be loaded by index 0 and 1; the tests load Track, registered with -1,
        // by name only.
        for (auto [name, index] : {std::pair{"Start", 0}, {"Main", 1}, {"Track", -1}}) {
            // The builder keeps its own copy of the name, since it runs later and again on each
            // load of the scene.
            reg.Register(name, index, [n = std::string(name)](Scene&) {
                GameObject::Create(n + "Object")->AddComponent<Marker>();
            });
        }
    }
    SceneManager& sm() { return app->sceneManager(); }
};

TEST_F(SceneTest, SingleLoadReplacesScenesAdditiveAddsThem) {
    ASSERT_TRUE(sm().LoadScene("Start"));
    Frames(2);
    EXPECT_EQ(sm().GetActiveScene()->name(), "Start");
    auto op = sm().LoadSceneAsync(1);
    ASSERT_TRUE(op);
    Frames(3);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(sm().sceneCount(), 1);
    EXPECT_EQ(sm().GetActiveScene()->name(), "Main");
    // The whole list is compared, so the order counts too: the old object is destroyed before the
    // new one wakes.
    EXPECT_EQ(events, (std::vector<std::string>{"Awake StartObject", "OnDestroy StartObject",
                                                "Awake MainObject"}));
    auto add = sm().LoadSceneAsync("Track", LoadSceneMode::Additive);
    Frames(3);
    EXPECT_EQ(sm().sceneCount(), 2);
    EXPECT_EQ(sm().GetActiveScene()->name(), "Main") << "additive loads leave the active scene";
    EXPECT_TRUE(sm().SetActiveScene(sm().GetSceneByName("Track")));
    // New objects go to the active scene, so this one belongs to Track and disappears when Track
    // is unloaded.
    GameObject* made = GameObject::Create("madeInTrack");
    EXPECT_EQ(made->scene()->name(), "Track");
    auto unload = sm().UnloadSceneAsync("Track");
    Frames(2);
    EXPECT_TRUE(unload->isDone());
    EXPECT_EQ(sm().GetSceneByName("Track"), nullptr);
    EXPECT_EQ(GameObject::Find("madeInTrack"), nullptr);
    // Unloading the active scene makes the remaining one active again.
    EXPECT_EQ(sm().GetActiveScene()->name(), "Main");
}

TEST_F(SceneTest, HeldLoadActivatesOnlyWhenAllowed) {
    sm().LoadScene("Start");
    Frames(1);
    auto op = sm().LoadSceneAsync(1);
    // This has to be set before a frame runs, or the load could activate at once.
    op->allowSceneActivation = false;
    int completions = 0;
    op->completed.Add([&](void*, const AsyncOperation&) { ++completions; });
    // Other loads here finish within three frames, so after 120 only the flag can be holding this
    // one back.
    Frames(120);
    // A held load stops at 0.9; the rest belongs to the activation.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(GameObject::Find("MainObject"), nullptr) << "built but not active";
    EXPECT_NE(GameObject::Find("StartObject"), nullptr);
    EXPECT_EQ(std::count(events.begin(), events.end(), "Awake MainObject"), 0);
    // Objects made meanwhile in the visible scene live normally.
    GameObject::Create("meanwhile")->AddComponent<Marker>();
    // No frame has run since the component was added, so Awake is called within AddComponent.
    EXPECT_EQ(events.back(), "Awake meanwhile");
    op->allowSceneActivation = true;
    // The scene is already built, so a single frame is enough to swap it in.
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(completions, 1);
    EXPECT_NE(GameObject::Find("MainObject"), nullptr);
    EXPECT_EQ(GameObject::Find("StartObject"), nullptr);
}

TEST_F(SceneTest, HeldLoadHoldsBackLaterOperations) {
    sm().LoadScene("Start");
    Frames(1);
    auto held = sm().LoadSceneAsync("Main", LoadSceneMode::Additive);
    held->allowSceneActivation = false;
    auto next = sm().LoadSceneAsync("Track", LoadSceneMode::Additive);
    Frames(10);
    // Track is not held itself, but operations run in the order they were asked for and Main is
    // still in front.
    EXPECT_FALSE(next->isDone());
    held->allowSceneActivation = true;
    Frames(3);
    EXPECT_TRUE(next->isDone());
    EXPECT_EQ(sm().sceneCount(), 3);
}

TEST_F(SceneTest, DontDestroyOnLoadSurvivesSingleLoads) {
    sm().LoadScene("Start");
    Frames(1);
    GameObject* keep = GameObject::Create("keep");
    GameObject* child = GameObject::Create("keepChild", keep->transform());
    sm().DontDestroyOnLoad(keep);
    // Only the parent was passed, and the child moves along with it.
    EXPECT_EQ(child->scene(), sm().dontDestroyOnLoadScene());
    // A raw pointer would stay non-null after the object was gone, so survival is tested through
    // the Ref.
    Ref<GameObject> ref(keep);
    sm().LoadScene("Main");
    Frames(2);
    sm().LoadScene("Start");
    Frames(2);
    EXPECT_TRUE(ref);
    EXPECT_EQ(GameObject::Find("keepChild"), child);
}

TEST_F(SceneTest, UnknownScenesAndInvalidUnloadsAreReported) {
    testing::LogCapture log;
    EXPECT_FALSE(sm().LoadScene("Nowhere"));
    EXPECT_EQ(sm().LoadSceneAsync(42), nullptr);
    EXPECT_TRUE(log.Contains("Nowhere"));
    sm().LoadScene("Start");
    Frames(1);
    EXPECT_EQ(sm().UnloadSceneAsync("Start"), nullptr) << "the last scene stays";
}

struct Blob {
    int size = 0;
};

TEST_F(SceneTest, UnloadUnusedAssetsFreesOnlyUnreferencedResourcesAsynchronously) {
    int loads = 0;
    // The count rises only when the loader really runs, so loads served from the cache leave it
    // alone.
    Resources::RegisterLoader<Blob>([&](const std::string&) {
        ++loads;
        return std::make_shared<Blob>();
    });
    auto held = Resources::Load<Blob>("a");
    // The result is dropped at once, which leaves b without a user, while held keeps a in use.
    Resources::Load<Blob>("b");
    EXPECT_EQ(Resources::Load<Blob>("a"), held) << "cached";
    EXPECT_EQ(loads, 2);
    auto op = sm().UnloadUnusedAssets();
    // The release is spread over frames: it is unfinished at the request and after one frame, and
    // done after the second.
    EXPECT_FALSE(op->isDone());
    Frames(1);
    EXPECT_FALSE(op->isDone());
    Frames(1);
    EXPECT_TRUE(op->isDone());
    // Resource a is still cached and b has to be loaded again, so the count goes from 2 to 3.
    Resources::Load<Blob>("a");
    Resources::Load<Blob>("b");
    EXPECT_EQ(loads, 3) << "only the unreferenced one was freed";
}

}  // namespace
}  // namespace fw::engine
