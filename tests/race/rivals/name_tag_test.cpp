// The name tag of a rival created from a template: the drawn nickname on the label and the
// flag beside it, moved left by an amount that grows with the nickname's length in UTF-16 units.
#include "rivals_fixture.h"

#include "platform/game_object.h"
#include "platform/prefab.h"
#include "platform/render/sprite_billboard.h"
#include "platform/render/text_mesh.h"
#include "platform/render/texture.h"
#include "platform/transform.h"
#include "race/rivals/enemy_titles_dictionary.h"
#include "race/rivals/new_enemy.h"

#include <memory>
#include <string>

namespace fw {
namespace {

using engine::Vector3;
using testing::RivalsTest;
using testing::StraightPath;

class NameTagTest : public RivalsTest {};

TEST_F(NameTagTest, TheFlagMovesLeftByHalfTheNicknamesLengthTimesItsFactor) {
    struct Case {
        const char* nickname;
        float dx;  // flag offset from the label's local x
    };
    const Case cases[] = {
        {"Alexa", 5 * 0.5f * -0.18f},                               // 5 units, below 6
        {"Alexey", 6 * 0.5f * -0.14f},                              // 6 units
        {"Иванов", 6 * 0.5f * -0.14f},                              // 6 units in 12 bytes
        {"Ab\xF0\x9F\x98\x80\xF0\x9F\x98\x80", 6 * 0.5f * -0.14f},  // 4 characters, 6 units
        {"Li", 2 * 0.5f * -0.18f},
    };
    BuildTrack({StraightPath(3)});
    auto flagTexture = std::make_shared<render::Texture>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nickname);
        TagPicture flag{flagTexture, engine::Rect{0.25f, 0.5f, 0.25f, 0.25f}};
        titles->EnemyTitiles = {std::make_shared<EnemyTitle>(c.nickname, flag)};
        engine::GameObject* copy =
            engine::Prefabs::Instantiate(kTemplates[0], container->transform());
        auto* rider = copy->GetComponentInChildren<NewEnemy>();
        ASSERT_NE(rider, nullptr);
        EXPECT_EQ(rider->nameText->text(), c.nickname);
        EXPECT_EQ(rider->nameImage->texture, flagTexture);
        EXPECT_EQ(rider->nameImage->uvRect, flag.uvRect);
        // The label sits at (0.3, 0.1) in the tag; the flag keeps its own depth of 0.05.
        const Vector3 at = rider->nameImage->transform()->localPosition();
        EXPECT_NEAR(at.x, 0.3f + c.dx, 1e-5f);
        EXPECT_NEAR(at.y, 0.1f + 0.015f, 1e-5f);
        EXPECT_NEAR(at.z, 0.05f, 1e-6f);
    }
}

}  // namespace
}  // namespace fw
