#pragma once
// A one-line (or multi-line) text field: a tap focuses it, typed text and paste go in at the
// caret, arrows move the caret, Return submits. The text shows in a label (a child label unless
// set), drawn without colour mark-up. Typing reaches it through UIModule::SubmitText and
// SubmitKey, which the windowed face feeds from the keyboard. Whatever comes in (keys, paste,
// SetValue) is kept to well-formed UTF-8 without control characters and cut to maxLength
// before it is stored, so a stray byte or a huge paste never reaches the label or the caller.
#include <string>
#include <string_view>

#include "platform/behaviour.h"
#include "platform/event.h"
#include "platform/object.h"
#include "platform/ui/pointer_handler.h"

namespace fw::ui {

class Label;

enum class EditKey { Backspace, Delete, Left, Right, Home, End, Submit, Paste, Copy };

class TextInput : public engine::Behaviour, public IPointerHandler {
public:
    engine::Ref<Label> label;
    // Longest value in characters (code points); 0: no limit.
    int maxLength = 0;
    bool singleLine = true;
    // Seconds the caret is shown, then hidden.
    float caretBlink = 0.5f;

    engine::Event<> onChange;
    engine::Event<> onSubmit;
    // Focus gained or lost; read IsSelected for which.
    engine::Event<> onSelect;

    const std::string& Value() const { return value_; }
    // Replaces the text (cut to maxLength); the caret goes to its end. Raises onChange if it
    // changed.
    void SetValue(std::string text);
    // Caret position in characters from the start.
    int Caret() const { return caret_; }
    void SetCaret(int characters);
    int Length() const;

    bool IsSelected() const;
    void SetSelected(bool selected);

    // Editing at the caret (what the keyboard and the clipboard do).
    void Insert(std::string_view utf8);
    void Backspace();
    void DeleteForward();
    void MoveCaret(int characters);
    void Submit();
    // Inserts the clipboard's text (line breaks become spaces in a one-line field); false when
    // the clipboard is empty.
    bool Paste();
    // Puts the whole value on the clipboard.
    bool Copy() const;
    void HandleKey(EditKey key);

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnClick() override;
    void OnSelect(bool selected) override;

private:
    std::size_t ByteOffset(int characters) const;
    void Refresh();

    std::string value_;
    int caret_ = 0;
    bool selected_ = false;
    float blinkTime_ = 0.0f;
};

}  // namespace fw::ui
