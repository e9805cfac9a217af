#pragma once
// The plates of one finish area as a whole: the first claim among them freezes the rest, and a
// request makes every plate recompute its amount (after the reload of a revive, say).
#include "contracts/finish/i_finish_plate.h"
#include "platform/event.h"

namespace fw {

class IFinishPlateContainer {
public:
    virtual ~IFinishPlateContainer() = default;

    virtual engine::Event<FinishPlateArgs>& ClaimPlate() = 0;
    virtual engine::Event<>& RequestUpdate() = 0;
    // Raises RequestUpdate.
    virtual void UpdateValues() = 0;
};

}  // namespace fw
