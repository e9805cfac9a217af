/*
 * Builds a small track in code and drives it through the scene events that make the path mover
 * place and drop its rivals. SetUp registers the rival templates, BuildTrack creates the player,
 * finish, settings, pools and mover, and Load, Unload and Steps then carry the track through its
 * life. Replay works out separately which rivals a load should create, and the lookups at the end
 * trace a live rival back to its template, path and point. BuildTrack must run before these,
 * because it fills the pointers they use. The saved rival indexes are static, so they are cleared
 * around each test.
 */
#include "rivals_fixture.h"

#include "contracts/game/layers_and_tags.h"
#include "platform/application.h"
#include "platform/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefab.h"
#include "platform/render/sprite_billboard.h"
#include "platform/render/text_mesh.h"
#include "platform/transform.h"
#include "race/paths/enemy_active.h"
#include "race/paths/level_paths.h"
#include "race/paths/way_path_loader_mover.h"
#include "race/rivals/die_enemy_pool.h"
#include "race/rivals/die_vehicle_pool.h"
#include "race/rivals/enemy_bicycle.h"
#include "race/rivals/enemy_titles_dictionary.h"
#include "race/rivals/new_enemy.h"
#include "ride/bicycle/body_skin_selector.h"
#include "ride/bicycle/ragdoll_controller.h"

#include <algorithm>

