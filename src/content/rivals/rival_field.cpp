/*
 * Adds the rivals to a track while its scene is being built. RegisterRivals hooks a decorator into
 * the track scene builder; the decorator checks the suppression flag and the scene name, then
 * creates the titles, path settings, wreck pools, container and path mover under one awake
 * suspension. The flag is state shared by the whole process and is read only when a track is
 * decorated, so changing it leaves tracks already built as they are.
 */
#include "content/rivals/rival_field.h"

#include "content/rivals/rival_templates.h"
#include "content/rivals/rival_titles.h"
#include "content/track/track_layout.h"
#include "content/track/track_scene_builder.h"
#include "contracts/game/layers_and_tags.h"
#include "platform/application.h"
#include "platform/game_object.h"
#include "platform/physics/rigidbody.h"
#include "platform/resources.h"
#include "platform/transform.h"
#include "race/paths/level_paths.h"
#include "race/paths/way_path_loader_mover.h"
#include "race/rivals/die_enemy_pool.h"
#include "race/rivals/die_vehicle_pool.h"
#include "race/rivals/enemy_titles_dictionary.h"
#include "ride/bicycle/ragdoll_controller.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace fw::content {

namespace {

using engine::GameObject;

bool suppressed = false;

constexpr int kRegularTrackCount = 20;

// The wreck pools, filled; parked by the caller once they are awake.
std::pair<DieVehiclePool*, DieEnemyPool*> BuildPools() {
    GameObject* pools = GameObject::Create("RivalPools");
    pools->SetLayer(RideLayers::kWreck);
    auto* vehicles = pools->AddComponent<DieVehiclePool>();
    auto* bodies = pools->AddComponent<DieEnemyPool>();
    auto addWrecks = [&](VehicleType type, int count, const char* name,
                         std::vector<engine::Ref<physics::Rigidbody>>& into) {
        for (int i = 0; i < count; ++i) {
            GameObject* wreck = GameObject::Create(name + std::to_string(i), pools->transform());
            BuildRivalWreck(*wreck, type);
            // BuildRivalWreck has to run first, since it is what puts the Rigidbody on the new
            // object.
            into.emplace_back(wreck->GetComponent<physics::Rigidbody>());
        }
    };
    addWrecks(VehicleType::Gorod, kRivalGorodWrecks, "WreckGorod", vehicles->VehiclesGorod);
    addWrecks(VehicleType::BMX, kRivalBmxWrecks, "WreckBmx", vehicles->VehiclesBMX);
    for (int i = 0; i < kRivalBodies; ++i) {
        GameObject* ragdoll =
            GameObject::Create("RivalBody" + std::to_string(i), pools->transform());
        BuildRivalRagdoll(*ragdoll);
        // The controller sits on the ragdoll's root, where BuildRivalRagdoll added it; the pool
        // takes it through its interface.
        bodies->bodies.emplace_back(
            static_cast<IRagdollController*>(ragdoll->GetComponent<RagdollController>()));
    }
    return {vehicles, bodies};
}

}  // namespace

bool IsRegularTrack(const std::string& sceneName) {
    constexpr std::string_view prefix = "Track_";
    // The name must be exactly eight characters, so "Track_1" and "Track_001" are refused, and the
    // two digit reads below stay in range.
    if (sceneName.size() != prefix.size() + 2 || sceneName.rfind(prefix, 0) != 0) return false;
    const char tens = sceneName[prefix.size()];
    const char ones = sceneName[prefix.size() + 1];
    // The casts matter because isdigit is undefined for negative values, which a plain char can
    // hold.
    if (!std::isdigit(static_cast<unsigned char>(tens)) ||
        !std::isdigit(static_cast<unsigned char>(ones)))
        return false;
    // "Track_07" gives 0 * 10 + 7 = 7 and passes; "Track_00" gives 0 and "Track_21" gives 21, and
    // both are refused.
    const int number = (tens - '0') * 10 + (ones - '0');
    return number >= 1 && number <= kRegularTrackCount;
}

std::vector<std::string> RivalPathFiles(const std::string& sceneName) {
    std::vector<std::string> files;
    const std::string folder = "paths/" + sceneName;
    // The first asset root that has the folder holds the track's paths.
    for (const auto& root : engine::Resources::roots()) {
        std::error_code error;
        // With the error code passed in, a missing or unreadable folder counts as no directory
        // instead of throwing, and the next root is tried.
        if (!std::filesystem::is_directory(root / folder, error)) continue;
        for (const auto& entry : std::filesystem::directory_iterator(root / folder, error))
            if (entry.is_regular_file() && entry.path().extension() == ".json")
                files.push_back(folder + "/" + entry.path().filename().string());
        // Stops even if this folder held no .json file, so the paths of two roots are not mixed.
        break;
    }
    // Directory iteration has no set order, so sorting keeps the list the same on every machine.
    // Names compare as text: "10.json" comes before "2.json".
    std::sort(files.begin(), files.end());
    return files;
}

void DecorateTrackWithRivals(const TrackLayout& layout, TrackSceneObjects&) {
    if (suppressed || !IsRegularTrack(layout.sceneName)) return;
    // Everything wakes together once it is all there: the path mover finds the pools and the
    // player when it wakes, the path settings read their files.
    engine::AwakeSuspension wakeTogether;

    GameObject* names = GameObject::Create("RivalTitles");
    names->AddComponent<EnemyTitlesDictionary>()->EnemyTitiles = RivalTitles();

    GameObject* settings = GameObject::Create("LevelPaths");
    auto* paths = settings->AddComponent<LevelPaths>();
    paths->spawnRatio = layout.paths.spawnRatio;
    paths->spawnRatioAndroid = layout.paths.spawnRatioAndroid;
    paths->finishDistance = layout.paths.finishDistance;
    paths->skipFirstAmount = layout.paths.skipFirstAmount;
    // The list is empty when no asset root has a folder for this track.
    paths->pathFiles = RivalPathFiles(layout.sceneName);

    auto [vehicles, bodies] = BuildPools();

    GameObject* container = GameObject::Create("Rivals");
    GameObject* moverObject = GameObject::Create("WayPathLoaderMover");
    auto* mover = moverObject->AddComponent<WayPathLoaderMover>();
    // The same names that RegisterRivalTemplates registers as prefabs.
    mover->PrefabsBicycle = RivalTemplateNames();
    mover->BicyclesContainer = container->transform();

    // Ended by hand rather than at the end of the scope, because the pools must be awake before
    // they are parked.
    wakeTogether.End();
    // Out of sight from the start; the pools park them again after every load.
    vehicles->Park();
    bodies->Park();
}

void SetRivalsSuppressed(bool value) {
    suppressed = value;
}

void RegisterRivals() {
    RegisterRivalTemplates();
    TrackSceneBuilder::AddDecorator(
        [](engine::Scene&, const TrackLayout& layout, TrackSceneObjects& track) {
            DecorateTrackWithRivals(layout, track);
        });
}

}  // namespace fw::content
