#pragma once
// A text only the "vivo" channel shows: removed on every other channel.
#include "platform/behaviour.h"

namespace fw {

class VivoOnlyText : public engine::Behaviour {
public:
    void Start() override;
};

}  // namespace fw
