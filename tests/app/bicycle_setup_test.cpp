// The command line's upgrade requests: what is read, and what is refused with a reason.
#include "app/bicycle_setup.h"

#include <gtest/gtest.h>

namespace fw {
namespace {

TEST(BicycleRequestTest, ReadsKindAndCountAndRefusesTheRest) {
    BicycleRequest r;
    EXPECT_EQ(r.AddUpgrades("speed=10"), "");
    EXPECT_EQ(r.AddUpgrades("speed=2"), "");
    EXPECT_EQ(r.AddUpgrades("handling=1"), "");
    EXPECT_EQ(r.AddUpgrades("finish=0"), "");
    EXPECT_EQ(r.speedUpgrades, 12) << "repeated kinds add up";
    EXPECT_EQ(r.handlingUpgrades, 1);
    EXPECT_EQ(r.finishBonusUpgrades, 0);
    for (const char* bad : {"speed", "speed=", "speed=-1", "speed=1001", "speed=3x", "wheels=1",
                            "speed=99999999999999999999"}) {
        SCOPED_TRACE(bad);
        EXPECT_NE(r.AddUpgrades(bad), "");
    }
    EXPECT_EQ(r.speedUpgrades, 12) << "a refused request changes nothing";
}

}  // namespace
}  // namespace fw
