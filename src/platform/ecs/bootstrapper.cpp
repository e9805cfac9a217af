/*
 * Gives a scene its container, current before Configure runs so that code called from there can
 * already reach it.
 */
#include "platform/ecs/bootstrapper.h"

namespace fw::ecs {

void Bootstrapper::Awake() {
    container_ = std::make_unique<Container>();
    Container::SetCurrent(container_.get());
    Configure(*container_);
}

void Bootstrapper::OnDestroy() {
    // Another container may have become current since Awake; that one stays.
    if (Container::Current() == container_.get()) Container::SetCurrent(nullptr);
    container_.reset();
}

}  // namespace fw::ecs
