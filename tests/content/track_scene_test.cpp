// Track scenes as the game loads them: every track is registered by name, a built track holds
// the objects its layout places with the tags, layers and colliders the ride looks for, the
// physics world meets them where the layout says, and an unusable track file loads as an empty
// scene. A backdrop build shows the same track without anything a ride needs.
#include "content/track/track_generator.h"
#include "content/track/track_plate.h"
#include "content/track/track_scene_builder.h"
#include "content/track/track_settings.h"
#include "content/track/track_tags.h"
#include "platform/parallel_work.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/physics/terrain.h"
#include "platform/physics/terrain_collider.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/scene_manager.h"
#include "shipped_tracks.h"
#include "testkit/engine_fixture.h"

#include <map>
#include <string>

namespace fw::content {
namespace {

using engine::GameObject;
using engine::Vector3;

// Lists the objects of a scene in hierarchy order, root by root, hidden ones included: the finish
// plates of the layouts not shown at first are counted through it. The pointers belong to the
// scene and are of no use once another track has been loaded.
std::vector<GameObject*> AllObjects(engine::Scene* scene) {
    std::vector<GameObject*> out;
    for (GameObject* root : scene->GetRootGameObjects())
        root->VisitHierarchy(true, [&](GameObject& go) {
            out.push_back(&go);
            // Returning true lets the walk go on, so the list comes out complete.
            return true;
        });
    return out;
}

// Remembers the tags of what it touched.
class TouchRecorder final : public engine::Behaviour {
public:
    // Keeps a copy of the tag, not the object, so the tests can ask after many frames what was met
    // at any time. Solid contacts and triggers go to separate lists because a zone such as the
    // finish must be passed through, not bumped into.
    void OnCollisionEnter(const physics::Collision& c) override {
        collisions.push_back(c.gameObject()->tag());
    }
    void OnTriggerEnter(physics::Collider& other) override {
        triggers.push_back(other.gameObject()->tag());
    }
    std::vector<std::string> collisions, triggers;
};

// Runs the tests against a real application with the track scenes registered. Tests usually
// generate the layout a second time by themselves and compare the loaded scene with it, which
// works because the same description gives the same layout.
class TrackSceneTest : public fw::testing::EngineTest {
protected:
    // The base class goes first, as the registration needs the application's scene manager.
    void SetUp() override {
        EngineTest::SetUp();
        RegisterTrackScenes(app->sceneManager().registry());
    }
    // Decorators are held statically by the builder, not by a scene, and the ones added here
    // capture a test's local variables by reference. Left in place they would run in the next
    // test's build with those variables gone.
    void TearDown() override {
        TrackSceneBuilder::ClearDecorators();
        EngineTest::TearDown();
    }
    // Loads a track in place of the one before and runs a few frames before looking it up. Its
    // checks are EXPECTs, which do not stop the test, so the result can be null and callers assert
    // on it before use.
    engine::Scene* Load(const std::string& name) {
        EXPECT_TRUE(app->sceneManager().LoadScene(name));
        Frames(3);
        engine::Scene* scene = app->sceneManager().GetSceneByName(name);
        EXPECT_TRUE(scene && scene->isLoaded());
        return scene;
    }
    // A ball like the ride sphere, dropped at a point.
    TouchRecorder* Ball(Vector3 at, Vector3 velocity = Vector3(0.0f)) {
        GameObject* go = Make("Ball");
        go->SetLayer(15);
        go->transform()->SetPosition(at);
        go->AddComponent<physics::SphereCollider>()->SetRadius(0.5f);
        auto* body = go->AddComponent<physics::Rigidbody>();
        body->SetMass(1.0f);
        auto* recorder = go->AddComponent<TouchRecorder>();
        // A frame runs before the velocity is set, so whatever the ball gained by falling in it is
        // overwritten, with zero by default. That frame also moves balls made earlier: of four
        // made in a row, the first has run four frames when the last is ready.
        Frames(1);
        body->SetVelocity(velocity);
        return recorder;
    }
    static bool Has(const std::vector<std::string>& tags, const char* tag) {
        return std::find(tags.begin(), tags.end(), tag) != tags.end();
    }
};

// Uses a registry of its own, so nothing but the track registration can have filled it. Tracks are
// found by name alone: each has the build index -1 and none adds to the count of scenes in the
// build settings.
TEST_F(TrackSceneTest, EveryTrackIsRegisteredByName) {
    engine::SceneRegistry registry;
    RegisterTrackScenes(registry);
    for (const std::string& name : testing::AllTracks()) {
        const auto* entry = registry.Find(name);
        ASSERT_NE(entry, nullptr) << name;
        EXPECT_EQ(entry->buildIndex, -1);
    }
    EXPECT_EQ(registry.sceneCountInBuildSettings(), 0);
}

TEST_F(TrackSceneTest, ABuiltTrackHoldsWhatItsLayoutPlaces) {
    TrackLayout layout = TrackGenerator::Generate(TrackDescription::Load(testing::kTestTrack));
    engine::Scene* scene = Load(testing::kTestTrack);
    ASSERT_NE(scene, nullptr);
    std::map<std::string, std::vector<GameObject*>> byTag;
    int forestRenderers = 0;
    for (GameObject* go : AllObjects(scene)) {
        byTag[go->tag()].push_back(go);
        if (go->name() == "ForestTile" && go->GetComponent<render::MeshRenderer>())
            ++forestRenderers;
    }
    // Indexing the map adds an empty list for a tag nobody carries, so a missing kind counts as 0
    // and fails its comparison with the two numbers shown.
    auto count = [&](const char* tag) { return static_cast<int>(byTag[tag].size()); };

    int solidTrees = 0, plates = 0;
    // Trees out of the ride's reach are drawn but get no tagged object, so the solid ones alone
    // are counted.
    for (const auto& t : layout.trees) solidTrees += t.solid ? 1 : 0;
    // Sums the plates of all the finish layouts, since each is built from the start although a
    // single layout shows.
    for (const auto& l : layout.finish.layouts) plates += static_cast<int>(l.size());
    EXPECT_EQ(count(TrackTags::kTerrain), 1);
    EXPECT_EQ(count(TrackTags::kTree), solidTrees);
    EXPECT_EQ(count(TrackTags::kDanger), static_cast<int>(layout.dangers.size()));
    // Two more objects carry the ramp tag than the layout lists as ramps: a layout with 3 ramps
    // has to give 5.
    EXPECT_EQ(count(TrackTags::kRamp), static_cast<int>(layout.ramps.size()) + 2);
    EXPECT_EQ(count(TrackTags::kRockShake), static_cast<int>(layout.rockShakeZones.size()));
    EXPECT_EQ(count(TrackTags::kFinishPlate), plates);
    EXPECT_EQ(count(TrackTags::kFinishZone), 1);
    EXPECT_EQ(count(TrackTags::kFinishGateTrigger), 1);
    EXPECT_EQ(count(TrackTags::kPlayerStartPosition), 1);
    EXPECT_EQ(count(TrackTags::kPlayerStartPositionFast), 1);
    // An assertion, because the next line takes the first element of this list.
    ASSERT_EQ(count(TrackTags::kMainCamera), 1);
    EXPECT_NE(byTag[TrackTags::kMainCamera][0]->GetComponent<render::Camera>(), nullptr);
    EXPECT_EQ(engine::FindObjectsOfType<render::Light>().size(), 1u);
    // Trees are drawn a stretch of track at a time, not one by one.
    EXPECT_GT(forestRenderers, 0);
    // Means more than ten trees to a renderer on average: 500 trees may take 49 renderers at most,
    // as 50 * 10 is no longer below 500.
    EXPECT_LT(forestRenderers * 10, static_cast<int>(layout.trees.size()));

    GameObject* terrain = byTag[TrackTags::kTerrain][0];
    EXPECT_NE(terrain->GetComponent<physics::TerrainCollider>(), nullptr);
    auto* heights = terrain->GetComponent<physics::Terrain>();
    ASSERT_NE(heights, nullptr);
    Vector3 start = layout.playerStart.position;
    // The sampled height is relative to the terrain object, so the object's own height is added
    // before it is compared with the world position of the start.
    EXPECT_NEAR(heights->SampleHeight(start) + heights->GetPosition().y, start.y, 0.02f);

    EXPECT_EQ(byTag[TrackTags::kPlayerStartPosition][0]->transform()->position(), start);
    EXPECT_EQ(byTag[TrackTags::kPlayerStartPositionFast][0]->transform()->position(),
              layout.playerStartFast.position);
    for (const char* tag :
         {TrackTags::kFinishZone, TrackTags::kFinishGateTrigger, TrackTags::kRockShake}) {
        // A tag with no objects passes this loop unchecked; the counts above are what catch a
        // missing zone.
        for (GameObject* go : byTag[tag]) {
            auto* box = go->GetComponent<physics::BoxCollider>();
            ASSERT_NE(box, nullptr) << tag;
            EXPECT_TRUE(box->isTrigger()) << tag;
            EXPECT_EQ(go->layer(), TrackLayers::kTrigger);
        }
    }
    // Only the vertical line shows at first; every plate has a resting body and its amount.
    for (GameObject* plate : byTag[TrackTags::kFinishPlate]) {
        auto* data = plate->GetComponent<TrackPlate>();
        ASSERT_NE(data, nullptr);
        EXPECT_GT(data->awardAmount, 0);
        EXPECT_EQ(plate->activeInHierarchy(), data->layout == PlateLayout::VerticalLine);
        auto* body = plate->GetComponent<physics::Rigidbody>();
        ASSERT_NE(body, nullptr);
        // A kinematic body is not moved by gravity or by hits, so the plates stay where the layout
        // puts them.
        EXPECT_TRUE(body->isKinematic());
    }
    auto* settings = engine::FindObjectOfType<TrackSettings>();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->SceneName(), testing::kTestTrack);
    EXPECT_FLOAT_EQ(settings->FinishZ(), layout.finishZ);
}

TEST_F(TrackSceneTest, ThePhysicsWorldMeetsTheTrackWhereTheLayoutSaysSo) {
    TrackLayout layout = TrackGenerator::Generate(TrackDescription::Load(testing::kTestTrack));
    ASSERT_NE(Load(testing::kTestTrack), nullptr);
    // The ray starts 40 above the point and is 80 long, so it covers 40 to either side of the
    // point's height. It reports the first collider from above, which is how a tree or rock is
    // told from the terrain beneath it.
    auto downAt = [](Vector3 p, physics::RaycastHit& hit) {
        return physics::Physics::Raycast(p + Vector3(0.0f, 40.0f, 0.0f), {0.0f, -1.0f, 0.0f}, &hit,
                                         80.0f);
    };
    // Reads the collider of the last hit, so it may be called only after a ray that met something;
    // hence each cast is asserted first.
    auto tagOf = [](const physics::RaycastHit& hit) { return hit.collider->gameObject()->tag(); };
    physics::RaycastHit hit;

    ASSERT_TRUE(downAt(layout.playerStart.position, hit));
    EXPECT_EQ(tagOf(hit), TrackTags::kTerrain);
    EXPECT_NEAR(hit.point.y, layout.playerStart.position.y, 0.05f);

    for (const TreePlacement& t : layout.trees) {
        if (!t.inCorridor) continue;
        ASSERT_TRUE(downAt(t.position, hit));
        EXPECT_EQ(tagOf(hit), TrackTags::kTree);
    }
    for (const DangerPlacement& d : layout.dangers) {
        ASSERT_TRUE(downAt(d.position, hit));
        EXPECT_EQ(tagOf(hit), TrackTags::kDanger);
        // The tag says the rock was met; this says it sticks out of the snow at that spot instead
        // of lying buried in it.
        EXPECT_GT(hit.point.y, layout.terrain.SurfaceHeight(d.position.x, d.position.z));
    }
    for (const RampPlacement& r : layout.ramps) {
        // A quarter of the way up the ramp, its surface is above the ground.
        float yaw = r.yaw * engine::Mathf::Deg2Rad;
        // Yaw turns from +z towards +x: 0 degrees gives the direction (0, 0, 1), 90 degrees gives
        // (1, 0, 0). With a length of 8 and a yaw of 0 the probe lies 2 further along z than the
        // ramp's position.
        Vector3 up = r.position + Vector3(std::sin(yaw), 0.0f, std::cos(yaw)) * (r.length * 0.25f);
        ASSERT_TRUE(downAt(up, hit));
        EXPECT_EQ(tagOf(hit), TrackTags::kRamp);
        EXPECT_GT(hit.point.y, layout.terrain.SurfaceHeight(up.x, up.z) + 0.2f);
    }
    // The other layouts are inactive at first, so the vertical line is the one whose plates a ray
    // can meet.
    for (const PlatePlacement& p : layout.finish.Layout(PlateLayout::VerticalLine)) {
        ASSERT_TRUE(downAt(p.position, hit));
        EXPECT_EQ(tagOf(hit), TrackTags::kFinishPlate);
        // A plate's position is its centre, so the ray meets its top half a height above: a plate
        // 1.0 high centred at 3.0 is hit at 3.5.
        EXPECT_NEAR(hit.point.y, p.position.y + 0.5f * p.size.y, 0.02f);
    }
}

TEST_F(TrackSceneTest, ARollingBallTouchesTheTaggedObjects) {
    TrackLayout layout = TrackGenerator::Generate(TrackDescription::Load(testing::kTestTrack));
    ASSERT_NE(Load(testing::kTestTrack), nullptr);
    TouchRecorder* onStart = Ball(layout.playerStart.position + Vector3(0.0f, 1.0f, 0.0f));
    const DangerPlacement& rock = layout.dangers.front();
    // Starts one unit above the rock's full height, so the ball has to fall onto it and cannot
    // begin inside it.
    TouchRecorder* onRock = Ball(rock.position + Vector3(0.0f, rock.size.y + 1.0f, 0.0f));
    // Starts in the middle of the zone, so the trigger has to report a body that was inside from
    // the beginning, not just one crossing its border.
    TouchRecorder* inShake = Ball(layout.rockShakeZones.front().centre);
    // Four units before the finish line and a little above its height, more than the ball's radius
    // of 0.5. At 15 units a second along +z the ball needs about 0.27 seconds to reach the line if
    // nothing slows it.
    Vector3 lip = layout.finish.finishLineCenter + Vector3(0.0f, 0.6f, -4.0f);
    TouchRecorder* atFinish = Ball(lip, {0.0f, 0.0f, 15.0f});
    // The balls move together in these frames; the recorders gather what they touch and are read
    // afterwards, so the moment and order of the touches do not matter.
    Frames(90);
    EXPECT_TRUE(Has(onStart->collisions, TrackTags::kTerrain));
    EXPECT_TRUE(Has(onRock->collisions, TrackTags::kDanger));
    EXPECT_TRUE(Has(inShake->triggers, TrackTags::kRockShake));
    EXPECT_TRUE(Has(atFinish->triggers, TrackTags::kFinishZone));
}

TEST_F(TrackSceneTest, SwappingTracksLeavesOnlyTheNewOne) {
    ASSERT_NE(Load(testing::kTestTrack), nullptr);
    TrackLayout bonus = TrackGenerator::Generate(TrackDescription::Load(testing::kBonusTrack));
    ASSERT_NE(Load(testing::kBonusTrack), nullptr);
    EXPECT_EQ(app->sceneManager().GetSceneByName(testing::kTestTrack), nullptr);
    auto settings = engine::FindObjectsOfType<TrackSettings>();
    // Objects left over from the first track would show up here as a second settings component,
    // even though its scene can no longer be found by name.
    ASSERT_EQ(settings.size(), 1u);
    EXPECT_EQ(settings[0]->SceneName(), testing::kBonusTrack);
    EXPECT_TRUE(settings[0]->IsBonusTrack());
    EXPECT_EQ(engine::GameObject::FindGameObjectsWithTag(TrackTags::kTerrain).size(), 1u);
    physics::RaycastHit hit;
    Vector3 start = bonus.playerStart.position;
    // Asks the physics world as well as the scenes: a collider of the first track still in it
    // could be hit here instead, at another height than the bonus track's start.
    ASSERT_TRUE(physics::Physics::Raycast(start + Vector3(0.0f, 40.0f, 0.0f), {0.0f, -1.0f, 0.0f},
                                          &hit, 80.0f));
    EXPECT_EQ(hit.collider->gameObject()->tag(), TrackTags::kTerrain);
    EXPECT_NEAR(hit.point.y, start.y, 0.05f);
}

// Everything a built track holds that a change of its build could alter: per object in the
// order of the hierarchy, its name, every level of every mesh and every collider's bounds.
struct BuiltContent {
    std::vector<std::string> names;
    // One entry for each level of each mesh, in step with the colours and triangles: index i is
    // the same mesh level in all four lists. They do not run in step with the names, as an object
    // may have no mesh or several levels.
    std::vector<std::vector<Vector3>> positions, normals;
    std::vector<std::vector<engine::Color>> colors;
    std::vector<std::vector<std::uint32_t>> triangles;
    // Two entries for each collider, its centre and then its extents.
    std::vector<Vector3> colliderBounds;
    bool operator==(const BuiltContent&) const = default;
};

// Copies the data out of the scene, so the result can still be compared after that scene has been
// replaced.
BuiltContent ContentOf(engine::Scene* scene) {
    BuiltContent out;
    for (GameObject* go : AllObjects(scene)) {
        out.names.push_back(go->name());
        for (auto* filter : go->GetComponents<render::MeshFilter>())
            for (int lod = 0; lod < filter->lodCount(); ++lod) {
                const render::Mesh& mesh = *filter->MeshForLod(lod);
                out.positions.push_back(mesh.Vertices());
                out.normals.push_back(mesh.Normals());
                out.colors.push_back(mesh.Colors());
                out.triangles.push_back(mesh.Triangles());
            }
        for (auto* collider : go->GetComponents<physics::Collider>()) {
            out.colliderBounds.push_back(collider->bounds().center);
            out.colliderBounds.push_back(collider->bounds().extents);
        }
    }
    return out;
}

// A track is built on several threads at once (terrain chunks, scenery tiles, rock hulls); what
// comes out must be what one thread alone builds, in the same order.
TEST_F(TrackSceneTest, ATrackIsTheSameWhateverTheNumberOfThreadsBuildingIt) {
    // The worker limit is static and would carry over into later tests. A destructor puts it back
    // even when a failed assertion leaves the test early.
    struct DefaultWorkersAfter {
        ~DefaultWorkersAfter() { engine::ParallelWork::SetWorkerLimit(0); }
    } restore;
    engine::ParallelWork::SetWorkerLimit(1);
    engine::Scene* alone = Load(testing::kTestTrack);
    ASSERT_NE(alone, nullptr);
    // Must be taken before the second load, which replaces the scene that `alone` points to.
    const BuiltContent expected = ContentOf(alone);
    engine::ParallelWork::SetWorkerLimit(4);
    engine::Scene* together = Load(testing::kTestTrack);
    ASSERT_NE(together, nullptr);
    const BuiltContent built = ContentOf(together);
    // Two builds without meshes would be equal too, so the comparisons below mean something only
    // if there is plenty to compare.
    EXPECT_GT(expected.positions.size(), 10u);
    EXPECT_EQ(built.names, expected.names);
    // The comparison is exact, with no tolerance: a vertex that differs in its last bit or sits at
    // another place in the list fails. Comparing inside EXPECT_TRUE keeps a failure from printing
    // the arrays.
    EXPECT_TRUE(built.positions == expected.positions);
    EXPECT_TRUE(built.normals == expected.normals);
    EXPECT_TRUE(built.colors == expected.colors);
    EXPECT_TRUE(built.triangles == expected.triangles);
    EXPECT_TRUE(built.colliderBounds == expected.colliderBounds);
}

// The headless program keeps no copy of what is only drawn: the terrain chunks, the merged
// scenery, ramps and coins hold no vertices, yet each still knows its size and place, and every
// solid the ride meets is still where the layout puts it.
class DrawnNowhereTrackTest : public TrackSceneTest {
protected:
    void SetUp() override {
        // Set before the base SetUp, which gets the application ready; changed afterwards, the
        // flag would come too late for that.
        keepPresentationData = false;
        TrackSceneTest::SetUp();
    }
};

TEST_F(DrawnNowhereTrackTest, OnlyTheDrawnMeshesLoseTheirVerticesAndEverySolidStays) {
    TrackLayout layout = TrackGenerator::Generate(TrackDescription::Load(testing::kTestTrack));
    engine::Scene* scene = Load(testing::kTestTrack);
    ASSERT_NE(scene, nullptr);
    std::map<std::string, int> released;
    for (GameObject* go : AllObjects(scene)) {
        const auto* filter = go->GetComponent<render::MeshFilter>();
        if (!filter) continue;
        for (int lod = 0; lod < filter->lodCount(); ++lod) {
            const render::Mesh* mesh = filter->MeshForLod(lod).get();
            // Meshes not marked as render-only are left out, as they may be needed for more than
            // drawing and are not expected to lose their vertices.
            if (!mesh || !mesh->renderOnly()) continue;
            SCOPED_TRACE(go->name());
            EXPECT_TRUE(mesh->cpuDataReleased());
            EXPECT_TRUE(mesh->Vertices().empty());
            // Empty() has to answer for the mesh as it was built, not for the copy in memory: the
            // vertex list is empty by now while the mesh itself still counts as having content.
            EXPECT_FALSE(mesh->Empty());
            EXPECT_GT(mesh->Bounds().Size().x, 0.0f);
            ++released[go->name()];
        }
    }
    // Without these counts the loop above would pass if no mesh were render-only. Each of the five
    // names must have had at least one mesh checked.
    for (const char* drawn : {"TerrainChunk", "ForestTile", "DangerTile", "Ramp", "Coin"})
        EXPECT_GT(released[drawn], 0) << drawn;

    physics::RaycastHit hit;
    // Writes into the shared hit, so a caller can read the point of the latest ray, as the height
    // check after the start does. A miss gives a word that is no tag instead of reading a collider
    // that is not there.
    auto tagBelow = [&hit](Vector3 p) {
        return physics::Physics::Raycast(p + Vector3(0.0f, 40.0f, 0.0f), {0.0f, -1.0f, 0.0f}, &hit,
                                         80.0f)
                   ? hit.collider->gameObject()->tag()
                   : std::string("nothing");
    };
    EXPECT_EQ(tagBelow(layout.playerStart.position), TrackTags::kTerrain);
    EXPECT_NEAR(hit.point.y, layout.playerStart.position.y, 0.05f);
    EXPECT_EQ(tagBelow(layout.dangers.front().position), TrackTags::kDanger);
    const RampPlacement& ramp = layout.ramps.front();
    const float yaw = ramp.yaw * engine::Mathf::Deg2Rad;
    EXPECT_EQ(tagBelow(ramp.position +
                       Vector3(std::sin(yaw), 0.0f, std::cos(yaw)) * (ramp.length * 0.25f)),
              TrackTags::kRamp);
}

TEST_F(TrackSceneTest, AnUnusableTrackFileLoadsAsAnEmptyScene) {
    // The name is registered although it has no track file, so the load gets as far as the builder
    // and fails there and not at the lookup.
    RegisterTrackScene(app->sceneManager().registry(), "Track_Missing");
    // Has to exist before the load to catch what is logged during it.
    fw::testing::LogCapture log;
    engine::Scene* scene = Load("Track_Missing");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->objectCount(), 0u);
    EXPECT_TRUE(log.Contains("tracks/Track_Missing.json"));
}

