// Built by the layering test with the include roots of the race area: the ride's concrete rider
// is not among them, so this must not compile.
#include "ride/player/player.h"

namespace fw {

bool RaceSeesTheConcreteRider(Player* player) {
    return player != nullptr;
}

}  // namespace fw
