// The windowed face on SDL's offscreen driver: input as the engine sees it, screen, language,
// clipboard.
#include "platform/backends/sdl/sdl_face.h"
#include "platform/backends/sdl/clipboard.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace fw::engine {
namespace {

// Feeds hand-built SDL events to a face of 200 by 400 pixels and checks the engine events that
// come out. Mouse, Finger and Key fill in one event, and Translate hands it to the face and
// returns what the face appended. Each test gets a fresh face, but within a test the face
// remembers things between calls, such as which finger holds the pointer, so the order of events
// matters. The key and language suites derive from this fixture to run the same face over a table
// of cases, and the last tests turn to the clipboard.
class SdlFaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        SdlFace::Options o;
        // The positions expected in the tests are worked out from this size, so a change here
        // means changing them too.
        o.width = 200;
        o.height = 400;
        o.vsync = false;
        face = SdlFace::Create(o);
        // A fatal failure in SetUp keeps the test body from running, so the tests use the face
        // without checking it again.
        ASSERT_NE(face, nullptr);
    }
    // The list starts empty on each call, so a size check counts only what this one event
    // produced.
    std::vector<InputEvent> Translate(const SDL_Event& e) {
        std::vector<InputEvent> out;
        face->Translate(e, out);
        return out;
    }
    // Motion and button events keep their coordinates in different members of the SDL union, so
    // the type decides which one is filled. The button argument has no effect on a motion event.
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0,
                           Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x, e.motion.y = y, e.motion.which = which;
        } else {
            e.button.x = x, e.button.y = y, e.button.which = which, e.button.button = button;
        }
        return e;
    }
    // SDL gives touch positions as fractions of the window, 0 to 1 from the top left, not as
    // pixels.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event Key(Uint32 type, SDL_Keycode key, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.repeat = repeat ? 1 : 0;
        return e;
    }
    std::unique_ptr<SdlFace> face;
};

TEST_F(SdlFaceTest, TheMouseIsThePointerInPixelsFromTheBottomLeft) {
    auto down = Translate(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].type, InputEvent::Type::PointerDown);
    // The half puts the pointer at the centre of the pixel: column 10 runs from 10 to 11.
    EXPECT_FLOAT_EQ(down[0].position.x, 10.5f);
    // SDL counts rows from the top. The centre of row 20 is 20.5 below the top edge, which is
    // 379.5 above the bottom.
    EXPECT_FLOAT_EQ(down[0].position.y, 400.0f - 20.5f);
    auto move = Translate(Mouse(SDL_MOUSEMOTION, 199, 399));
    ASSERT_EQ(move.size(), 1u);
    EXPECT_EQ(move[0].type, InputEvent::Type::PointerMove);
    // Row 399 is the last one, and 400 - 399.5 leaves half a pixel.
    EXPECT_FLOAT_EQ(move[0].position.y, 0.5f);
    EXPECT_EQ(Translate(Mouse(SDL_MOUSEBUTTONUP, 10, 20))[0].type, InputEvent::Type::PointerUp);
    // Other buttons and SDL's mouse copies of touches are not the pointer.
    EXPECT_TRUE(Translate(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20, 0, SDL_BUTTON_RIGHT)).empty());
    // SDL marks the mouse events it makes out of touches with this id. Letting them through would
    // report one touch twice, as a finger and as a mouse.
    EXPECT_TRUE(Translate(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_TOUCH_MOUSEID)).empty());
    EXPECT_TRUE(Translate(Mouse(SDL_MOUSEMOTION, 10, 20, SDL_TOUCH_MOUSEID)).empty());
}

