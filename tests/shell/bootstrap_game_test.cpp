// The bootstrap of the main scene: the language it picks and stores, what it builds and in which
// order, that it drives the screen engine every frame and physics step, and what it reports when
// the scene lacks the UI root or the covers.
#include "platform/ecs/container.h"
#include "platform/game_object.h"
#include "platform/prefs.h"
#include "platform/time.h"
#include "screens/bonus_results/bonus_debreifing_controller.h"
#include "screens/bonus_results/bonus_fail_controller.h"
#include "screens/framework/resize_screen_handler.h"
#include "screens/framework/scene_objects.h"
#include "screens/in_game/in_game_controller.h"
#include "screens/lobby/lobby_controller.h"
#include "screens/localization/text_loader.h"
#include "screens/results/bonus_track_controller.h"
#include "screens/results/debreifing_controller.h"
#include "screens/results/fail_controller.h"
#include "screens/rewards/flying_coins_controller.h"
#include "screens/shop/offer_controller.h"
#include "screens/shop/shop_controller.h"
#include "testkit/startup_fixture.h"

#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

namespace fw {
namespace {

struct LanguageCase {
    const char* system;                // as the platform names it
    std::optional<std::string> stale;  // "Language" stored by an earlier start
    LanguageId expected;
};

class LanguageSelectionTest : public testing::StartupTest,
                              public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(LanguageSelectionTest, PicksTheLanguageFromTheSystemAndStoresItsName) {
    const LanguageCase& c = GetParam();
    face->SetSystemLanguage(c.system);
    if (c.stale) app->prefs().SetString(Game::kLanguagePrefsKey, *c.stale);
    BootMainScene();
    Game* game = FindGame();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->TextLoader(), nullptr);
    EXPECT_EQ(game->TextLoader()->Language(), c.expected);
    EXPECT_EQ(app->prefs().GetString(Game::kLanguagePrefsKey),
              std::string(LanguageIdName(c.expected)));
}

INSTANTIATE_TEST_SUITE_P(
    SystemLanguages, LanguageSelectionTest,
    ::testing::Values(LanguageCase{"English", std::nullopt, LanguageId::English},
                      LanguageCase{"Russian", std::nullopt, LanguageId::Russian},
                      LanguageCase{"Arabic", std::nullopt, LanguageId::Arabic},
                      LanguageCase{"Chinese (Traditional)", std::nullopt, LanguageId::ChineseSimp},
                      LanguageCase{"Chinese (Simplified)", std::nullopt, LanguageId::ChineseSimp},
                      LanguageCase{"Chinese", std::nullopt, LanguageId::ChineseSimp},
                      // Not a language of the game, and the stored name is never read back.
                      LanguageCase{"Dutch", std::string("Russian"), LanguageId::English},
                      // Names are compared exactly.
                      LanguageCase{"russian", std::nullopt, LanguageId::English},
                      LanguageCase{"Unknown", std::nullopt, LanguageId::English}));

using LanguageOverrideTest = testing::StartupTest;

TEST_F(LanguageOverrideTest, ReplacesTheSystemLanguageAndTheTextsFollowIt) {
    face->SetSystemLanguage("English");
    Game::SetSystemLanguageOverride("Chinese (Traditional)");
    BootMainScene();
    Game* game = FindGame();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(app->prefs().GetString(Game::kLanguagePrefsKey), "ChineseSimp");
    // The table is read before the screens are made, in the chosen language.
    EXPECT_EQ(game->TextLoader()->Get(TextId::Title), "自由骑行");
}

using GameTest = testing::StartupTest;

TEST_F(GameTest, CreationBuildsTheContainerTheScreensAndShowsTheCover) {
    BootMainScene();
    Game* game = FindGame();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->Engine(), nullptr);
    ASSERT_NE(game->UIRoot(), nullptr);
    EXPECT_EQ(game->UIRoot()->gameObject()->name(), "UI Root");

    // The four singletons, and the current container is the bootstrap's.
    ecs::Container& services = game->container();
    EXPECT_EQ(ecs::Container::Current(), &services);
    EXPECT_EQ(services.TryResolve<Game>(), game);
    EXPECT_EQ(services.TryResolve<IGame>(), game);
    EXPECT_EQ(services.TryResolve<ecs::Engine>(), game->Engine());
    EXPECT_EQ(services.TryResolve<IResizeScreenHandler>(),
              game->GetComponent<ResizeScreenHandler>());
    EXPECT_EQ(services.TryResolve<ITextLoader>(), game->TextLoader());

