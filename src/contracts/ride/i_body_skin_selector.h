#pragma once
// The outfit switch of a rider body, as the rivals dress their riders and the wreck pools their
// ragdolls.
#include "contracts/ride/i_ragdoll_controller.h"

namespace fw {

class IBodySkinSelector {
public:
    virtual ~IBodySkinSelector() = default;

    // Shows the outfit of the type and hides the other two; an unknown type hides all three.
    virtual void SelectSkin(BodyType bodyType) = 0;
};

}  // namespace fw
