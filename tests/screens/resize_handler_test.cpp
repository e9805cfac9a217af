// The screen-size tracker: one EventResized on the first frame and one per change of the pixel
// size, raised on the frame the change arrives, after every other component's per-frame work,
// never twice for the same size.
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/time.h"
#include "platform/ui/ui_root.h"
#include "screens/framework/resize_screen_handler.h"
#include "testkit/engine_fixture.h"

#include <fmt/format.h>

#include <string>
#include <vector>

namespace fw {
namespace {

// Writes down what the handler says in its own late pass.
struct LateProbe : engine::Behaviour {
    std::vector<std::string>* log = nullptr;
    engine::Ref<ResizeScreenHandler> handler;
    void LateUpdate() override {
        log->push_back(fmt::format("late {} sees {}", engine::Time::frameCount(),
                                   handler ? handler->Width() : -1.0f));
    }
};

class ResizeScreenHandlerTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Make("UI Root")->AddComponent<ui::UIRoot>();
        engine::GameObject* go = Make("Game");
        go->SetActive(false);
        handler = go->AddComponent<ResizeScreenHandler>();
        probe = Make("Probe")->AddComponent<LateProbe>();
        probe->log = &log;
        probe->handler = handler;
        go->SetActive(true);
        connection = handler->OnResize([this](engine::Vector2 size, float scale) {
            log.push_back(fmt::format("resized {} {}x{} {:.4f}", engine::Time::frameCount(), size.x,
                                      size.y, scale));
        });
    }
    void Resize(int width, int height) {
        engine::InputEvent e{engine::InputEvent::Type::Resize};
        e.width = width;
        e.height = height;
        face->Queue(e);
    }
    std::vector<std::string> Resizes() const {
        std::vector<std::string> out;
        for (const auto& l : log)
            if (l.rfind("resized", 0) == 0) out.push_back(l);
        return out;
    }

    ResizeScreenHandler* handler = nullptr;
    LateProbe* probe = nullptr;
    std::vector<std::string> log;
    engine::ScopedConnection connection;
};

TEST_F(ResizeScreenHandlerTest, AnnouncesTheFirstFrameAndEachChangeOnce) {
    EXPECT_TRUE(log.empty()) << "subscribing does not call back at once";
    EXPECT_FLOAT_EQ(handler->Width(), 828.0f);
    EXPECT_EQ(handler->Root(), engine::GameObject::Find("UI Root")->GetComponent<ui::UIRoot>());
    Frames(3);
    // A wider screen keeps the reference height; a narrower one grows taller.
    Resize(1080, 1920);
    Frames(2);
    Resize(1080, 1920);  // the same size again
    Frames(2);
    Resize(828, 2000);
    Frames(1);
    // Two changes between frames that end at the size already announced.
    Resize(500, 500);
    Resize(828, 2000);
    Frames(3);
    // Only the height changes.
    Resize(828, 2200);
    Frames(1);
    EXPECT_EQ(Resizes(), (std::vector<std::string>{
                             "resized 1 828x1792 1.0000", "resized 4 1008x1792 1.2174",
                             "resized 8 828x2000 1.0000", "resized 12 828x2200 1.0000"}));
    EXPECT_FLOAT_EQ(handler->Width(), 828.0f);
    EXPECT_FLOAT_EQ(handler->Height(), 2200.0f);
    EXPECT_FLOAT_EQ(handler->Scale(), 1.0f);
}

TEST_F(ResizeScreenHandlerTest, RunsAfterEveryOtherLatePass) {
    Frames(1);
    Resize(1080, 1920);
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"late 1 sees 828", "resized 1 828x1792 1.0000",
                                             "late 2 sees 828", "resized 2 1008x1792 1.2174"}));
}

TEST_F(ResizeScreenHandlerTest, MissingRootIsReported) {
    if (!engine::Log::kDevelopment) GTEST_SKIP() << "assertions are compiled out";
    engine::GameObject* go = Make("Other");
    go->SetActive(false);
    go->AddComponent<ResizeScreenHandler>()->uiRootName = "Missing Root";
    go->SetActive(true);
    EXPECT_EQ(assertions, std::vector<std::string>{"Can't find `Missing Root` on the scene!"});
    Frames(2);  // and it stays quiet without a root
}

TEST_F(ResizeScreenHandlerTest, AnnouncesANewSafeAreaInUIUnitsAndAResizeKeepsIt) {
    Resize(828, 1792);
    Frames(2);
    ASSERT_EQ(Resizes().size(), 1u);
    EXPECT_EQ(handler->SafeInsets(), ScreenSafeInsets{});
    // A notch and a home indicator alone (the same size) are news too; at 1 pixel a unit the
    // insets read as they are.
    engine::Screen::SetSafeAreaInsets({0, 88, 0, 68});
    Frames(2);
    ASSERT_EQ(Resizes().size(), 2u);
    EXPECT_EQ(handler->SafeInsets(), (ScreenSafeInsets{0, 88, 0, 68}));
    // Twice the pixels a unit: the same insets are half as many units, and stay after the resize.
    Resize(1656, 3584);
    Frames(2);
    ASSERT_EQ(Resizes().size(), 3u);
    EXPECT_EQ(engine::Screen::safeArea(), (engine::Rect{0, 68, 1656, 3584 - 156}));
    EXPECT_EQ(handler->SafeInsets(), (ScreenSafeInsets{0, 44, 0, 34}));
}

}  // namespace
}  // namespace fw
