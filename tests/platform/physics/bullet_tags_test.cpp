// The slots contact points carry must never be mistaken for Bullet's own indices.
#include "platform/physics/bullet_tags.h"

#include <gtest/gtest.h>

namespace fw::physics::testing {
namespace {

TEST(BulletTagsTest, SlotsSurviveTheContactPointAndBulletsOwnIndicesNameNoSlot) {
    for (int slot : {0, 1, 2, 57, 100000}) {
        SCOPED_TRACE(slot);
        int index = BulletTags::EncodeSlot(slot);
        EXPECT_LT(index, -1);  // Bullet writes -1 and child or triangle indices from 0 up
        EXPECT_EQ(BulletTags::DecodeSlot(index), slot);
    }
    for (int bullets : {-1, 0, 1, 5, 100000}) {
        SCOPED_TRACE(bullets);
        EXPECT_EQ(BulletTags::DecodeSlot(bullets), -1);
    }
}

}  // namespace
}  // namespace fw::physics::testing
