#include "content/finish/finish_area.h"

#include "content/track/track_layout.h"
#include "content/track/track_plate.h"
#include "contracts/game/layers_and_tags.h"
#include "contracts/ride/i_player.h"
#include "feedback/decorations/billboard_fx.h"
#include "feedback/decorations/look_at_2d.h"
#include "finish/bonus/bonus_bonus_track_reward_counter.h"
#include "finish/money/coin.h"
#include "finish/money/coin_system.h"
#include "finish/money/finish_coins_system.h"
#include "finish/money/fx_system.h"
#include "finish/money/money_system.h"
#include "finish/plates/finish_arrow.h"
#include "finish/plates/finish_group.h"
#include "finish/plates/finish_plate.h"
#include "finish/plates/finish_plate_activator.h"
#include "finish/plates/finish_plate_container.h"
#include "finish/plates/finish_plate_double_num.h"
#include "finish/plates/finish_plate_num.h"
#include "finish/plates/finish_plate_single_num.h"
#include "finish/plates/finish_ramp_swapper.h"
#include "platform/application.h"
#include "platform/game_object.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/box_collider.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/scene.h"
#include "platform/transform.h"
#include "platform/ui/sprite.h"
#include "platform/ui/sprite_atlas.h"
#include "platform/ui/ui_module.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/widget_builders.h"
#include "race/standing/leader_controller.h"
#include "race/standing/rival_knocked_counter.h"

#include <algorithm>
#include <memory>

