#pragma once
// A coin lying on the track, picked up by riding through it.
#include "platform/event.h"

namespace fw {

class ICoin {
public:
    virtual ~ICoin() = default;

    virtual engine::Event<>& Claim() = 0;
};

}  // namespace fw