TEST_F(TrackSceneTest, DecoratorsWorkOnTheBuiltObjects) {
    int calls = 0;
    TrackSceneObjects seen;
    // Added before the load, because decorators run while the track is being built.
    TrackSceneBuilder::AddDecorator(
        [&](engine::Scene&, const TrackLayout& layout, TrackSceneObjects& objects) {
            ++calls;
            // Copies the set of pointers, which is enough to reach the same scene objects after
            // the build.
            seen = objects;
            EXPECT_EQ(layout.sceneName, testing::kTestTrack);
            // Changes a built object through the reference; the check after the load finds the
            // component on the finish group in the scene.
            objects.finishGroup->AddComponent<TouchRecorder>();
        });
    ASSERT_NE(Load(testing::kTestTrack), nullptr);
    EXPECT_EQ(calls, 1);
    ASSERT_NE(seen.finishGroup, nullptr);
    EXPECT_NE(seen.finishGroup->GetComponent<TouchRecorder>(), nullptr);
    EXPECT_EQ(seen.finishZone->tag(), TrackTags::kFinishZone);
    EXPECT_EQ(seen.playerStart->tag(), TrackTags::kPlayerStartPosition);
    EXPECT_NE(seen.rampLeft, nullptr);
    EXPECT_NE(seen.rampRight, nullptr);
    // The groups of the hidden layouts must be there as well, so that code can show them later.
    for (GameObject* layoutGroup : seen.plateLayouts) EXPECT_NE(layoutGroup, nullptr);
    EXPECT_FALSE(seen.plates.empty());
}