namespace fw::content {

namespace {

using engine::GameObject;
using engine::Vector3;
namespace Quat = engine::Quat;

// The numbers are dark on the light plates, readable from the ramp.
const engine::Color kNumberColor{0.10f, 0.10f, 0.14f, 1.0f};
// Height of the arrow over the rider's wheel, metres.
constexpr float kArrowHeight = 3.2f;
// Nose-down tilt of the arrow, degrees: the arrow already looks down the slope at the finish,
// and more shows the chase camera behind it the arrow's top.
constexpr float kArrowTilt = 25.0f;
// The screen marker: the atlas's arrow (pointing along +x, the marker's angle 0) and its size in
// UI units.
constexpr const char* kMarkerSprite = "arrow_right";
constexpr int kMarkerSize = 64;

FinishPlateNum* NumberFace(GameObject& plate, const char* name, float y, float pitch,
                           float characterSize) {
    GameObject* face = GameObject::Create(name, plate.transform());
    face->SetLayer(plate.layer());
    face->transform()->SetLocalPosition({0.0f, y, 0.0f});
    // The text lies in its xy plane and reads from its -z side: turned flat, the front reads
    // from above with its top away from the ramp, the back from below.
    face->transform()->SetLocalRotation(Quat::Euler(pitch, 0.0f, 0.0f));
    auto* text = face->AddComponent<render::TextMesh>();
    text->SetCharacterSize(characterSize);
    text->SetColor(kNumberColor);
    text->SetAnchor(render::TextAnchor::MiddleCenter);
    text->SetAlignment(render::TextAlignment::Center);
    auto* num = face->AddComponent<FinishPlateNum>();
    num->text = text;
    return num;
}

void DecoratePlate(GameObject& go) {
    const auto* data = go.GetComponent<TrackPlate>();
    if (!data) return;
    auto* plate = go.AddComponent<FinishPlate>();
    plate->awardAmount = data->awardAmount;
    plate->type = static_cast<FinishBonusType>(static_cast<int>(data->type));
    float sx = 4.4f, sz = 4.4f, thick = 0.3f;
    if (const auto* box = go.GetComponent<physics::BoxCollider>()) {
        sx = box->size().x;
        thick = box->size().y;
        sz = box->size().z;
    }
    const float characterSize = std::min(sx / 3.2f, sz * 0.42f);
    const float top = thick * 0.5f + 0.02f;
    FinishPlateNum* front = NumberFace(go, "NumFront", top, 90.0f, characterSize);
    if (data->type == PlateType::Darts) {
        // A darts plate tumbles when it flies: its number shows on both sides.
        auto* nums = go.AddComponent<FinishPlateDoubleNum>();
        nums->front = front;
        nums->back = NumberFace(go, "NumBack", -top, -90.0f, characterSize);
    } else {
        go.AddComponent<FinishPlateSingleNum>()->front = front;
    }
}

// The rider of the scene being built (not yet among the loaded scenes' objects).
IPlayer* RiderOf(const engine::Scene& scene) {
    for (GameObject* root : scene.GetRootGameObjects())
        if (auto* rider = root->GetComponentInChildren<IPlayer>(true)) return rider;
    return nullptr;
}

// The finish arrow's marker on the screen: a pointer on a canvas of the track's own (it goes
// with the track) that sits over the rider and turns to the finish's heading.
GameObject* BuildArrowMarker(IPlayer& player, engine::Transform& finish) {
    GameObject* canvas = GameObject::Create("FinishMarkerCanvas");
    auto* root = canvas->AddComponent<ui::UIRoot>();
    ui::Sprite* pointer = ui::MakeSprite(
        "FinishMarker", canvas->transform(), ui::SpriteAtlas::Load(ui::UIModule::kDefaultAtlasPath),
        kMarkerSprite, kMarkerSize, kMarkerSize, 0.0f, 0.0f, {1.0f, 0.78f, 0.12f, 0.9f}, 0);
    auto* marker = pointer->gameObject()->AddComponent<LookAt2D>();
    marker->uiCamera = root;
    marker->x_lookAtTarget = &finish;
    marker->posTarget = player.RootObject()->transform();
    pointer->gameObject()->SetActive(false);
    return pointer->gameObject();
}

void BuildArrow(const engine::Scene& scene, const TrackSceneObjects& track) {
    IPlayer* player = RiderOf(scene);
    if (!player || !track.destinationArrowTarget) return;
    GameObject* holder = GameObject::Create("FinishArrow", player->RootObject()->transform());
    holder->transform()->SetLocalPosition({0.0f, kArrowHeight, 0.0f});
    GameObject* model = GameObject::Create("ArrowModel", holder->transform());
    // A flat arrow pointing along +z, the direction the holder is turned to: a wide head on a
    // shaft, tipped nose down so that the chase camera behind it sees its top and reads an
    // arrow rather than the head's edge.
    const engine::Color gold{1.0f, 0.78f, 0.12f, 1.0f};
    render::MeshBuilder builder;
    builder.Add(
        render::MeshBuilder::Cone(0.7f, 1.2f, 3),
        engine::Matrix::Pose(Vector3(0.0f, 0.0f, 0.4f), {90.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.2f}),
        gold);
    builder.Add(
        render::MeshBuilder::Box({0.4f, 0.14f, 1.0f}),
        engine::Matrix::Pose(Vector3(0.0f, 0.0f, -0.6f), {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}),
        gold);
    model->transform()->SetLocalRotation(engine::Quat::Euler(kArrowTilt, 0.0f, 0.0f));
    model->AddComponent<render::MeshFilter>()->SetSharedMesh(
        std::make_shared<render::Mesh>(builder.Build()));
    model->AddComponent<render::MeshRenderer>();
    auto* arrow = holder->AddComponent<FinishArrow>();
    arrow->arrowModel = model;
    arrow->finishZone = track.destinationArrowTarget->transform();
    arrow->screenMarker = BuildArrowMarker(*player, *track.destinationArrowTarget->transform());
}

// Gold coins bursting up from the rider at every knock-off that earns money. They fly with the
// rider: left behind in the world, the camera following the rider would run into the cloud of
// coins and see nothing else for a moment.
void BuildMoneyEffect(const engine::Scene& scene) {
    IPlayer* player = RiderOf(scene);
    if (!player) return;
    GameObject* go = GameObject::Create("FXPlayer_MoneyByEnemy", player->RootObject()->transform());
    go->transform()->SetLocalPosition({0.0f, 1.6f, 0.0f});
    go->transform()->SetLocalRotation(Quat::Euler(-90.0f, 0.0f, 0.0f));
    auto* p = go->AddComponent<render::ParticleSystem>();
    p->main.duration = 0.6f;
    p->main.looping = false;
    p->main.playOnAwake = false;
    p->main.startLifetime = {0.6f, 1.0f};
    p->main.startSpeed = {4.0f, 7.0f};
    p->main.startSize = {0.25f, 0.35f};
    p->main.startRotation = {0.0f, 360.0f};
    p->main.angularVelocity = {-540.0f, 540.0f};
    p->main.startColors = {{1.0f, 0.82f, 0.15f, 1}, {0.95f, 0.70f, 0.10f, 1}};
    p->main.gravity = {0.0f, -9.0f, 0.0f};
    p->main.simulationSpace = render::SimulationSpace::Local;
    p->main.maxParticles = 60;
    p->emission.rateOverTime = 0.0f;
    p->emission.bursts = {{0.0f, 24, 1, 0.01f}};
    p->shape.shape = render::ParticleShape::Cone;
    p->shape.angle = 30.0f;
    p->shape.radius = 0.3f;
    p->overLifetime.color = {{0.0f, {1, 1, 1, 1}}, {0.8f, {1, 1, 1, 1}}, {1.0f, {1, 1, 1, 0}}};
    p->render.mesh = std::make_shared<render::Mesh>(render::MeshBuilder::Cylinder(0.5f, 0.1f, 10));
    p->render.mode = render::ParticleRenderMode::Mesh;
    go->AddComponent<FXSystem>()->FXPlayer_MoneyByEnemy = p;
    // The burst rises up the screen whichever way the camera looks.
    go->AddComponent<BillboardFX>();
}

}  // namespace

void DecorateTrackWithFinish(engine::Scene& scene, const TrackLayout& layout,
                             TrackSceneObjects& track) {
    if (!track.finishGroup) return;
    // Everything wakes together: the container collects its plates, each plate finds its
    // container and the coin system its coins.
    engine::AwakeSuspension wakeTogether;

    auto* group = track.finishGroup->AddComponent<FinishGroup>();
    group->destinationArrowTarget = track.destinationArrowTarget->transform();
    group->finishLineCenter = track.finishLineCenter->transform();

    if (layout.finish.hasRamps && track.rampLeft && track.rampRight) {
        auto* swapper = track.finishGroup->AddComponent<FinishRampSwapper>();
        swapper->rampLeft = track.rampLeft;
        swapper->rampRight = track.rampRight;
    }
    if (!track.plates.empty()) {
        GameObject* field = track.plateLayouts[0]->transform()->parent()->gameObject();
        field->AddComponent<FinishPlateContainer>();
        auto* activator = field->AddComponent<FinishPlateActivator>();
        activator->horizontalQuadBonus =
            track.plateLayouts[static_cast<int>(PlateLayout::HorizontalQuads)];
        activator->verticalLineBonus =
            track.plateLayouts[static_cast<int>(PlateLayout::VerticalLine)];
        activator->horizontalLineBonus =
            track.plateLayouts[static_cast<int>(PlateLayout::HorizontalLine)];
        activator->verticalQuadBones =
            track.plateLayouts[static_cast<int>(PlateLayout::VerticalQuads)];
        for (GameObject* plate : track.plates) DecoratePlate(*plate);
    }

    for (GameObject* coin : track.coins) coin->AddComponent<Coin>();
    GameObject::Create("CoinSystem")->AddComponent<CoinSystem>();
    BuildArrow(scene, track);
    BuildMoneyEffect(scene);
}

void RegisterFinishArea() {
    TrackSceneBuilder::AddDecorator(
        [](engine::Scene& scene, const TrackLayout& layout, TrackSceneObjects& track) {
            DecorateTrackWithFinish(scene, layout, track);
        });
}

void MakeMoneySystem() {
    GameObject::Create("MoneySystem")->AddComponent<MoneySystem>();
}

void MakeFinishServices() {
    GameObject* finish = GameObject::Create("Finish");
    finish->AddComponent<BonusBonusTrackRewardCounter>();
    finish->AddComponent<FinishCoinsSystem>();
    GameObject* standing = GameObject::Create("Standing");
    standing->AddComponent<LeaderController>();
    standing->AddComponent<RivalKnockedCounter>();
}

}  // namespace fw::content
