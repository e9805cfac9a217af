#pragma once
// The plates of one finish area: passes every plate's claim on to all of them, so the first claim
// freezes the rest, and writes every plate's amount when it starts.
#include "contracts/finish/i_finish_plate_container.h"
#include "platform/behaviour.h"
#include "platform/object.h"
#include "platform/subscriptions.h"

#include <vector>

namespace fw {

class FinishPlateContainer : public engine::Behaviour, public IFinishPlateContainer {
public:
    // After the number faces, which blank themselves when they start.
    static constexpr int kExecutionOrder = 50;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    engine::Event<FinishPlateArgs>& ClaimPlate() override { return claimPlate; }
    engine::Event<>& RequestUpdate() override { return requestUpdate; }
    void UpdateValues() override { requestUpdate.Invoke(this); }

    const std::vector<engine::Ref<IFinishPlate>>& FinishPlates() const { return finishPlates; }

private:
    void Plate_ClaimPlate(void* sender, const FinishPlateArgs& e);

    std::vector<engine::Ref<IFinishPlate>> finishPlates;
    engine::Event<FinishPlateArgs> claimPlate;
    engine::Event<> requestUpdate;
    engine::Subscriptions subscriptions;
};

}  // namespace fw
