/*
 * Builds the finish area the plate and coin tests run on, entirely from code. A test makes an
 * inactive field, hangs plates below it and then wakes the field, so the plates come alive fully
 * set up. Shown reads back what a plate displays, and DropBall supplies a real body for tests that
 * need a physical landing.
 */
#include "finish_fixture.h"

#include "contracts/game/layers_and_tags.h"
#include "finish/plates/finish_plate_double_num.h"
#include "finish/plates/finish_plate_num.h"
#include "finish/plates/finish_plate_single_num.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/sphere_collider.h"
#include "platform/transform.h"

namespace fw::testing {

// The bonus source starts at rate 0, so plates pay their base amount until a test changes it.
void FinishTest::SetUp() {
    RideTest::SetUp();
    AddSceneManager();
    level = Make("Level")->AddComponent<FakeLevelController>();
    player = AddRider();
    bonus = Make("FinishBonus")->AddComponent<FakeFinishBonus>();
}

engine::GameObject* FinishTest::AddField() {
    auto* field = Make("Plates");
    field->SetActive(false);
    field->AddComponent<FinishPlateContainer>();
    return field;
}

FinishPlate* FinishTest::AddPlate(engine::GameObject* parent, float x, float z, int amount,
                                  FinishBonusType type) {
    auto* go = Make("FinishPlate", parent->transform());
    go->SetTag(TrackTags::kFinishPlate);
    go->SetLayer(TrackLayers::kFinishPlate);
    go->transform()->SetPosition({x, 0.0f, z});
    go->AddComponent<physics::BoxCollider>()->SetSize({4.0f, 0.3f, 4.0f});
    auto* body = go->AddComponent<physics::Rigidbody>();
    // Kinematic and without gravity, the plate hangs in place until a hit releases it.
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    auto* plate = go->AddComponent<FinishPlate>();
    // Set after the component is added, which is early enough only while the parent is inactive.
    plate->awardAmount = amount;
    plate->type = type;
    // The child's name matters: Shown finds the front face by it.
    auto face = [go](const char* name) {
        auto* f = engine::GameObject::Create(name, go->transform());
        f->AddComponent<render::TextMesh>();
        return f->AddComponent<FinishPlateNum>();
    };
    // A darts plate carries numbers on two faces, other types only on the front.
    if (type == FinishBonusType::Darts) {
        auto* nums = go->AddComponent<FinishPlateDoubleNum>();
        nums->front = face("NumFront");
        nums->back = face("NumBack");
    } else {
        go->AddComponent<FinishPlateSingleNum>()->front = face("NumFront");
    }
    return plate;
}

// A missing face or text gives a readable marker, so the comparison fails with a message and not
// with a null access.
std::string FinishTest::Shown(const FinishPlate& plate) {
    const auto* face = plate.transform()->Find("NumFront");
    const auto* text = face ? face->gameObject()->GetComponent<render::TextMesh>() : nullptr;
    return text ? text->text() : "(no face)";
}

physics::Rigidbody* FinishTest::DropBall(float x, float z) {
    auto* go = Make("Ball");
    go->SetLayer(RideLayers::kPlayerSphere);
    // The ball's underside starts at 1.0 m and the plate's top is at 0.15 m, so under ordinary
    // gravity it lands after about 0.42 s.
    go->transform()->SetPosition({x, 1.5f, z});
    go->AddComponent<physics::SphereCollider>()->SetRadius(0.5f);
    auto* body = go->AddComponent<physics::Rigidbody>();
    body->SetMass(80.0f);
    return body;
}

}  // namespace fw::testing
