#pragma once
// The coordinator of the screens as the end-of-race sound and light reach it: it re-publishes
// the moment a win screen (ordinary or bonus) has finished sliding in.
#include "platform/event.h"

namespace fw {

class IUICoordinator {
public:
    virtual ~IUICoordinator() = default;
    virtual engine::Event<>& LoadedBonusDebreifing() = 0;
    virtual engine::Event<>& LoadedDebreifing() = 0;
};

}  // namespace fw
