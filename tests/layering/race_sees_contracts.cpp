// Built by the layering test with the include roots of the race area: the contracts are there.
#include "contracts/ride/i_player.h"
#include "contracts/shell/i_level_controller.h"

namespace fw {

bool RaceSeesTheRider(IPlayer* player) {
    return player != nullptr;
}

}  // namespace fw
