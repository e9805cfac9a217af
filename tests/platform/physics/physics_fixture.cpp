/*
 * Builds the scenes the physics tests run in and records the contact events they check. Setup
 * fixes the frame time and the fixed step at the same 0.02 s. The object helpers build on one
 * another: each makes a named, placed object and then adds its collider, body or terrain. The
 * recorder turns collision and trigger callbacks into one kind of event, kept in order of arrival,
 * which the tests count by collider or by name.
 */
#include "physics_fixture.h"

#include "platform/time.h"

namespace fw::physics::testing {

// A collision fills the event from c. A trigger passes a null c, so triggerOther must then be
// valid; self stays null and there are no contact details to copy.
void ContactRecorder::Record(Kind kind, const Collision* c, Collider* triggerOther) {
    Event e;
    e.kind = kind;
    e.self = nullptr;
    e.other = triggerOther;
    if (c) {
        e.self = c->thisCollider();
        e.other = c->collider();
        e.otherBody = c->rigidbody();
        e.relativeVelocity = c->relativeVelocity();
        e.contacts = c->contactCount();
        if (c->contactCount() > 0) e.normal = c->GetContact(0).normal;
    } else {
        e.otherBody = triggerOther->attachedRigidbody();
    }
    e.otherName = e.other->gameObject()->name();
    events.push_back(e);
    // The callback runs after the event is stored, so a count made inside it already includes this
    // one.
    if (onEvent) onEvent(events.back());
}

// A null other matches every collider, giving the total for that kind.
int ContactRecorder::Count(Kind kind, const Collider* other) const {
    int n = 0;
    for (const Event& e : events) n += e.kind == kind && (!other || e.other == other) ? 1 : 0;
    return n;
}

int ContactRecorder::Count(Kind kind, const std::string& otherName) const {
    int n = 0;
    for (const Event& e : events) n += e.kind == kind && e.otherName == otherName ? 1 : 0;
    return n;
}

void PhysicsTest::SetUp() {
    // The base setup runs first, so the timing set below is what the test sees.
    EngineTest::SetUp();
    face->SetFrameTime(0.02);
    engine::Time::SetFixedDeltaTime(0.02f);
}

void PhysicsTest::TearDown() {
    EngineTest::TearDown();
}

GameObject* PhysicsTest::Object(const std::string& name, Vector3 position, GameObject* parent) {
    GameObject* go = Make(name, parent ? parent->transform() : nullptr);
    go->transform()->SetPosition(position);
    return go;
}

BoxCollider* PhysicsTest::StaticBox(const std::string& name, Vector3 centre, Vector3 size) {
    auto* box = Object(name, centre)->AddComponent<BoxCollider>();
    box->SetSize(size);
    return box;
}

Rigidbody* PhysicsTest::Ball(const std::string& name, Vector3 position, float radius,
                             bool gravity) {
    GameObject* go = Object(name, position);
    go->AddComponent<SphereCollider>()->SetRadius(radius);
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetUseGravity(gravity);
    return rb;
}

BoxCollider* PhysicsTest::Ground(float size) {
    // The box is 1 high and centred at -0.5, which puts its top face at y 0.
    return StaticBox("Ground", {0, -0.5f, 0}, {size, 1, size});
}

std::shared_ptr<TerrainData> PhysicsTest::MakeTerrainData(
    int width, int length, Vector3 size, const std::function<float(float, float)>& h) {
    auto data = std::make_shared<TerrainData>();
    data->SetHeightmapResolution(width, length);
    data->SetSize(size);
    // Widening before the multiplication keeps large maps from overflowing int.
    std::vector<float> heights(static_cast<std::size_t>(width) * length);
    for (int z = 0; z < length; ++z)
        for (int x = 0; x < width; ++x) {
            // Dividing by width - 1 puts the first and last samples on the edges: 5 samples over
            // 100 fall at 0, 25, 50, 75 and 100. Both dimensions must be at least 2.
            float wx = size.x * static_cast<float>(x) / static_cast<float>(width - 1);
            float wz = size.z * static_cast<float>(z) / static_cast<float>(length - 1);
            // Rows run along x, one after another in z. Heights are stored as a fraction of
            // size.y, so h returning 5 with a size.y of 20 stores 0.25.
            heights[static_cast<std::size_t>(z) * width + x] = h(wx, wz) / size.y;
        }
    data->SetHeights(heights);
    return data;
}

GameObject* PhysicsTest::MakeTerrain(const std::string& name, Vector3 origin,
                                     std::shared_ptr<TerrainData> data) {
    GameObject* go = Object(name, origin);
    go->SetTag("Terrain");
    go->AddComponent<Terrain>()->SetTerrainData(data);
    go->AddComponent<TerrainCollider>();
    return go;
}

}  // namespace fw::physics::testing