    // The screens in their creation order, each handed the bootstrap and the texts.
    Menu* menu = GetMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->Name(), "Menu");
    std::vector<std::string> order;
    for (const auto& controller : menu->Controllers()) {
        const IController& c = *controller;
        order.push_back(typeid(c).name());
    }
    // The game's screens, in the order they rely on.
    EXPECT_EQ(order,
              (std::vector<std::string>{
                  typeid(LoadingController).name(), typeid(TransitionController).name(),
                  typeid(FlyingCoinsController).name(), typeid(LobbyController).name(),
                  typeid(DebreifingController).name(), typeid(BonusDebreifingController).name(),
                  typeid(BonusFailController).name(), typeid(BonusTrackController).name(),
                  typeid(FailController).name(), typeid(InGameController).name(),
                  typeid(SpecialOfferController).name(), typeid(ShopController).name()}));
    LoadingController* loading = Loading();
    TransitionController* transition = Transition();
    ASSERT_NE(loading, nullptr);
    ASSERT_NE(transition, nullptr);
    EXPECT_EQ(loading->GetGame(), game);
    EXPECT_EQ(loading->GetTextLoader(), game->TextLoader());
    EXPECT_EQ(transition->GetEngine(), game->Engine());

    // The loading cover at full opacity without a fade; the transition cover hidden.
    ASSERT_NE(loading->GetView(), nullptr);
    EXPECT_TRUE(loading->IsActive());
    EXPECT_FLOAT_EQ(loading->GetView()->Alpha(), 1.0f);
    EXPECT_FALSE(transition->IsActive());
    EXPECT_FALSE(transition->GetView()->gameObject()->activeSelf());
    EXPECT_TRUE(assertions.empty());
}

// Wakes and counts what the frame loop gives it.
struct WakeProbe : engine::Behaviour {
    bool woke = false;
    void Awake() override { woke = true; }
};

TEST_F(GameTest, InactiveViewsDirectlyUnderTheRootAreActivated) {
    BootMainScene([](engine::Scene& scene) {
        engine::Transform* root = testing::FindInScene(scene, "UI Root")->transform();
        engine::GameObject* sleeper = engine::GameObject::Create("SleepingView", root);
        sleeper->AddComponent<WakeProbe>();
        engine::GameObject* inner = engine::GameObject::Create("InnerPanel", sleeper->transform());
        inner->AddComponent<WakeProbe>();
        inner->SetActive(false);
        sleeper->SetActive(false);
        // Placed inactive, as a scene may have it: the bootstrap wakes it before the covers'
        // controller looks for it.
        for (engine::Transform* child : root->children())
            if (child->gameObject()->name() == "LoadingView") child->gameObject()->SetActive(false);
    });
    engine::GameObject* sleeper = FindSceneObject("SleepingView");
    ASSERT_NE(sleeper, nullptr);
    EXPECT_TRUE(sleeper->activeSelf());
    EXPECT_TRUE(sleeper->GetComponent<WakeProbe>()->woke);
    // Only the root's direct children.
    engine::GameObject* inner = FindSceneObject("InnerPanel");
    EXPECT_FALSE(inner->activeSelf());
    EXPECT_FALSE(inner->GetComponent<WakeProbe>()->woke);
    ASSERT_NE(Loading(), nullptr);
    EXPECT_TRUE(Loading()->IsActive());
    EXPECT_TRUE(assertions.empty());
}

struct CountingSystem : ecs::System {
    int updates = 0;
    int fixedSteps = 0;
    float time = 0.0f;
    float fixedTime = 0.0f;
    void Update(float dt) override {
        ++updates;
        time += dt;
    }
    void FixedUpdate(float dt) override {
        ++fixedSteps;
        fixedTime += dt;
    }
};

struct ProbeScenario : ecs::Scenario {
    ProbeScenario() : ecs::Scenario("Probe") {}
};

TEST_F(GameTest, EveryFrameAndEveryPhysicsStepReachTheEngine) {
    // Frames longer than a physics step, so some frames hold two steps and some one.
    face->SetFrameTime(0.03);
    BootMainScene();
    Game* game = FindGame();
    ASSERT_NE(game, nullptr);
    auto& probe = game->Engine()->EmplaceScenario<ProbeScenario>().EmplaceSystem<CountingSystem>(0);
    const auto stepsBefore = app->fixedStepCount();
    const float timeBefore = engine::Time::time();
    Frames(20);
    EXPECT_EQ(probe.updates, 20);
    EXPECT_EQ(probe.fixedSteps, static_cast<int>(app->fixedStepCount() - stepsBefore));
    EXPECT_GT(probe.fixedSteps, 20);
    EXPECT_NEAR(probe.time, engine::Time::time() - timeBefore, 1e-4f);
    EXPECT_NEAR(probe.fixedTime, probe.fixedSteps * engine::Time::fixedDeltaTime(), 1e-4f);
}

TEST_F(GameTest, MissingRootAndCoversAreReportedAndTheGameGoesOn) {
    if (!engine::Log::kDevelopment) GTEST_SKIP() << "assertions are compiled out";
    Boot("NoScreens", [](engine::Scene&) {
        engine::GameObject* go = engine::GameObject::Create("Game");
        testing::AddBootstrap(*go);
    });
    const std::vector<std::string> expected = {
        "Can't find `UI Root` object on the scene!", "LoadingView not found on the scene!",
        "TransitionView not found on the scene!", "`FlyingCoinsView` is not found!",
        "Can't find `UI Root` on the scene!"};
    EXPECT_EQ(assertions, expected);
    Frames(5);
    ASSERT_NE(GetMenu(), nullptr);
    EXPECT_EQ(GetMenu()->Controllers().size(), 12u);
    EXPECT_FALSE(Loading()->IsActive());
    // Showing a cover that is not there does nothing.
    int calls = 0;
    Loading()->Show().OnComplete([&](LoadingController&) { ++calls; });
    Frames(30);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(assertions.size(), expected.size());
}

}  // namespace
}  // namespace fw
