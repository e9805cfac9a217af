#pragma once
// The phone's back key (Escape on the desktop): the store's own exit dialog where the store has
// one, otherwise the game's exit panel. It also switches multi-touch off for the whole game.
#include "platform/behaviour.h"
#include "platform/object.h"

namespace fw {

class ExitView;

class ExitDetector : public engine::Behaviour {
public:
    engine::Ref<ExitView> exitPopup;

    void Start() override;
    void Update() override;
};

}  // namespace fw
