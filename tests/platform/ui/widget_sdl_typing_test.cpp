// Typing into a focused text field through the windowed face: SDL's text and editing keys reach
// the field, and nothing reaches it while no field has the focus.
#include "platform/backends/sdl/sdl_face.h"
#include "platform/ui/text_input.h"
#include "widget_fixture.h"

#include <SDL.h>

#include <cstring>

namespace fw::ui {
namespace {

// Puts a text field into the test interface and hands SDL events straight to a windowed face's
// Translate(). Text and editing keys change the focused field during that call, so its value can
// be read without a frame in between; what the face leaves for the game comes back in the event
// list.
class SdlTypingTest : public UITest {
public:
    void SetUp() override {
        UITest::SetUp();
        auto* box = AddWidget<Sprite>("CodeInput", nullptr, 400, 60, 0, 0);
        auto* label = AddWidget<Label>("Text", box->transform(), 380, 50);
        input = box->gameObject()->AddComponent<TextInput>();
        input->label = label;
        engine::SdlFace::Options o;
        o.width = 100;
        o.height = 200;
        o.vsync = false;
        sdl = engine::SdlFace::Create(o);
        // The helpers use the face without checking it, so a failure to create it has to end the
        // test here.
        ASSERT_NE(sdl, nullptr);
        Frames(1);
    }
    void Type(const char* text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // The event starts zeroed and the last byte is not written, so the text stays terminated
        // even when it is cut to fit.
        std::strncpy(e.text.text, text, sizeof e.text.text - 1);
        std::vector<engine::InputEvent> out;
        sdl->Translate(e, out);
    }
    std::vector<engine::InputEvent> Key(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        std::vector<engine::InputEvent> out;
        sdl->Translate(e, out);
        return out;
    }
    TextInput* input = nullptr;
    std::unique_ptr<engine::SdlFace> sdl;
};

TEST_F(SdlTypingTest, TextAndEditingKeysReachOnlyAFocusedField) {
    Type("ignored");
    EXPECT_EQ(input->Value(), "") << "no field has the focus";
    EXPECT_EQ(Key(SDLK_LEFT).size(), 1u) << "without a focused field arrows are game keys";
    ui->SetFocus(input);
    Type("PR");
    Type("ОМО");
    EXPECT_EQ(input->Value(), "PRОМО");
    EXPECT_TRUE(Key(SDLK_BACKSPACE).empty()) << "editing keys are the field's, not the game's";
    // These Cyrillic letters take two bytes each in UTF-8, and Backspace must remove both.
    EXPECT_EQ(input->Value(), "PRОМ");
    EXPECT_TRUE(Key(SDLK_LEFT).empty());
}

}  // namespace
}  // namespace fw::ui