namespace fw::testing {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
namespace Quat = engine::Quat;

const std::vector<std::string> RivalsTest::kTemplates = {"RivalGorod", "RivalBmx", "RivalKrutoy"};
// Matched to kTemplates by index, so both lists must keep the same order and length.
const std::vector<VehicleType> RivalsTest::kTemplateTypes = {VehicleType::Gorod, VehicleType::BMX,
                                                             VehicleType::Krutoy};

// Reloads nothing. It copies the saved indexes at the moment of the call, so a test can tell that
// they were stored before the restart was requested, even after a later load has emptied the
// original list.
void FakeSceneManager::RestartCurrentLevel() {
    ++restarts;
    savedAtRestart = WayPathLoaderMover::EnemySavedIndexes;
}

// The centre and the front wheel both lie at the transform's position, so a test can place the
// player without allowing for a wheel offset.
Vector3 FakePlayer::Center() const {
    return transform()->position();
}
Vector3 FakePlayer::FrontWheelPosition() const {
    return transform()->position();
}

// The yaw step changes only the stored headings; the points stay on a line along z. With z0 = 0,
// spacing 5 and a yaw step of 10, point 6 lies at z = 30 and faces 60°. The result is const, so a
// test that needs other points copies it first.
std::shared_ptr<const PlayerPathWithRotation> StraightPath(int length, float z0, float spacing,
                                                           float yawStep, float x) {
    auto path = std::make_shared<PlayerPathWithRotation>();
    path->LevelName = "Track_01";
    for (int i = 0; i < length; ++i) {
        path->Positions.emplace_back(x, 0.0f, z0 + spacing * static_cast<float>(i));
        path->Rotations.push_back(Quat::Euler(0.0f, yawStep * static_cast<float>(i), 0.0f));
    }
    return path;
}

namespace {

GameObject* Child(const char* name, GameObject& parent, Vector3 local = Vector3(0.0f)) {
    GameObject* go = GameObject::Create(name, parent.transform());
    go->transform()->SetLocalPosition(local);
    return go;
}

// Reaches only objects already attached, so the builders call it after adding their last child.
void SetLayerRecursively(GameObject& root, int layer) {
    root.VisitHierarchy(true, [&](GameObject& go) {
        go.SetLayer(layer);
        return true;
    });
}

// Three outfit objects below `body`, switched by a BodySkinSelector on it.
BodySkinSelector* AddOutfits(GameObject& body) {
    auto* selector = body.AddComponent<BodySkinSelector>();
    // The order matters: tests take the body's child 0, 1 or 2 as the outfit of that number, so no
    // other child may be added before these.
    selector->skinCasual = Child("Casual", body);
    selector->skinSkate = Child("Skate", body);
    selector->skinTennis = Child("Tennis", body);
    return selector;
}

// A rival as the track's templates hold it: the rider below the copy's root, its bicycle part
// with a trigger and a solid box, the wheels, the name tag with its label and flag, and the body
// with its outfits.
void BuildRival(GameObject& root, VehicleType type) {
    // The rider hangs one level below the root because the root carries the template's name, which
    // TemplateOf reads from the rider's parent.
    GameObject* rider = Child("Rider", root);
    auto* enemy = rider->AddComponent<NewEnemy>();
    GameObject* bike = Child("Bicycle", *rider);
    bike->SetLayer(RivalsTest::kRivalLayer);
    // The trigger reaches 0.3 m further to each side, 0.2 m further to front and rear and 0.4 m
    // higher than the solid box. Both centres sit at half their box's height, so both boxes start
    // at y = 0.
    auto* trigger = bike->AddComponent<physics::BoxCollider>();
    trigger->SetIsTrigger(true);
    trigger->SetSize({1.0f, 1.4f, 2.2f});
    trigger->SetCenter({0.0f, 0.7f, 0.0f});
    auto* solid = bike->AddComponent<physics::BoxCollider>();
    solid->SetSize({0.4f, 1.0f, 1.8f});
    solid->SetCenter({0.0f, 0.5f, 0.0f});
    auto* bicycle = bike->AddComponent<EnemyBicycle>();
    bicycle->enemySystem = rider;
    bicycle->frontWheel = Child("FrontWheel", *bike, {0.0f, 0.5f, 0.6f})->transform();
    bicycle->rearWheel = Child("RearWheel", *bike, {0.0f, 0.5f, -0.6f})->transform();

    GameObject* tag = Child("NameTag", *rider, {0.0f, 2.2f, 0.0f});
    // The name tag test counts on these offsets. For a two-unit nickname the flag should move to x
    // = 0.3 - 0.18 = 0.12, while its depth of 0.05, unlike the label's 0, shows that z is left
    // alone.
    GameObject* label = Child("Name", *tag, {0.3f, 0.1f, 0.0f});
    GameObject* flag = Child("Flag", *tag, {0.0f, 0.0f, 0.05f});
    GameObject* body = Child("Body", *rider, {0.0f, 1.0f, 0.0f});
    AddOutfits(*body);

    enemy->vehicleType = type;
    enemy->bicycleGameobject = bike;
    enemy->nameTransform = tag->transform();
    enemy->bodyTransform = body->transform();
    enemy->bicycleCenter = bike->transform();
    enemy->nameText = label->AddComponent<render::TextMesh>();
    enemy->nameImage = flag->AddComponent<render::SpriteBillboard>();
    enemy->bodySkinSelectorGameobject = body;
}

// A loose wreck bicycle: a box body with a part below it, frozen until handed out.
physics::Rigidbody* BuildWreck(const std::string& name) {
    GameObject* wreck = GameObject::Create(name);
    Child("Frame", *wreck);
    wreck->AddComponent<physics::BoxCollider>()->SetSize({0.4f, 1.0f, 1.8f});
    auto* body = wreck->AddComponent<physics::Rigidbody>();
    body->SetIsKinematic(true);
    SetLayerRecursively(*wreck, RideLayers::kWreck);
    return body;
}

// A loose rider body: a pelvis and a spine, each a box body, with the outfits on the root.
RagdollController* BuildRagdoll(const std::string& name) {
    GameObject* root = GameObject::Create(name);
    AddOutfits(*root);
    auto* ragdoll = root->AddComponent<RagdollController>();
    GameObject* pelvis = Child("Pelvis", *root);
    // The spine's centre is 0.5 m above the pelvis and each box is 0.4 m tall, which leaves a gap
    // of 0.1 m, so the two do not start out overlapping.
    GameObject* spine = Child("Spine", *pelvis, {0.0f, 0.5f, 0.0f});
    for (GameObject* part : {pelvis, spine}) {
        part->AddComponent<physics::BoxCollider>()->SetSize({0.3f, 0.4f, 0.3f});
        part->AddComponent<physics::Rigidbody>()->SetIsKinematic(true);
    }
    // The pelvis, not the root, is the body: the root has no rigidbody, so physics moves the parts
    // and leaves the root where it is.
    ragdoll->body = pelvis->transform();
    SetLayerRecursively(*root, RideLayers::kWreck);
    return ragdoll;
}

}  // namespace

void RivalsTest::SetUp() {
    EngineTest::SetUp();
    // Indexes left over from another test would make the first load put those rivals back instead
    // of scattering new ones.
    WayPathLoaderMover::EnemySavedIndexes.clear();
    queuedTypes.clear();
    app->sceneManager().CreateScene("Track_01");
    // The type is captured by value because the builder runs later, at each instantiation, when
    // the loop variable is gone.
    for (std::size_t t = 0; t < kTemplates.size(); ++t)
        engine::Prefabs::Register(kTemplates[t], [type = kTemplateTypes[t]](GameObject& root) {
            BuildRival(root, type);
        });
    // Each copy takes the next type from the queue when it is instantiated, so a test fills the
    // queue after SetUp. With BMX and Krutoy queued, a third copy falls back to Gorod.
    engine::Prefabs::Register(kQueuedTemplate, [](GameObject& root) {
        VehicleType type = VehicleType::Gorod;
        if (!queuedTypes.empty()) {
            type = queuedTypes.front();
            queuedTypes.pop_front();
        }
        BuildRival(root, type);
    });
    // As the ride's layers are set up: the carried rig never touches wrecks.
    physics::Physics::IgnoreLayerCollision(RideLayers::kRig, RideLayers::kWreck);
}

void RivalsTest::TearDown() {
    WayPathLoaderMover::EnemySavedIndexes.clear();
    engine::Prefabs::Clear();
    EngineTest::TearDown();
}

// Waking is held back until every object exists and its fields are set, so no component wakes to a
// half-built track. Call it once per test, since the wreck and body lists are appended to. To
// change the paths later, set them on levelPaths, then call Unload and Load.
void RivalsTest::BuildTrack(PlayerPathList paths, int skip, float spawnRatioAndroid, int gorodCount,
                            int bmxCount, int bodyCount, std::vector<std::string> nicknames) {
    auto& application = engine::Application::Current();
    application.SuspendAwake();
    GameObject* services = GameObject::Create("Services");
    sceneManager = services->AddComponent<FakeSceneManager>();
    playController = services->AddComponent<FakePlayController>();

    GameObject* playerObject = GameObject::Create("Player");
    player = playerObject->AddComponent<FakePlayer>();
    playerObject->transform()->SetPosition({10.0f, 0.0f, 0.0f});

    finish = GameObject::Create("Finish");
    finish->SetTag(TrackTags::kFinishZone);
    // Far beyond the paths the tests use: 60 points 5 m apart from z = 0 end at z = 295, so a
    // finish distance of 200 m rules none of them out unless a test moves the finish or the
    // points.
    finish->transform()->SetPosition({0.0f, 0.0f, 10000.0f});
    camera = GameObject::Create("Main Camera");
    camera->SetTag(TrackTags::kMainCamera);
    camera->transform()->SetPosition({10.0f, 3.0f, -5.0f});

    GameObject* settings = GameObject::Create("LevelPaths");
    levelPaths = settings->AddComponent<LevelPaths>();
    levelPaths->pathListWithRotation = std::move(paths);
    levelPaths->skipFirstAmount = skip;
    levelPaths->spawnRatio = 0.0f;  // other platforms; never in force
    levelPaths->spawnRatioAndroid = spawnRatioAndroid;

    GameObject* names = GameObject::Create("EnemyTitles");
    titles = names->AddComponent<EnemyTitlesDictionary>();
    for (auto& n : nicknames)
        titles->EnemyTitiles.push_back(std::make_shared<EnemyTitle>(n, TagPicture{}));

    GameObject* pools = GameObject::Create("Pools");
    vehiclePool = pools->AddComponent<DieVehiclePool>();
    bodyPool = pools->AddComponent<DieEnemyPool>();
    // The fixture's lists and the pool's are filled in the same order, so index i means the same
    // wreck in both.
    for (int i = 0; i < gorodCount; ++i) {
        gorodWrecks.push_back(BuildWreck("Gorod" + std::to_string(i)));
        vehiclePool->VehiclesGorod.emplace_back(gorodWrecks.back());
    }
    for (int i = 0; i < bmxCount; ++i) {
        bmxWrecks.push_back(BuildWreck("Bmx" + std::to_string(i)));
        vehiclePool->VehiclesBMX.emplace_back(bmxWrecks.back());
    }
    for (int i = 0; i < bodyCount; ++i) {
        bodies.push_back(BuildRagdoll("Ragdoll" + std::to_string(i)));
        bodyPool->bodies.emplace_back(static_cast<IRagdollController*>(bodies.back()));
    }

    container = GameObject::Create("Bicycles");
    GameObject* moverObject = GameObject::Create("WayPathLoaderMover");
    mover = moverObject->AddComponent<WayPathLoaderMover>();
    mover->PrefabsBicycle = kTemplates;
    mover->BicyclesContainer = container->transform();
    application.ResumeAwake();
    mover->PlayerDestroyEnemy().Add([this](void*) { ++destroyEvents; });
}

// Raises the event without running a frame, and tests read Enemies() straight afterwards.
void RivalsTest::Load() {
    sceneManager->loadComplete.Invoke(sceneManager, SceneLoadArgs(1, false));
}

// Listeners hear unloadBegin while the rivals still exist. The copies are then destroyed, and a
// frame runs before unloadComplete so that they are gone by then.
void RivalsTest::Unload() {
    sceneManager->unloadBegin.Invoke(sceneManager, SceneLoadArgs(1, false));
    // Loops over a copy of the child list, because destroying children may change the original.
    for (engine::Transform* child :
         std::vector<engine::Transform*>(container->transform()->children()))
        engine::Object::Destroy(child->gameObject());
    Frames(1);
    sceneManager->unloadComplete.Invoke(sceneManager, SceneLoadArgs(1, false));
}

// Counts fixed steps, not frames, since a frame need not contain exactly one. At 0.02 s a step and
// 10 m/s, Steps(30) carries a rival 6 m.
void RivalsTest::Steps(int n) {
    const std::uint64_t target = app->fixedStepCount() + static_cast<std::uint64_t>(n);
    while (app->fixedStepCount() < target) Frames(1);
}

// Predicts a normal load from the generator state it will start with, using a generator of its own
// so that the shared one is not advanced. It does not model a load that puts saved rivals back,
// which makes no spawn draws.
ExpectedLoad RivalsTest::Replay(engine::Xorshift128::State from) const {
    engine::Xorshift128 shadow;
    shadow.SetState(from);
    ExpectedLoad out;
    const float chance = levelPaths->spawnRatioAndroid * WayPathLoaderMover::kSpawnABRatio;
    const Vector3 finishAt = finish->transform()->position();
    const auto& paths = levelPaths->pathListWithRotation;
    for (std::size_t p = 0; p < paths.size(); ++p) {
        const int length = static_cast<int>(paths[p]->Positions.size());
        // The first two points never carry a rival, even with a skip of 0. A path no longer than
        // the skip makes no draws at all.
        for (int i = std::max(levelPaths->skipFirstAmount, 2); i < length; ++i) {
            // The draw comes before the distance check, so a point too near the finish still uses
            // up one value. Swapping the checks would shift every later draw. The strict
            // comparison means that a chance of 0 gives no rival even if the draw is 0.
            if (!(shadow.value() < chance)) continue;
            if (!(engine::Vec3::Distance(paths[p]->Positions[i], finishAt) >
                  levelPaths->finishDistance))
                continue;
            ExpectedRival r;
            r.path = static_cast<int>(p);
            r.point = i;
            // These three draws must stay in this order and inside the loop, because the next
            // point's spawn draw follows them in the sequence.
            r.templateIndex = shadow.Range(0, static_cast<int>(mover->PrefabsBicycle.size()));
            r.title = shadow.Range(0, static_cast<int>(titles->EnemyTitiles.size()));
            r.outfit = shadow.Range(0, 3);
            out.rivals.push_back(r);
        }
    }
    out.after = shadow.state();
    return out;
}

// Refers to the mover's own list, so references to its elements should not be kept across a load.
const std::vector<EnemyActive>& RivalsTest::Enemies() const {
    return mover->Enemies();
}

// Gives null if the stored enemy is not a NewEnemy; TemplateOf uses the result unchecked and so
// needs a live rival.
NewEnemy* RivalsTest::Rider(const EnemyActive& e) const {
    return dynamic_cast<NewEnemy*>(e.Enemy.Get());
}

std::string RivalsTest::TemplateOf(const EnemyActive& e) const {
    return Rider(e)->transform()->parent()->gameObject()->name();
}

// Matches the position exactly, so it suits a rival that has not moved since it was placed; one
// between points gives -1.
int RivalsTest::PointOf(const EnemyActive& e) const {
    const auto& points = e.Path->Positions;
    auto it = std::find(points.begin(), points.end(), e.Position);
    return it == points.end() ? -1 : static_cast<int>(it - points.begin());
}

// Compares pointers, not contents, so two paths with equal points stay distinct. A rival whose
// path has since been taken out of the list gives -1.
int RivalsTest::PathIndexOf(const EnemyActive& e) const {
    const auto& paths = levelPaths->pathListWithRotation;
    for (std::size_t p = 0; p < paths.size(); ++p)
        if (paths[p] == e.Path) return static_cast<int>(p);
    return -1;
}

}  // namespace fw::testing
