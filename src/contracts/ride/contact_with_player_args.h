#pragma once
#include "platform/event.h"

namespace fw {

namespace engine {
class GameObject;
}  // namespace engine

// The rival that touched the player; raised by the rivals' side.
class ContactWithPlayerArgs : public engine::EventArgs {
public:
    explicit ContactWithPlayerArgs(engine::GameObject* enemy) : enemy(enemy) {}

    engine::GameObject* Enemy() const { return enemy; }

private:
    engine::GameObject* enemy;
};

}  // namespace fw
