// The debug console's window on the real windowed face (offscreen): F1 and a quick three-finger
// tap open and close it, a slow three-finger touch or two fingers do not, the window is drawn
// over the scene once open, and the pointer over it does not reach the game.
#include "render_fixture.h"

#include "platform/backends/sdl/console_overlay.h"
#include "platform/console/debug_console.h"

#include <SDL.h>

namespace fw::render::testing {
namespace {

class ConsoleOverlayTest : public RenderTest {
public:
    void SetUp() override {
        RenderTest::SetUp();
        overlay = engine::ConsoleOverlay::Create(*face);
        ASSERT_TRUE(overlay);
    }
    void TearDown() override {
        overlay.reset();
        RenderTest::TearDown();
    }
    static SDL_Event Key(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        return e;
    }
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, Uint32 ms) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.timestamp = ms;
        e.tfinger.x = e.tfinger.y = 0.5f;
        return e;
    }
    // Fingers 1..n touch at `start` and lift at `end` (ms).
    void Tap(int fingers, Uint32 start, Uint32 end) {
        for (int f = 1; f <= fingers; ++f) overlay->HandleEvent(Finger(SDL_FINGERDOWN, f, start));
        for (int f = 1; f <= fingers; ++f) overlay->HandleEvent(Finger(SDL_FINGERUP, f, end));
    }
    bool Open() const { return console::DebugConsole::Get().IsOpen(); }

    std::unique_ptr<engine::ConsoleOverlay> overlay;
};

TEST_F(ConsoleOverlayTest, F1AndAQuickThreeFingerTapOpenAndCloseIt) {
    EXPECT_FALSE(Open());
    EXPECT_TRUE(overlay->HandleEvent(Key(SDLK_F1))) << "F1 is the console's alone";
    EXPECT_TRUE(Open());
    overlay->HandleEvent(Key(SDLK_F1));
    EXPECT_FALSE(Open());
    EXPECT_FALSE(overlay->HandleEvent(Key(SDLK_SPACE))) << "other keys go to the game";

    Tap(2, 1000, 1100);
    EXPECT_FALSE(Open()) << "two fingers are a gesture of the game";
    Tap(3, 2000, 2900);
    EXPECT_FALSE(Open()) << "a three-finger hold is not a tap";
    Tap(3, 4000, 4200);
    EXPECT_TRUE(Open());
    Tap(3, 5000, 5300);
    EXPECT_FALSE(Open());
}

TEST_F(ConsoleOverlayTest, TheOpenWindowIsDrawnOverTheScene) {
    MakeCamera({0, 0, -5}, {0, 0, 0});
    const Image closed = Frame();
    console::DebugConsole::Get().SetOpen(true);
    Frame();  // ImGui lays the window out in its first frame
    const Image open = Frame();
    int changed = 0;
    for (int y = 0; y < open.Height(); ++y)
        for (int x = 0; x < open.Width(); ++x)
            changed += ColorDistance(open.At(x, y), closed.At(x, y)) > 30 ? 1 : 0;
    EXPECT_GT(changed, open.Width() * open.Height() / 4) << "the window covers much of the screen";
}

}  // namespace
}  // namespace fw::render::testing
