#pragma once
// A finish area on a flat test field: plates with bodies and number faces below a container,
// the stand-ins for the scene manager, the level flow and the rider, a finish-bonus source whose
// rate the test sets, and a ball on the ride sphere's layer to drop onto the plates.
#include "contracts/finish/i_finish_bonus_rate.h"
#include "finish/plates/finish_plate.h"
#include "finish/plates/finish_plate_container.h"
#include "platform/render/text_mesh.h"
#include "testkit/ride_fixture.h"

#include <string>
#include <vector>

namespace fw::testing {

class FakeFinishBonus : public engine::Behaviour, public IFinishBonusRate {
public:
    float rate = 0.0f;
    float FinishBonusRate() const override { return rate; }
    engine::Event<>& FinishBonusChange() override { return change; }
    void Change(float value) {
        rate = value;
        change.Invoke(this);
    }
    engine::Event<> change;
};

class FinishTest : public RideTest {
public:
    void SetUp() override;

    // A plate of 4 x 4 m at (x, 0, z) below `parent`, not yet awake when the parent is inactive.
    FinishPlate* AddPlate(engine::GameObject* parent, float x, float z, int amount,
                          FinishBonusType type);
    // A container ("Plates") built inactive; Wake() activates it with its plates.
    engine::GameObject* AddField();
    void Wake(engine::GameObject* field) { field->SetActive(true); }
    // The text a plate shows on its front face.
    static std::string Shown(const FinishPlate& plate);
    // A ball on the ride sphere's layer dropped from 1.5 m above (x, z).
    physics::Rigidbody* DropBall(float x, float z);

    FakeLevelController* level = nullptr;
    FakePlayer* player = nullptr;
    FakeFinishBonus* bonus = nullptr;
};

}  // namespace fw::testing
