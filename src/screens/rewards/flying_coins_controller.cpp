/*
 * Keeps a pool of coin entities, sends some out for each burst and takes them back as they land.
 * The pool holds every coin made, but SpawnCoins adds a coin to the engine and Collect removes it,
 * so the node list covers just the coins in flight. Update advances those and passes the finished
 * ones to Collect, which counts the burst down and runs the completion callback at zero.
 * AddedToEngine has to come first, since it attaches the engine and fills the pool from the view.
 */
#include "screens/rewards/flying_coins_controller.h"

#include "contracts/feedback/i_audio_mrg.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/ui/sprite.h"
#include "platform/ui/widget.h"
#include "platform/ui/widget_builders.h"
#include "screens/framework/scene_objects.h"

#include <algorithm>

namespace fw {

namespace {

void PlaySound(const char* name) {
    if (auto* audio = IAudioMrg::Instance()) audio->PlaySound(name);
}

}  // namespace

void FlyingCoinsController::AddedToEngine(ecs::Engine& aEngine) {
    Attach(aEngine);
    engine::GameObject* go = FindSceneObject(FlyingCoinsView::kObjectName);
    view = go ? go->GetComponent<FlyingCoinsView>() : nullptr;
    FW_ASSERT(view, "`FlyingCoinsView` is not found!");
    if (!view) return;
    for (const auto& kind : view->coins)
        for (int i = 0; i < kind.quantity; ++i) MakeCoin(kind);
}

void FlyingCoinsController::RemovedFromEngine(ecs::Engine& aEngine) {
    for (auto& coin : coins) {
        // Only coins in flight have an engine; they leave it before their object is destroyed and
        // the pool lets go of them.
        if (coin->GetEngine()) aEngine.RemoveEntity(*coin);
        if (auto* c = coin->Get<FlyingCoin>(); c && c->Object())
            engine::Object::Destroy(c->Object());
    }
    coins.clear();
    spawnCount = 0;
    // A burst cut off here doesn't complete: its callback is dropped, not called.
    completeCallback = nullptr;
    Detach();
}

// Coins draw just above their container, which sits above the result screens.
int FlyingCoinsController::CoinDepth() {
    const ui::Widget* w = view && view->Container()
                              ? view->Container()->gameObject()->GetComponent<ui::Widget>()
                              : nullptr;
    // A container at depth 20 puts the coins at 21; without a widget to measure they go to 1.
    return w ? w->Depth() + 1 : 1;
}

std::shared_ptr<ecs::Entity> FlyingCoinsController::MakeCoin(
    const FlyingCoinsView::CoinKind& kind) {
    engine::Transform* parent = view ? view->Container() : nullptr;
    ui::Sprite* sprite =
        ui::MakeSprite("FlyingCoin", parent, nullptr, kind.sprite, kind.size, kind.size, 0.0f, 0.0f,
                       engine::Color{1, 1, 1, 1}, CoinDepth());
    // Pooled coins stay inactive until Spawn switches them on.
    sprite->gameObject()->SetActive(false);
    auto entity = std::make_shared<ecs::Entity>("FlyingCoin");
    auto& coin = entity->Add<FlyingCoin>(sprite->gameObject());
    // Without a view the coin keeps its own defaults: empty curves, so straight moves, and the 5
    // to 20 burst range.
    if (view) {
        coin.spawnCurve = view->spawnCurve;
        coin.flyCurve = view->flyCurve;
        if (view->spawnDistance) coin.spawnDistance = *view->spawnDistance;
    }
    coins.push_back(entity);
    return entity;
}

std::shared_ptr<ecs::Entity> FlyingCoinsController::TakeFreeCoin() {
    for (auto& coin : coins)
        if (coin->Get<FlyingCoin>()->IsFree() && !coin->GetEngine()) return coin;
    // The pool grows by the first kind of coin and keeps what it made.
    FlyingCoinsView::CoinKind kind;
    // If the view lists no kinds, the default CoinKind serves: sprite "coin", size 64.
    if (view && !view->coins.empty()) kind = view->coins.front();
    return MakeCoin(kind);
}

int FlyingCoinsController::FreeCount() const {
    return static_cast<int>(std::count_if(coins.begin(), coins.end(), [](const auto& c) {
        return c->template Get<FlyingCoin>()->IsFree();
    }));
}

void FlyingCoinsController::SpawnCoins(int amount, engine::Vector3 from, engine::Vector3 to) {
    PlaySound("showcoins");
    ecs::Engine* e = GetEngine();
    if (!e || amount <= 0) {
        spawnCount = 0;
        return;
    }
    for (int i = 0; i < amount; ++i) {
        auto coin = TakeFreeCoin();
        // Spawn comes before AddEntity because a pooled coin still stands in Finish, and Update
        // would collect it at once in that state.
        coin->Get<FlyingCoin>()->Spawn(from, to, random);
        e->AddEntity(coin);
    }
    spawnCount = amount;
}

void FlyingCoinsController::Update(float deltaTime) {
    ecs::Engine* e = GetEngine();
    if (!e) return;
    // Collect removes entities during the loop, so it runs over a copy rather than the node list
    // itself; the shared pointers keep the coins alive meanwhile.
    std::vector<std::shared_ptr<ecs::Entity>> live;
    for (FlyingCoinNode& node : e->GetNodeList<FlyingCoinNode>())
        live.push_back(node.GetEntityShared());
    for (auto it = live.rbegin(); it != live.rend(); ++it) {
        FlyingCoin* coin = (*it)->Get<FlyingCoin>();
        const FlyingCoin::State before = coin->GetState();
        const FlyingCoin::State now = coin->Advance(deltaTime);
        // Comparing the states before and after raises the event once per flight, in the frame the
        // delay runs out.
        if (now == FlyingCoin::State::Spawn && before != FlyingCoin::State::Spawn)
            eventCoinSpawn.Invoke(this);
        if (now == FlyingCoin::State::Finish) {
            // This draw uses the same generator as SpawnCoins, so each landing also shifts the
            // values later bursts get.
            if (random.value() < kCollectSoundChance) PlaySound("getcoins");
            Collect(*it);
        }
    }
}

void FlyingCoinsController::Collect(const std::shared_ptr<ecs::Entity>& coin) {
    coin->Get<FlyingCoin>()->Free();
    if (ecs::Engine* e = coin->GetEngine()) e->RemoveEntity(*coin);
    // Raised after the coin is back in the pool, so a listener already finds it in FreeCount.
    eventCoinCollect.Invoke(this);
    // In a burst of 3 the count goes 2, 1, 0, and only the third coin gets past this line.
    if (--spawnCount > 0) return;
    spawnCount = 0;
    // Moved out and cleared before the call, so the callback can set a new one through OnComplete
    // without having it wiped afterwards.
    auto callback = std::move(completeCallback);
    completeCallback = nullptr;
    if (callback) callback();
}

}  // namespace fw
