#pragma once
// The track's tags and layers live with the game's other shared tables.
#include "contracts/game/layers_and_tags.h"
