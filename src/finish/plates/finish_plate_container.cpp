#include "finish/plates/finish_plate_container.h"

#include "platform/game_object.h"

namespace fw {

void FinishPlateContainer::Awake() {
    // The plates of every layout, the hidden ones included: any of them may be the one shown.
    for (IFinishPlate* plate : gameObject()->GetComponentsInChildren<IFinishPlate>(true))
        finishPlates.emplace_back(plate);
}

void FinishPlateContainer::OnEnable() {
    for (auto& ref : finishPlates)
        if (IFinishPlate* plate = ref.Get())
            subscriptions.Add(plate->ClaimPlate(), this, &FinishPlateContainer::Plate_ClaimPlate);
}

void FinishPlateContainer::OnDisable() {
    subscriptions.Clear();
}

void FinishPlateContainer::Start() {
    requestUpdate.Invoke(this);
}

void FinishPlateContainer::Plate_ClaimPlate(void*, const FinishPlateArgs& e) {
    claimPlate.Invoke(this, e);
}

}  // namespace fw
