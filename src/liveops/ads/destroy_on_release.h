#pragma once
// An object only test builds keep (the publisher's test projects, the "sucai" channel and the
// development environment); removed everywhere else.
#include "platform/behaviour.h"

namespace fw {

class DestroyOnRelease : public engine::Behaviour {
public:
    void Start() override;
};

}  // namespace fw