TEST_F(SdlFaceTest, TheFirstFingerIsThePointerAndOthersAreIgnored) {
    auto down = Translate(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].type, InputEvent::Type::PointerDown);
    // Fractions scale without the half pixel of the mouse: 0.5 * 200 = 100, and for y (1 - 0.25) *
    // 400 = 300.
    EXPECT_FLOAT_EQ(down[0].position.x, 100.0f);
    EXPECT_FLOAT_EQ(down[0].position.y, 300.0f);
    // Finger 7 is still down, so finger 8 may neither press, move nor release. Its lifting in
    // particular must not end the press that finger 7 holds.
    EXPECT_TRUE(Translate(Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f)).empty());
    EXPECT_TRUE(Translate(Finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f)).empty());
    EXPECT_TRUE(Translate(Finger(SDL_FINGERUP, 8, 0.2f, 0.2f)).empty());
    auto move = Translate(Finger(SDL_FINGERMOTION, 7, 0.0f, 1.0f));
    ASSERT_EQ(move.size(), 1u);
    // The fraction 1 is the bottom edge itself, so y reaches 0 where the mouse stops at 0.5.
    EXPECT_FLOAT_EQ(move[0].position.y, 0.0f);
    EXPECT_EQ(Translate(Finger(SDL_FINGERUP, 7, 0.0f, 1.0f))[0].type, InputEvent::Type::PointerUp);
    // With the first finger lifted the next one down takes over.
    EXPECT_EQ(Translate(Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f)).size(), 1u);
}

struct KeyCase {
    SDL_Keycode sdl;
    // None marks a key that must produce no event.
    KeyCode key;
};

class SdlKeyTest : public SdlFaceTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(SdlKeyTest, KeysArriveAsTheGamesKeys) {
    auto down = Translate(Key(SDL_KEYDOWN, GetParam().sdl));
    // The key is released before the repeat at the end is sent, so the repeat has to be dropped by
    // its own flag and not because the key is remembered as held.
    auto up = Translate(Key(SDL_KEYUP, GetParam().sdl));
    // Returning here keeps unmapped keys away from the size checks below, which want exactly one
    // event.
    if (GetParam().key == KeyCode::None) {
        EXPECT_TRUE(down.empty());
        return;
    }
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].type, InputEvent::Type::KeyDown);
    EXPECT_EQ(down[0].key, GetParam().key);
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up[0].type, InputEvent::Type::KeyUp);
    // Held keys repeat in SDL but are one press for the game.
    EXPECT_TRUE(Translate(Key(SDL_KEYDOWN, GetParam().sdl, true)).empty());
}

// Escape and the back key both arrive as Escape, and the letter a stands for the keys without a
// mapping.
INSTANTIATE_TEST_SUITE_P(
    Keys, SdlKeyTest,
    ::testing::Values(KeyCase{SDLK_LEFT, KeyCode::LeftArrow},
                      KeyCase{SDLK_RIGHT, KeyCode::RightArrow}, KeyCase{SDLK_UP, KeyCode::UpArrow},
                      KeyCase{SDLK_DOWN, KeyCode::DownArrow}, KeyCase{SDLK_SPACE, KeyCode::Space},
                      KeyCase{SDLK_ESCAPE, KeyCode::Escape}, KeyCase{SDLK_AC_BACK, KeyCode::Escape},
                      KeyCase{SDLK_RETURN, KeyCode::Return}, KeyCase{SDLK_F1, KeyCode::F1},
                      KeyCase{SDLK_a, KeyCode::None}));

// All cases go to the same face in a row, four losses and then four gains. Each must give its own
// event, so the face may not merge a loss with the one before it.
TEST_F(SdlFaceTest, TheAppGoingToTheBackgroundAndBackReachesTheEngine) {
    struct Case {
        Uint32 type;
        Uint8 windowEvent;
        InputEvent::Type expected;
    };
    const Case cases[] = {
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST, InputEvent::Type::FocusLost},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED, InputEvent::Type::FocusLost},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_HIDDEN, InputEvent::Type::FocusLost},
        {SDL_APP_WILLENTERBACKGROUND, 0, InputEvent::Type::FocusLost},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED, InputEvent::Type::FocusGained},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED, InputEvent::Type::FocusGained},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_SHOWN, InputEvent::Type::FocusGained},
        {SDL_APP_DIDENTERFOREGROUND, 0, InputEvent::Type::FocusGained},
    };
    for (const Case& c : cases) {
        SDL_Event e{};
        e.type = c.type;
        // Only window events carry a sub-event; the 0 in the app rows is a filler that is not
        // used.
        if (c.type == SDL_WINDOWEVENT) e.window.event = c.windowEvent;
        auto out = Translate(e);
        // Several rows share one type, so the message prints the sub-event as well.
        ASSERT_EQ(out.size(), 1u) << c.type << " " << int(c.windowEvent);
        EXPECT_EQ(out[0].type, c.expected);
    }
}

