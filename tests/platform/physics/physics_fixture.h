#pragma once
// A headless engine that runs exactly one physics step per frame, builders for the usual bodies
// and a behaviour that records every contact callback it receives.
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/physics/terrain.h"
#include "platform/physics/terrain_collider.h"
#include "testkit/engine_fixture.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fw::physics::testing {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

// Records contact callbacks; optionally checks that every collider pair goes closed -> enter ->
// stay* -> exit -> closed, and fails the test on anything else.
class ContactRecorder : public engine::Behaviour {
public:
    // The six callbacks, as the behaviour names them.
    using Kind = engine::Behaviour::Contact;
    struct Event {
        Kind kind = Kind::CollisionEnter;
        Collider* self = nullptr;   // this side's collider (triggers: unknown, null)
        Collider* other = nullptr;  // may be gone by the time the test looks
        std::string otherName;
        Vector3 normal{0.0f};  // first contact's normal, collisions only
        Vector3 relativeVelocity{0.0f};
        Rigidbody* otherBody = nullptr;
        int contacts = 0;
    };
    std::vector<Event> events;
    std::function<void(const Event&)> onEvent;

    int Count(Kind kind, const Collider* other = nullptr) const;
    int Count(Kind kind, const std::string& otherName) const;
    void Clear() { events.clear(); }

    void OnCollisionEnter(const Collision& c) override {
        Record(Kind::CollisionEnter, &c, nullptr);
    }
    void OnCollisionStay(const Collision& c) override { Record(Kind::CollisionStay, &c, nullptr); }
    void OnCollisionExit(const Collision& c) override { Record(Kind::CollisionExit, &c, nullptr); }
    void OnTriggerEnter(Collider& o) override { Record(Kind::TriggerEnter, nullptr, &o); }
    void OnTriggerStay(Collider& o) override { Record(Kind::TriggerStay, nullptr, &o); }
    void OnTriggerExit(Collider& o) override { Record(Kind::TriggerExit, nullptr, &o); }

private:
    void Record(Kind kind, const Collision* c, Collider* triggerOther);
};

class PhysicsTest : public fw::testing::EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    PhysicsWorld& World() { return PhysicsWorld::Get(); }
    // One frame is one physics step of 0.02 s.
    void Steps(int n) { Frames(n); }

    GameObject* Object(const std::string& name, Vector3 position, GameObject* parent = nullptr);
    // A static box with its top face at the given height.
    BoxCollider* StaticBox(const std::string& name, Vector3 centre, Vector3 size);
    // A dynamic sphere (mass 1, gravity on unless told).
    Rigidbody* Ball(const std::string& name, Vector3 position, float radius = 0.5f,
                    bool gravity = true);
    // A flat ground plate: a static box whose top is at y = 0.
    BoxCollider* Ground(float size = 200.0f);
    // Height data: h(x, z) in metres over [0, size.x] x [0, size.z] sampled on a grid.
    static std::shared_ptr<TerrainData> MakeTerrainData(
        int width, int length, Vector3 size, const std::function<float(float, float)>& h);
    GameObject* MakeTerrain(const std::string& name, Vector3 origin,
                            std::shared_ptr<TerrainData> data);

    template <typename T = ContactRecorder>
    T* Recorder(GameObject* go) {
        return go->AddComponent<T>();
    }
};

}  // namespace fw::physics::testing
