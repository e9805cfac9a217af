#pragma once
// What a rival's three contact events carry: the rival concerned. The rival's bicycle builds a
// new record for every raise and its rider passes the same record on.
#include "platform/event.h"

namespace fw {

class INewEnemy;

class ContactWithPlayerArgs : public engine::EventArgs {
public:
    explicit ContactWithPlayerArgs(INewEnemy* enemy) : enemy(enemy) {}

    INewEnemy* Enemy() const { return enemy; }

private:
    INewEnemy* enemy;
};

}  // namespace fw
