// A thrown wreck flying close past the camera: the parts of it within the clearance are not
// drawn while they are there, the rest is, and everything is drawn again once the wreck is away
// or put back into its pool.
#include "testkit/engine_fixture.h"

#include "contracts/game/layers_and_tags.h"
#include "feedback/decorations/camera_clearance.h"
#include "platform/render/mesh_renderer.h"
#include "platform/transform.h"

#include <gtest/gtest.h>

namespace fw {
namespace {

using CameraClearanceTest = testing::EngineTest;

TEST_F(CameraClearanceTest, PartsNearTheCameraAreLeftOutUntilTheyAreAwayOrPutBack) {
    engine::GameObject* camera = Make("Camera");
    camera->SetTag(TrackTags::kMainCamera);
    engine::GameObject* wreck = Make("Wreck");
    engine::GameObject* frame = Make("Body", wreck->transform());
    engine::GameObject* wheel = Make("Wheel", wreck->transform());
    auto* body = frame->AddComponent<render::MeshRenderer>();
    auto* tyre = wheel->AddComponent<render::MeshRenderer>();
    wheel->transform()->SetLocalPosition({0.0f, 0.0f, 2.0f});
    wreck->AddComponent<CameraClearance>()->clearance = 3.0f;

    struct Step {
        const char* what;
        float z;  // metres from the camera to the wreck's body, along z; the wheel 2 m further
        bool body, tyre;
    };
    const Step steps[] = {{"far ahead", 20.0f, true, true},
                          {"the wheel close", -4.5f, true, false},
                          {"both close", -1.0f, false, false},
                          {"flown past", -10.0f, true, true}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        wreck->transform()->SetPosition({0.0f, 0.0f, s.z});
        Frames(1);
        EXPECT_EQ(body->enabled(), s.body);
        EXPECT_EQ(tyre->enabled(), s.tyre);
    }
    // Put away while close: taken out again, it shows whole.
    wreck->transform()->SetPosition({0.0f, 0.0f, 0.5f});
    Frames(1);
    ASSERT_FALSE(body->enabled());
    wreck->SetActive(false);
    wreck->transform()->SetPosition({0.0f, 0.0f, 50.0f});
    wreck->SetActive(true);
    EXPECT_TRUE(body->enabled());
    EXPECT_TRUE(tyre->enabled());
}

}  // namespace
}  // namespace fw
