#pragma once
#include "contracts/ride/i_body_skin_selector.h"
#include "contracts/ride/i_ragdoll_controller.h"
#include "platform/behaviour.h"
#include "platform/object.h"

namespace fw {

namespace engine {
class GameObject;
}  // namespace engine

// Switches a rider body between its three outfit objects.
class BodySkinSelector : public engine::Behaviour, public IBodySkinSelector {
public:
    engine::Ref<engine::GameObject> skinCasual;
    engine::Ref<engine::GameObject> skinSkate;
    engine::Ref<engine::GameObject> skinTennis;

    // Hides every outfit, then shows the one of the type; an unknown type leaves all hidden.
    void SelectSkin(BodyType bodyType) override;
};

}  // namespace fw