TEST_F(SdlFaceTest, QuitAndResizeReachTheEngine) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    auto q = Translate(quit);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].type, InputEvent::Type::Quit);

    // The window really has to change first: the event below is sent without a size, so the 300 by
    // 500 must come from the window.
    SDL_SetWindowSize(face->window(), 300, 500);
    SDL_Event resized{};
    resized.type = SDL_WINDOWEVENT;
    resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    auto r = Translate(resized);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].type, InputEvent::Type::Resize);
    EXPECT_EQ(r[0].width, 300);
    EXPECT_EQ(r[0].height, 500);
    ScreenInfo s = face->screen();
    EXPECT_EQ(s.width, 300);
    EXPECT_EQ(s.height, 500);
    EXPECT_EQ(s.safeArea, (Rect{0, 0, 300, 500}));
    // The density depends on the display, so only its sign can be checked.
    EXPECT_GT(s.dpi, 0.0f);
    // The pointer now maps over the new size.
    EXPECT_FLOAT_EQ(Translate(Mouse(SDL_MOUSEBUTTONDOWN, 0, 0))[0].position.y, 499.5f);
}

struct LocaleCase {
    const char* lang;
    const char* expected;
};

class SdlLanguageTest : public SdlFaceTest, public ::testing::WithParamInterface<LocaleCase> {};

TEST_P(SdlLanguageTest, TheSystemLanguageComesFromThePreferredLocale) {
    // SDL reads the locale environment each time it is asked.
    const char* saved[] = {std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"),
                           std::getenv("LANGUAGE")};
    // Copies are needed because changing the environment may invalidate the pointers getenv
    // returned. After this, saved only tells a variable that was unset from one that was empty.
    std::string keep[4];
    for (int i = 0; i < 4; ++i) keep[i] = saved[i] ? saved[i] : "";
    // These can take precedence over LANG, so they are cleared to let the case's value decide.
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    unsetenv("LANGUAGE");
    setenv("LANG", GetParam().lang, 1);
    // This check is not fatal, so the environment is restored below even when it fails.
    EXPECT_EQ(face->systemLanguage(), GetParam().expected);
    // The order must match that of saved, since names and values are paired by index.
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"};
    for (int i = 0; i < 4; ++i) {
        if (saved[i])
            setenv(names[i], keep[i].c_str(), 1);
        else
            unsetenv(names[i]);
    }
}

// Chinese needs the region as well as the language: TW gives Traditional and CN Simplified. The
// plain C locale names no language at all.
INSTANTIATE_TEST_SUITE_P(Locales, SdlLanguageTest,
                         ::testing::Values(LocaleCase{"ru_RU.UTF-8", "Russian"},
                                           LocaleCase{"zh_TW.UTF-8", "Chinese (Traditional)"},
                                           LocaleCase{"zh_CN.UTF-8", "Chinese (Simplified)"},
                                           LocaleCase{"de_DE", "German"},
                                           LocaleCase{"C", "Unknown"}));

TEST_F(SdlFaceTest, ClipboardTextGoesRoundTrip) {
    ASSERT_TRUE(Clipboard::Available());
    // Text outside ASCII shows that multi-byte UTF-8 comes back unchanged.
    ASSERT_TRUE(Clipboard::SetText("Свобода 自由"));
    EXPECT_TRUE(Clipboard::HasText());
    EXPECT_EQ(Clipboard::GetText(), "Свобода 自由");
}

TEST(SdlClipboard, RefusedQuietlyWithoutAWindow) {
    // Without the fixture this test makes no face, but video may already be running in the
    // process, and then the refusal cannot be observed.
    if (SDL_WasInit(SDL_INIT_VIDEO)) GTEST_SKIP() << "video is running";
    EXPECT_FALSE(Clipboard::Available());
    EXPECT_FALSE(Clipboard::SetText("x"));
    EXPECT_EQ(Clipboard::GetText(), "");
}

}  // namespace
}  // namespace fw::engine
