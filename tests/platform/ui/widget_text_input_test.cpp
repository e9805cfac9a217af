// Text input: focus by tapping, typing at the caret, the length limit in characters, caret
// moves and deletion over multi-byte characters, paste and copy through the clipboard, and what
// odd input (control characters, broken UTF-8, a huge paste) leaves in the field.
#include <gtest/gtest.h>

#include <string>

#include "platform/input.h"
#include "platform/ui/text_input.h"
#include "widget_fixture.h"

namespace fw::ui {
namespace {

class TextInputTest : public UITest {
public:
    void SetUp() override {
        UITest::SetUp();
        box = AddWidget<Sprite>("CodeInput", nullptr, 400, 60, 0, 0);
        label = AddWidget<Label>("Text", box->transform(), 380, 50);
        label->SetOverflow(Overflow::ClampContent);
        input = box->gameObject()->AddComponent<TextInput>();
        input->maxLength = 8;
        input->onChange.Add([this](void*) { ++changes; });
        input->onSubmit.Add([this](void*) { ++submits; });
        Frames(1);
    }
    void Tap(float x, float y) {
        Down(x, y);
        Up(x, y);
        Frames(1);
    }
    Sprite* box = nullptr;
    Label* label = nullptr;
    TextInput* input = nullptr;
    int changes = 0, submits = 0;
};

TEST_F(TextInputTest, ATapFocusesItAndATapElsewhereTakesTheFocusAway) {
    EXPECT_EQ(input->label.Get(), label);  // its child label, found on its own
    ui->SubmitText("lost");                // nobody has the focus
    EXPECT_EQ(input->Value(), "");
    Tap(0, 0);
    EXPECT_TRUE(input->IsSelected());
    EXPECT_EQ(ui->Focused(), input);
    ui->SubmitText("go");
    EXPECT_EQ(input->Value(), "go");
    EXPECT_EQ(label->Text(), "go");
    Tap(0, 500);
    EXPECT_FALSE(input->IsSelected());
    EXPECT_EQ(ui->Focused(), nullptr);
    ui->SubmitText("more");
    EXPECT_EQ(input->Value(), "go");
}

TEST_F(TextInputTest, EditingWorksOnCharactersNotBytes) {
    input->SetSelected(true);
    struct Step {
        std::function<void(TextInputTest&)> act;
        const char* value;
        int caret;
    };
    const Step steps[] = {
        {[](auto& t) { t.ui->SubmitText("日本"); }, "日本", 2},
        {[](auto& t) { t.ui->SubmitKey(EditKey::Left); }, "日本", 1},
        {[](auto& t) { t.ui->SubmitText("é"); }, "日é本", 2},
        {[](auto& t) { t.ui->SubmitKey(EditKey::Backspace); }, "日本", 1},
        {[](auto& t) { t.ui->SubmitKey(EditKey::Delete); }, "日", 1},
        {[](auto& t) { t.ui->SubmitKey(EditKey::Home); }, "日", 0},
        {[](auto& t) { t.ui->SubmitKey(EditKey::Backspace); }, "日", 0},    // nothing before it
        {[](auto& t) { t.ui->SubmitText("abcdefghij"); }, "abcdefg日", 7},  // 8 characters at most
        {[](auto& t) { t.ui->SubmitText("z"); }, "abcdefg日", 7},
        {[](auto& t) { t.ui->SubmitKey(EditKey::End); }, "abcdefg日", 8},
        {[](auto& t) { t.ui->SubmitKey(EditKey::Right); }, "abcdefg日", 8},
    };
    for (const Step& s : steps) {
        s.act(*this);
        EXPECT_EQ(input->Value(), s.value);
        EXPECT_EQ(input->Caret(), s.caret) << s.value;
    }
    EXPECT_EQ(changes, 5);  // the steps that changed the text
    // The label draws the caret at the byte where the caret's character starts.
    EXPECT_EQ(label->caret, static_cast<int>(std::string("abcdefg日").size()));
}

TEST_F(TextInputTest, ArrowAndReturnKeysActWhileFocused) {
    input->SetValue("abc");
    face->KeyDown(engine::KeyCode::LeftArrow);
    Frames(1);
    EXPECT_EQ(input->Caret(), 3);  // not focused: keys go to the game
    input->SetSelected(true);
    face->KeyUp(engine::KeyCode::LeftArrow);
    Frames(1);
    face->KeyDown(engine::KeyCode::LeftArrow);
    Frames(1);
    EXPECT_EQ(input->Caret(), 2);
    face->KeyDown(engine::KeyCode::Return);
    Frames(1);
    EXPECT_EQ(submits, 1);
}

TEST_F(TextInputTest, PasteAndCopyGoThroughTheClipboard) {
    input->SetSelected(true);
    EXPECT_FALSE(input->Paste());  // empty clipboard
    ui->Clipboard().SetText("AB\nCD-EFGHIJ");
    ui->SubmitKey(EditKey::Paste);
    EXPECT_EQ(input->Value(), "AB CD-EF");  // one line, cut to eight characters
    input->SetValue("[ff0000]");
    EXPECT_EQ(input->Value(), "[ff0000]");
    Frames(1);
    EXPECT_EQ(label->PlainText(), "[ff0000]");  // typed text is not mark-up
    ui->SubmitKey(EditKey::Copy);
    EXPECT_EQ(ui->Clipboard().GetText(), "[ff0000]");

    // The face can install the system clipboard.
    class Recording : public IClipboard {
    public:
        explicit Recording(std::string* log) : log_(log) {}
        std::string GetText() const override { return "sys"; }
        bool SetText(const std::string& t) override {
            *log_ += t;
            return true;
        }

    private:
        std::string* log_;
    };
    std::string copied;
    ui->SetClipboard(std::make_unique<Recording>(&copied));
    input->SetValue("");
    EXPECT_TRUE(input->Paste());
    EXPECT_EQ(input->Value(), "sys");
    EXPECT_TRUE(input->Copy());
    EXPECT_EQ(copied, "sys");
}

TEST_F(TextInputTest, TheCaretBlinksWhileFocusedAndShowsInAnEmptyField) {
    Frames(1);
    EXPECT_FALSE(label->showCaret);
    input->SetSelected(true);
    Frames(1);
    EXPECT_TRUE(label->showCaret);
    const std::size_t withCaret = ui->DrawList().TriangleCount();
    EXPECT_EQ(withCaret, 2u);  // only the caret: the field is empty, the box has no sprite
    Frames(36);                // past half a second
    EXPECT_FALSE(label->showCaret);
    Frames(30);
    EXPECT_TRUE(label->showCaret);
    input->SetSelected(false);
    Frames(1);
    EXPECT_FALSE(label->showCaret);
    EXPECT_EQ(ui->DrawList().TriangleCount(), 0u);
}

TEST_F(TextInputTest, OddInputLeavesOnlyWellFormedPrintableTextWithinTheLimit) {
    struct Case {
        const char* name;
        std::string in;
        std::string kept;
    } cases[] = {
        {"controls dropped", std::string("A\0B\tC\x1b[D\x7f", 10), "ABC[D"},
        {"C1 controls dropped",
         "A\xc2\x85"
         "B",
         "AB"},
        {"stray and cut bytes dropped",
         "\xff"
         "A\xc3\x28"
         "B\xe2\x82",
         "A(B"},
        {"surrogates and overlongs dropped",
         "\xed\xa0\x80"
         "A\xc0\xaf"
         "B",
         "AB"},
        {"scripts kept whole", "码كود🚲éxyz", "码كود🚲éxy"},
        {"huge paste cut", std::string(100 * 1024, 'Z'), "ZZZZZZZZ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int way = 0; way < 3; ++way) {
            input->SetValue("");
            if (way == 0) input->Insert(c.in);
            if (way == 1) input->SetValue(c.in);
            if (way == 2) {
                ui->Clipboard().SetText(c.in);
                input->Paste();
            }
            EXPECT_EQ(input->Value(), c.kept) << way;
            EXPECT_EQ(input->Caret(), input->Length());
        }
        Frames(1);
        EXPECT_EQ(label->PlainText(), c.kept);
    }
}

}  // namespace
}  // namespace fw::ui
