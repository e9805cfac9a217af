// The steering producers: touch gestures (dead zone along the top edge, the first frame of a
// drag, release, normalisation to the reference width, scene loads), the arrow keys, and which
// producer the locator hands out.
#include "testkit/engine_fixture.h"

#include "testkit/ride_fixture.h"

#include "contracts/ride/i_input_handler.h"
#include "contracts/shell/i_scene_manager.h"
#include "platform/behaviour.h"
#include "platform/input.h"
#include "ride/input/input_handler.h"
#include "ride/input/input_handler_mobile.h"
#include "ride/input/input_handler_system.h"

#include <string>
#include <vector>

namespace fw {
namespace {

using engine::KeyCode;

struct Raised {
    std::string name;
    float value = 0.0f;
    bool operator==(const Raised&) const = default;
};

// Records every event of a producer in the order raised, with the sender checked.
class Recorder {
public:
    explicit Recorder(IInputHandler& h) : handler(&h) {
        keep.push_back(h.HandleXStart().Add([this](void* s) { Note(s, "XStart"); }));
        keep.push_back(h.HandleXFinish().Add([this](void* s) { Note(s, "XFinish"); }));
        keep.push_back(h.HandleZStart().Add([this](void* s) { Note(s, "ZStart"); }));
        keep.push_back(h.HandleZFinish().Add([this](void* s) { Note(s, "ZFinish"); }));
        keep.push_back(h.HandleX().Add(
            [this](void* s, const IputHandlerArgs& e) { Note(s, "X", e.Value()); }));
        keep.push_back(h.HandleZ().Add(
            [this](void* s, const IputHandlerArgs& e) { Note(s, "Z", e.Value()); }));
    }
    std::vector<Raised> Take() {
        auto out = std::move(events);
        events.clear();
        return out;
    }

private:
    void Note(void* sender, const char* name, float value = 0.0f) {
        EXPECT_EQ(sender, dynamic_cast<void*>(handler)) << name;
        events.push_back({name, value});
    }
    IInputHandler* handler;
    std::vector<engine::ScopedConnection> keep;
    std::vector<Raised> events;
};

using Events = std::vector<Raised>;

class RideInputTest : public testing::RideTest {
public:
    void SetUp() override {
        RideTest::SetUp();
        AddSceneManager();
    }
};

class TouchInputTest : public RideInputTest {
public:
    void SetUp() override {
        RideInputTest::SetUp();
        touch = Make("Input")->AddComponent<InputHandlerMobile>();
        rec = std::make_unique<Recorder>(*touch);
        Frames(1);
        rec->Take();
    }
    // The X value a horizontal move of dx pixels within one frame gives.
    float XFor(float dx, float width) const {
        return dx * (828.0f / width) * touch->Sensitivity / engine::Time::deltaTime();
    }
    InputHandlerMobile* touch = nullptr;
    std::unique_ptr<Recorder> rec;
};

TEST_F(TouchInputTest, PressStartsBothStreamsWithZeroSteeringInTheFirstFrame) {
    face->PointerDown({400, 600});
    Frames(1);
    EXPECT_EQ(rec->Take(), (Events{{"XStart"}, {"ZStart"}, {"X", 0.0f}, {"Z", 1.0f}}));
    // A resting finger keeps steering straight and driving.
    Frames(2);
    EXPECT_EQ(rec->Take(), (Events{{"X", 0.0f}, {"Z", 1.0f}, {"X", 0.0f}, {"Z", 1.0f}}));
}

TEST_F(TouchInputTest, PressesWithinTheTopEdgeStartNothing) {
    struct Case {
        float y;
        bool starts;
    };
    // Screen height 1792: 250 px or less from the top edge is the dead zone.
    const Case cases[] = {{1792, false}, {1600, false}, {1542, false}, {1541.5f, true}, {10, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        face->PointerDown({400, c.y});
        Frames(1);
        auto got = rec->Take();
        EXPECT_EQ(!got.empty(), c.starts);
        face->PointerUp({400, c.y});
        Frames(1);
        rec->Take();
    }
}

TEST_F(TouchInputTest, APressInTheDeadZoneStaysDeadWhenDraggedDown) {
    face->PointerDown({400, 1700});
    Frames(1);
    face->PointerMove({420, 800});
    Frames(1);
    face->PointerMove({440, 300});
    Frames(1);
    EXPECT_TRUE(rec->Take().empty());
    face->PointerUp({440, 300});
    Frames(1);
    EXPECT_TRUE(rec->Take().empty());
    // Only a fresh press in the play area starts a gesture.
    face->PointerDown({440, 300});
    Frames(1);
    EXPECT_EQ(rec->Take().size(), 4u);
}

TEST_F(TouchInputTest, DragSpeedIsNormalisedToTheReferenceWidth) {
    struct Case {
        int width;
        float dx;
    };
    const Case cases[] = {{828, 10}, {828, -3}, {1656, 10}, {414, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        face->Queue({engine::InputEvent::Type::Resize, {}, KeyCode::None, c.width, 1792});
        face->PointerDown({200, 500});
        Frames(1);
        rec->Take();
        face->PointerMove({200 + c.dx, 480});
        Frames(1);
        auto got = rec->Take();
        ASSERT_EQ(got.size(), 2u);
        EXPECT_EQ(got[0].name, "X");
        EXPECT_FLOAT_EQ(got[0].value, XFor(c.dx, static_cast<float>(c.width)));
        EXPECT_EQ(got[1], (Raised{"Z", 1.0f}));
        face->PointerUp({200 + c.dx, 480});
        Frames(1);
        rec->Take();
    }
    // The same 10 px on a twice as wide screen steer half as much.
    EXPECT_FLOAT_EQ(XFor(10, 1656), XFor(10, 828) / 2);
}

TEST_F(TouchInputTest, ReleaseFinishesXThenZWithoutValueEvents) {
    face->PointerDown({400, 600});
    Frames(1);
    rec->Take();
    face->PointerMove({430, 600});
    face->PointerUp({430, 600});
    Frames(1);
    EXPECT_EQ(rec->Take(), (Events{{"XFinish"}, {"ZFinish"}}));
    Frames(3);
    EXPECT_TRUE(rec->Take().empty());
    // The delta of the next gesture starts from its own press, not from the last one.
    face->PointerDown({100, 600});
    Frames(1);
    EXPECT_EQ(rec->Take(), (Events{{"XStart"}, {"ZStart"}, {"X", 0.0f}, {"Z", 1.0f}}));
}

TEST_F(TouchInputTest, SceneLoadEndsTheGestureSilently) {
    face->PointerDown({400, 600});
    Frames(1);
    rec->Take();
    scenes->RaiseLoadComplete();
    Frames(1);
    EXPECT_TRUE(rec->Take().empty());
    // The finger still down after the load moves nothing; its release raises no finish.
    face->PointerUp({400, 600});
    Frames(1);
    EXPECT_TRUE(rec->Take().empty());
    face->PointerDown({300, 600});
    Frames(1);
    EXPECT_EQ(rec->Take(), (Events{{"XStart"}, {"ZStart"}, {"X", 0.0f}, {"Z", 1.0f}}));
}

TEST_F(TouchInputTest, DisabledProducerNoLongerListensToSceneLoads) {
    EXPECT_EQ(scenes->SceneLoadComplete().count(), 1u);
    touch->SetEnabled(false);
    EXPECT_EQ(scenes->SceneLoadComplete().count(), 0u);
    touch->SetEnabled(true);
    EXPECT_EQ(scenes->SceneLoadComplete().count(), 1u);
}

class KeyboardInputTest : public RideInputTest {
public:
    void SetUp() override {
        RideInputTest::SetUp();
        keys = Make("Input")->AddComponent<InputHandler>();
        rec = std::make_unique<Recorder>(*keys);
        Frames(1);
        rec->Take();
    }
    float Step() const { return engine::Time::deltaTime() * 30.0f; }
    InputHandler* keys = nullptr;
    std::unique_ptr<Recorder> rec;
};

TEST_F(KeyboardInputTest, HeldArrowKeepsTheValueOfItsPressFrame) {
    face->KeyDown(KeyCode::LeftArrow);
    Frames(1);
    const float left = -Step();
    EXPECT_EQ(rec->Take(), (Events{{"XStart"}, {"X", left}}));
    // A different frame time later changes nothing, nor does the other arrow.
    face->SetFrameTime(1.0 / 30.0);
    face->KeyDown(KeyCode::RightArrow);
    Frames(2);
    EXPECT_EQ(rec->Take(), (Events{{"X", left}, {"X", left}}));
    // Releasing either arrow ends the gesture.
    face->KeyUp(KeyCode::RightArrow);
    Frames(1);
    EXPECT_EQ(rec->Take(), (Events{{"XFinish"}}));
    Frames(1);
    EXPECT_TRUE(rec->Take().empty());
}

TEST_F(KeyboardInputTest, SimultaneousPressesFavourRightAndUp) {
    face->KeyDown(KeyCode::LeftArrow);
    face->KeyDown(KeyCode::RightArrow);
    face->KeyDown(KeyCode::DownArrow);
    face->KeyDown(KeyCode::UpArrow);
    Frames(1);
    EXPECT_EQ(rec->Take(), (Events{{"XStart"}, {"X", Step()}, {"ZStart"}, {"Z", 1.0f}}));
}

TEST_F(KeyboardInputTest, StreamsRunIndependently) {
    face->KeyDown(KeyCode::DownArrow);
    Frames(1);
    EXPECT_EQ(rec->Take(), (Events{{"ZStart"}, {"Z", -1.0f}}));
    face->KeyDown(KeyCode::RightArrow);
    Frames(1);
    EXPECT_EQ(rec->Take(), (Events{{"XStart"}, {"X", Step()}, {"Z", -1.0f}}));
    face->KeyUp(KeyCode::DownArrow);
    Frames(1);
    EXPECT_EQ(rec->Take(), (Events{{"X", Step()}, {"ZFinish"}}));
    // Press and release within one frame: the gesture starts and finishes at once.
    face->KeyDown(KeyCode::UpArrow);
    face->KeyUp(KeyCode::UpArrow);
    Frames(1);
    EXPECT_EQ(rec->Take(), (Events{{"X", Step()}, {"ZStart"}, {"ZFinish"}}));
}

TEST_F(KeyboardInputTest, SceneLoadEndsBothGesturesSilently) {
    face->KeyDown(KeyCode::LeftArrow);
    face->KeyDown(KeyCode::UpArrow);
    Frames(1);
    rec->Take();
    scenes->RaiseLoadComplete();
    Frames(1);
    EXPECT_TRUE(rec->Take().empty());
    face->KeyUp(KeyCode::LeftArrow);
    face->KeyUp(KeyCode::UpArrow);
    Frames(1);
    EXPECT_TRUE(rec->Take().empty());
    face->KeyDown(KeyCode::UpArrow);
    Frames(1);
    EXPECT_EQ(rec->Take(), (Events{{"ZStart"}, {"Z", 1.0f}}));
}

TEST_F(RideInputTest, LocatorPrefersTheKeyboardProducer) {
    InputHandlerSystem* system = Make("System")->AddComponent<InputHandlerSystem>();
    EXPECT_EQ(system->GetHandler(), nullptr);
    auto* touch = Make("Touch")->AddComponent<InputHandlerMobile>();
    EXPECT_EQ(system->GetHandler(), static_cast<IInputHandler*>(touch));
    auto* keys = Make("Keys")->AddComponent<InputHandler>();
    EXPECT_EQ(system->GetHandler(), static_cast<IInputHandler*>(keys));
}

}  // namespace
}  // namespace fw
