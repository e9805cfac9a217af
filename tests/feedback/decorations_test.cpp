// The scene decorations on real objects driven by the player loop: the wobble and spin of
// RotateAnimation (a frame-rate dependent turn), name plates that stop turning near the camera,
// effects that face the camera, objects that keep their offset to it, the screen marker's
// heading, random pictures and digit meshes.
#include "testkit/engine_fixture.h"
#include "testkit/vector_matchers.h"

#include "contracts/game/layers_and_tags.h"
#include "feedback/decorations/billboard_fx.h"
#include "feedback/decorations/follow_to_target.h"
#include "feedback/decorations/look_at_2d.h"
#include "feedback/decorations/rotate_animation.h"
#include "feedback/decorations/sprite_randomizer.h"
#include "feedback/decorations/sprite_ref.h"
#include "feedback/decorations/sprite_worker.h"
#include "feedback/decorations/title_rotator.h"
#include "platform/mathf.h"
#include "platform/render/sprite_billboard.h"
#include "platform/transform.h"

#include <cmath>

namespace fw {
namespace {

using engine::Vector3;

class DecorationsTest : public testing::EngineTest {
public:
    // Places an object with the main camera tag. The tests call it before they make the
    // decorations, so that the camera is there from a component's first frame on.
    engine::Transform* MakeCamera(Vector3 position, Vector3 euler = {0, 0, 0}) {
        auto* go = Make("Main Camera");
        go->SetTag(TrackTags::kMainCamera);
        go->transform()->SetPosition(position);
        go->transform()->SetEulerAngles(euler);
        return go->transform();
    }
    // The turn (degrees) from a to b about the local z axis, in (-180, 180].
    static float ZTurn(engine::Quaternion a, engine::Quaternion b) {
        // The inverse on the left gives the turn in a's own frame. A quaternion and its negative
        // are the same rotation, so twice the atan2 can be a full circle off: a turn of 1 degree
        // with its signs flipped gives -359, which the wrap below brings back to 1. The result is
        // meaningful only for turns about z.
        const engine::Quaternion d = glm::inverse(a) * b;
        float degrees = glm::degrees(2.0f * std::atan2(d.z, d.w));
        if (degrees > 180.0f) degrees -= 360.0f;
        if (degrees <= -180.0f) degrees += 360.0f;
        return degrees;
    }
};

TEST_F(DecorationsTest, RotateAnimationWithoutWobbleTurnsOneDegreeEveryFrameWhateverTheFrameTime) {
    // The same 1 degree per frame means 60 degrees a second at the first frame time and 20 at the
    // second.
    for (float frameTime : {1.0f / 60.0f, 1.0f / 20.0f}) {
        SCOPED_TRACE(frameTime);
        face->SetFrameTime(frameTime);
        auto* spinner = Make("Coin")->AddComponent<RotateAnimation>();
        // Takes the cosine part out, so that the turn left over is the same in every frame.
        spinner->amplitude = 0.0f;
        // Runs the component once before measuring, so the first difference is a full ordinary
        // frame.
        Frames(1);
        engine::Quaternion before = spinner->transform()->localRotation();
        for (int frame = 0; frame < 30; ++frame) {
            Frames(1);
            const engine::Quaternion now = spinner->transform()->localRotation();
            EXPECT_NEAR(ZTurn(before, now), 1.0f, 1e-3f) << "frame " << frame;
            before = now;
        }
    }
}

TEST_F(DecorationsTest, RotateAnimationWobblesByTheCosineOfItsClockAndSpinsAboutTheWorldUp) {
    auto* spinner = Make("Crown")->AddComponent<RotateAnimation>();
    spinner->offset = 0.0f;
    spinner->amplitude = 2.0f;
    spinner->speed = 3.0f;
    // The clock may start anywhere from 0 to 5.5, so the expected turn below is worked out from
    // the clock itself and not from a fixed number.
    EXPECT_GE(spinner->Time(), 0.0f);
    EXPECT_LE(spinner->Time(), 5.5f);
    Frames(1);
    const engine::Quaternion before = spinner->transform()->localRotation();
    Frames(1);
    const float turn = ZTurn(before, spinner->transform()->localRotation());
    // Time() is read after the frame, which is the value that frame's turn was made with. With
    // speed 3 and amplitude 2 the turn is cos(3t) * 2 degrees, never more than 2 either way.
    EXPECT_NEAR(turn, std::cos(spinner->Time() * 3.0f) * 2.0f, 1e-3f);

    auto* turner = Make("Pickup")->AddComponent<RotateAnimation>();
    turner->offset = 0.0f;
    turner->isRotatedAroundY = true;
    turner->rotationYAnglePerSecond = 60.0f;
    Frames(30);  // 30 frames of 1/60 s at 60 degrees a second
    // Half a second at 60 degrees a second is 30. One frame turns it by 1 degree, so a tolerance
    // of 0.5 still notices a single frame lost or doubled.
    EXPECT_NEAR(turner->transform()->eulerAngles().y, 30.0f, 0.5f);
}

TEST_F(DecorationsTest, ANamePlateLooksAwayFromTheCameraOnlyFartherThanFourMetres) {
    // With the camera at the origin a plate's position is also its direction from the camera,
    // which the check of forward() relies on.
    MakeCamera({0, 0, 0});
    struct Case {
        Vector3 plate;
        bool turns;
    };
    // The last case is under 4 m on each axis, but its distance is the root of 9 + 9, about 4.24
    // m, so it turns: the straight distance counts.
    for (const Case& c : {Case{{3.0f, 0, 0}, false}, Case{{0, 0, 3.9f}, false},
                          Case{{5.0f, 0, 0}, true}, Case{{-3.0f, 0, 3.0f}, true}}) {
        auto* plate = Make("NameTag")->AddComponent<TitleRotator>();
        plate->transform()->SetPosition(c.plate);
        // A heading of 45 degrees matches none of the directions expected of the turning plates,
        // so a plate that fails to turn is noticed.
        const engine::Quaternion kept = engine::Quat::Euler(0, 45, 0);
        plate->transform()->SetRotation(kept);
        Frames(1);
        if (c.turns) {
            EXPECT_THAT(plate->transform()->forward(),
                        testing::IsNear(glm::normalize(c.plate), 1e-4f));
        } else {
            EXPECT_THAT(plate->transform()->forward(),
                        testing::IsNear(kept * Vector3(0, 0, 1), 1e-5f))
                << "within 4 m it keeps its orientation";
        }
    }
}

TEST_F(DecorationsTest, AnEffectKeepsItsStartOrientationFollowedByTheCameras) {
    engine::Transform* camera = MakeCamera({0, 2, -10}, {10, 30, 0});
    auto* fx = Make("Sparkle")->AddComponent<BillboardFX>();
    const engine::Quaternion original = engine::Quat::Euler(0, 0, 90);
    fx->transform()->SetRotation(original);
    Frames(1);
    // The camera turns between two frames. If the effect built on its rotation of the frame before
    // instead of its starting one, the first camera angles would remain in the result.
    camera->SetEulerAngles({-20, 140, 5});
    Frames(1);
    // The order matters: the starting orientation is applied first, then the camera's rotation.
    const engine::Quaternion expected = camera->rotation() * original;
    // The dot product of two equal rotations is 1 or -1, as a quaternion and its negative mean the
    // same; hence the absolute value.
    EXPECT_NEAR(std::fabs(glm::dot(fx->transform()->rotation(), expected)), 1.0f, 1e-5f);
}

TEST_F(DecorationsTest, AFollowerKeepsItsStartingOffsetToTheCamera) {
    engine::Transform* camera = MakeCamera({1, 2, 3});
    auto* follower = Make("Sky")->AddComponent<FollowToTarget>();
    follower->transform()->SetPosition({0, 50, 100});
    // The offset is taken in this frame, so it has to run before the camera moves: (0, 50, 100) -
    // (1, 2, 3) = (-1, 48, 97). Added to the new camera position (10, 0, -5) this gives (9, 48,
    // 92).
    Frames(1);
    camera->SetPosition({10, 0, -5});
    Frames(1);
    EXPECT_THAT(follower->transform()->position(), testing::IsNear({9, 48, 92}, 1e-4f));
}

TEST_F(DecorationsTest, TheScreenMarkerShowsTheHeadingAsTheAngleOfTheHorizontalDifference) {
    struct Case {
        Vector3 to;
        float degrees;
    };
    // The angle is measured from x towards z. The height of 5 in the second case changes nothing,
    // and a negative z gives a negative angle, not 315.
    for (const Case& c : {Case{{1, 0, 0}, 0.0f}, Case{{0, 5, 1}, 90.0f}, Case{{-1, 0, 0}, 180.0f},
                          Case{{1, 0, -1}, -45.0f}}) {
        EXPECT_NEAR(LookAt2D::HeadingAngle({0, 0, 0}, c.to), c.degrees, 1e-4f);
    }
    // On a marker, each physics step: from the followed object to the one pointed at.
    auto* marker = Make("FinishMarker")->AddComponent<LookAt2D>();
    auto* rider = Make("Rider");
    rider->transform()->SetPosition({10, 0, 10});
    auto* finish = Make("Finish");
    // Seen from the rider the finish lies at (0, 3, 20): no x, only z, hence 90 degrees, with the
    // height left out again.
    finish->transform()->SetPosition({10, 3, 30});
    marker->x_lookAtTarget = finish->transform();
    marker->posTarget = rider->transform();
    Frames(2);
    EXPECT_NEAR(marker->transform()->localEulerAngles().z, 90.0f, 1e-3f);
    marker->Hide();
    EXPECT_FALSE(marker->gameObject()->activeSelf());
    // SetTarget undoes Hide() and replaces posTarget, which was the rider until now;
    // x_lookAtTarget is not what it sets.
    marker->SetTarget(finish->transform());
    EXPECT_TRUE(marker->gameObject()->activeSelf());
    EXPECT_EQ(marker->posTarget.Get(), finish->transform());
}

TEST_F(DecorationsTest, DigitMeshesArePickedByCharacterAndAnythingElseIsTheZero) {
    auto* digits = Make("Amount")->AddComponent<SpriteRef>();
    std::shared_ptr<render::Mesh>* slots[] = {
        &digits->num0, &digits->num1, &digits->num2, &digits->num3, &digits->num4,
        &digits->num5, &digits->num6, &digits->num7, &digits->num8, &digits->num9};
    // Every slot gets a mesh of its own, so comparing pointers tells the digits apart; the
    // position in the array is the digit, which is why c - '0' finds the expected one.
    for (auto* slot : slots) *slot = std::make_shared<render::Mesh>();
    for (char c = '1'; c <= '9'; ++c) EXPECT_EQ(digits->Get(c), *slots[c - '0']) << c;
    for (char c : {'0', ' ', 'x', '-'}) EXPECT_EQ(digits->Get(c), digits->num0) << "'" << c << "'";
}

TEST_F(DecorationsTest, SpriteWorkersShowPicturesFromThePublishedList) {
    Make("OldPictures")->AddComponent<SpriteRandomizer>();
    // The list of the randomizer made last is the one the workers draw from.
    auto* pictures = Make("Signs");
    std::vector<SpritePicture> signs;
    for (int i = 0; i < 3; ++i)
        signs.push_back({std::make_shared<render::Texture>(), {0, 0, 1, 1}});
    {
        // Awake is held back until the end of this block, so the list is already filled in when
        // the component wakes and publishes it.
        engine::AwakeSuspension held;
        pictures->AddComponent<SpriteRandomizer>()->sprites = signs;
    }
    std::vector<int> seen(3, 0);
    for (int i = 0; i < 60; ++i) {
        auto* go = Make("Sign");
        auto* sprite = go->AddComponent<render::SpriteBillboard>();
        go->AddComponent<SpriteWorker>();
        Frames(1);
        // Stays -1 when the texture is none of the three, for example when a worker drew from the
        // older randomizer's list; the assertion below then stops before it is used as an index.
        int found = -1;
        for (int k = 0; k < 3; ++k)
            if (sprite->texture == signs[k].texture) found = k;
        ASSERT_GE(found, 0) << "an entry of the list";
        ++seen[found];
    }
    // Sixty draws from three entries make about 20 each; asking for more than 5 leaves ample room
    // for chance and still catches an entry that is hardly ever picked.
    for (int k = 0; k < 3; ++k) EXPECT_GT(seen[k], 5) << "entry " << k << " drawn too rarely";
}

}  // namespace
}  // namespace fw