TEST_F(TrackSceneTest, ABackdropShowsTheTrackWithoutWhatRidesIt) {
    int decorated = 0;
    // This decorator is there to stay unused: the count must still be 0 at the end, as a backdrop
    // build does not call decorators.
    TrackSceneBuilder::AddDecorator(
        [&](engine::Scene&, const TrackLayout&, TrackSceneObjects&) { ++decorated; });
    render::RenderSettings& sky = render::Renderer::Get().settings;
    // The settings are shared by the whole renderer. Fog is switched off first so that finding it
    // linear afterwards shows that the backdrop build set it.
    sky.fogMode = render::FogMode::Off;
    TrackLayout layout = TrackGenerator::Generate(TrackDescription::Load(testing::kTestTrack));
    // Builds straight from the layout without loading a scene, so the objects are reached through
    // the returned root.
    TrackSceneObjects objects = TrackSceneBuilder::BuildBackdrop(layout);
    Frames(1);
    ASSERT_NE(objects.root, nullptr);
    std::map<std::string, int> byTag;
    int terrainChunks = 0, forestTiles = 0;
    objects.root->VisitHierarchy(true, [&](GameObject& go) {
        ++byTag[go.tag()];
        if (go.GetComponent<render::MeshRenderer>()) {
            terrainChunks += go.name() == "TerrainChunk" ? 1 : 0;
            forestTiles += go.name() == "ForestTile" ? 1 : 0;
        }
        return true;
    });

    // What the track shows, as its scene has it.
    int solidTrees = 0;
    for (const auto& t : layout.trees) solidTrees += t.solid ? 1 : 0;
    EXPECT_EQ(byTag[TrackTags::kTerrain], 1);
    EXPECT_GT(terrainChunks, 0);
    EXPECT_GT(forestTiles, 0);
    EXPECT_EQ(byTag[TrackTags::kTree], solidTrees);
    EXPECT_EQ(byTag[TrackTags::kDanger], static_cast<int>(layout.dangers.size()));
    EXPECT_EQ(objects.coins.size(), layout.coins.size());
    auto signs = engine::FindObjectsOfType<render::TextMesh>();
    ASSERT_EQ(signs.size(), 1u);
    EXPECT_EQ(signs[0]->text(), "FREEWHEEL");
    ASSERT_NE(objects.light, nullptr);
    EXPECT_EQ(engine::FindObjectsOfType<render::Light>().size(), 1u);
    EXPECT_EQ(sky.fogMode, render::FogMode::Linear);
    EXPECT_EQ(sky.skyTop, layout.sky.top);
    EXPECT_FLOAT_EQ(sky.fogEnd, layout.sky.fogEnd);

    // Nothing the game would take for a track to ride.
    ASSERT_FALSE(layout.rockShakeZones.empty());
    EXPECT_EQ(engine::FindObjectOfType<TrackSettings>(), nullptr);
    EXPECT_TRUE(engine::FindObjectsOfType<render::Camera>().empty());
    // The layout was just found to have rock shake zones, so a count of 0 means they were left out
    // and not that there were none to build. Tags the walk never met read as 0 here too.
    for (const char* tag :
         {TrackTags::kPlayerStartPosition, TrackTags::kPlayerStartPositionFast,
          TrackTags::kMainCamera, TrackTags::kFinishZone, TrackTags::kFinishGateTrigger,
          TrackTags::kFinishPlate, TrackTags::kRockShake})
        EXPECT_EQ(byTag[tag], 0) << tag;
    EXPECT_EQ(decorated, 0);

    // An empty layout builds nothing.
    EXPECT_EQ(TrackSceneBuilder::BuildBackdrop(TrackLayout{}).root, nullptr);
}

}  // namespace
}  // namespace fw::content
