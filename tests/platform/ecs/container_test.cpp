/*
 * Checks how a container stores services under one or more types and hands them out again. A
 * service is registered first, either shared or by reference, and InjectAll then lets the
 * registered services pull what they need through their Inject method. Wallet and Shop need each
 * other and count their injections, which shows that order does not matter and that nothing is
 * injected twice. The log is captured where a failed lookup or a refused or replaced registration
 * must leave a message.
 */
#include "platform/ecs/container.h"

#include <gtest/gtest.h>

#include <memory>

#include "testkit/engine_fixture.h"

namespace fw::ecs {
namespace {

class IAudio {
public:
    virtual ~IAudio() = default;
    virtual int Volume() const = 0;
};
// Not registered in any test, so looking it up takes the failure path.
class IMissingService {
public:
    virtual ~IMissingService() = default;
};
// The virtual destructor and the double give this base a real size, which places the IAudio part
// of AudioService at an offset.
struct Padding {
    virtual ~Padding() = default;
    double filler = 0.0;
};
// IAudio is not the first base, so its pointer differs from the object's.
class AudioService : public Padding, public IAudio {
public:
    int Volume() const override { return 7; }
};

// Wallet and Shop point at each other, so one of them has to be declared ahead.
class Shop;
class Wallet : public IInjectable {
public:
    void Inject(Container& c) override {
        shop = c.Resolve<Shop>();
        ++injections;
    }
    Shop* shop = nullptr;
    int injections = 0;
};
class Shop : public IInjectable {
public:
    void Inject(Container& c) override {
        wallet = c.Resolve<Wallet>();
        audio = c.Resolve<IAudio>();
        ++injections;
    }
    Wallet* wallet = nullptr;
    IAudio* audio = nullptr;
    int injections = 0;
};

TEST(Container, ResolvesByOwnTypeAndByInterface) {
    Container c;
    auto audio = std::make_shared<AudioService>();
    c.Register<AudioService, IAudio>(audio);
    EXPECT_EQ(c.Resolve<AudioService>(), audio.get());
    // The expected pointer is converted to IAudio first. A container that returned the plain
    // object address for every type would fail here.
    ASSERT_EQ(c.Resolve<IAudio>(), static_cast<IAudio*>(audio.get()));
    EXPECT_EQ(c.Resolve<IAudio>()->Volume(), 7);
    EXPECT_TRUE(c.Has<IAudio>());
}

TEST(Container, MissingTypeIsNullAndNamedInTheLog) {
    Container c;
    fw::testing::LogCapture log;
    EXPECT_EQ(c.Resolve<IMissingService>(), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.Contains("IMissingService")) << log.lines()[0];
    // TryResolve and Has ask without complaint: the log still holds the single line from Resolve
    // at the end.
    EXPECT_EQ(c.TryResolve<IMissingService>(), nullptr);
    EXPECT_FALSE(c.Has<IMissingService>());
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(Container, OwnsSharedInstancesButNotReferences) {
    // Watches the instance without keeping it alive, so expired() tells when the last owner let
    // go.
    std::weak_ptr<AudioService> owned;
    AudioService onStack;
    {
        Container c;
        auto audio = std::make_shared<AudioService>();
        owned = audio;
        c.Register(audio);
        // From here on the container is the only owner.
        audio.reset();
        c.Register<AudioService, IAudio>(onStack);  // replaces the owned one
        EXPECT_TRUE(owned.expired());
        EXPECT_EQ(c.Resolve<IAudio>(), &onStack);
    }
    EXPECT_EQ(onStack.Volume(), 7);
}

TEST(Container, InjectAllWiresServicesRegisteredInAnyOrder) {
    Container c;
    Wallet wallet;
    auto shop = std::make_shared<Shop>();
    c.Register<Wallet, IInjectable>(wallet);  // under two types, injected once
    // Wallet is registered before the Shop it needs, and Shop before its audio. This works because
    // nothing is resolved until InjectAll.
    c.Register(shop);
    c.Register<AudioService, IAudio>(std::make_shared<AudioService>());
    c.InjectAll();
    EXPECT_EQ(wallet.shop, shop.get());
    EXPECT_EQ(shop->wallet, &wallet);
    EXPECT_NE(shop->audio, nullptr);
    EXPECT_EQ(wallet.injections, 1);
    EXPECT_EQ(shop->injections, 1);
}

TEST(Container, ReplacedOrRemovedServicesAreNotInjected) {
    Container c;
    Wallet first;
    Wallet second;
    Wallet removed;
    c.Register(first);
    {
        // The capture covers just this registration: replacing a service leaves one line in the
        // log.
        fw::testing::LogCapture log;
        c.Register(second);
        EXPECT_EQ(log.lines().size(), 1u);
    }
    // Takes the Wallet place from second and adds IInjectable as another type.
    c.Register<Wallet, IInjectable>(removed);
    c.Unregister<Wallet>();
    EXPECT_FALSE(c.Unregister<Wallet>());
    // The object was also registered as IInjectable, so that entry is taken out too before
    // injecting.
    c.Unregister<IInjectable>();
    c.InjectAll();
    EXPECT_EQ(first.injections, 0);
    EXPECT_EQ(second.injections, 0);
    EXPECT_EQ(removed.injections, 0);
}

TEST(Container, InjectLetsAnUnregisteredObjectPull) {
    Container c;
    Wallet wallet;
    c.Register(wallet);
    Shop shop;
    fw::testing::LogCapture log;
    // The shop itself is never registered. It finds the wallet, gets null for the missing audio,
    // and the log names the missing type.
    c.Inject(shop);
    EXPECT_EQ(shop.wallet, &wallet);
    EXPECT_EQ(shop.audio, nullptr);
    EXPECT_TRUE(log.Contains("IAudio"));
}

TEST(Container, ChildFallsBackToItsParentAndMayOverride) {
    Container app;
    // Declared after its parent and so destroyed before it, which keeps the parent pointer valid
    // for the scene's whole life.
    Container scene;
    scene.SetParent(&app);
    AudioService appAudio;
    AudioService sceneAudio;
    Wallet wallet;
    app.Register<AudioService, IAudio>(appAudio);
    app.Register(wallet);
    scene.Register<AudioService, IAudio>(sceneAudio);
    EXPECT_EQ(scene.Resolve<Wallet>(), &wallet);
    // The scene's own entry wins over the parent's, and the parent still sees its own.
    EXPECT_EQ(scene.Resolve<IAudio>(), &sceneAudio);
    EXPECT_EQ(app.Resolve<IAudio>(), &appAudio);
    EXPECT_EQ(app.TryResolve<Shop>(), nullptr);
}

TEST(Container, CurrentContainerEndsWithIt) {
    EXPECT_EQ(Container::Current(), nullptr);
    {
        Container c;
        // Only a pointer is handed over. The container's end must reset it, or Current() would
        // point to a dead object.
        Container::SetCurrent(&c);
        EXPECT_EQ(Container::Current(), &c);
    }
    EXPECT_EQ(Container::Current(), nullptr);
}

TEST(Container, NullInstanceIsRefused) {
    Container c;
    fw::testing::LogCapture log;
    c.Register<AudioService, IAudio>(std::shared_ptr<AudioService>{});
    EXPECT_FALSE(c.Has<AudioService>());
    EXPECT_FALSE(c.Has<IAudio>());
    // One refusal gives one line, although two types were asked for.
    EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
}  // namespace fw::ecs
