/*
 * Builds the whole hierarchy below an inactive root and activates that root last, so that no
 * component wakes before the rigs and the sphere beside it exist.
 */
#include "testkit/rider_rigs.h"

#include "content/rig/rig_prefabs.h"
#include "platform/transform.h"

#include <string>

namespace fw::testing {

RiderWithRigs BuildRiderWithRigs(const std::vector<CycleId>& types, bool allShown) {
    RiderWithRigs out;
    out.root = engine::GameObject::Create("PlayerRig");
    out.root->SetActive(false);
    out.system = out.root->AddComponent<FakePlayerSystem>();
    out.sphere = engine::GameObject::Create("Sphere", out.root->transform())
                     ->AddComponent<FakeTrackSphere>();
    engine::GameObject* rider = engine::GameObject::Create("Player", out.root->transform());
    out.player = rider->AddComponent<Player>();
    for (std::size_t i = 0; i < types.size(); ++i) {
        engine::GameObject* go =
            engine::GameObject::Create(std::string(CycleIdName(types[i])), rider->transform());
        content::BuildBicycleRig(*go, types[i]);
        // With three types and allShown false, only index 0 is active; the other two stay off when
        // the root wakes, yet their Bicycle pointers are still listed.
        go->SetActive(allShown || i == 0);
        out.rigs.push_back(go->GetComponent<Bicycle>());
    }
    out.root->SetActive(true);
    return out;
}

}  // namespace fw::testing
