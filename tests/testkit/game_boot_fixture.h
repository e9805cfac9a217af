#pragma once
// The whole game as the program boots it, in the headless test engine: the game's scenes
// registered, and the process-wide switches a run leaves behind (the restart and revive flags,
// the bicycle records' cache, the language override, the rig the tracks are decorated with)
// put back before and after each test, so that every test starts the game afresh.
#include "testkit/engine_fixture.h"

namespace fw::testing {

class GameBootTest : public EngineTest {
public:
    void SetUp() override;
    void TearDown() override;
};

}  // namespace fw::testing
