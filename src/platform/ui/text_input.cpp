/*
 * Edits a UTF-8 string at a caret and mirrors it into a label. Incoming text passes through
 * Printable before it reaches value_, and edits call Refresh, which pushes text, caret and blink
 * state to the label, before they raise onChange. caret_ counts characters while the string is
 * edited in bytes, so ByteOffset converts. Focus belongs to UIModule: SetSelected asks it for a
 * change, and selected_ is written in OnSelect. While selected, Update polls a few keys and runs
 * the blink.
 */
#include "platform/ui/text_input.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/time.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_module.h"
#include "platform/ui/widget.h"

namespace fw::ui {
namespace {

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

int CountCharacters(std::string_view s) {
    int n = 0;
    for (unsigned char c : s) n += IsContinuation(c) ? 0 : 1;
    return n;
}

// The first `count` characters of s, never splitting one.
std::string_view Prefix(std::string_view s, int count) {
    std::size_t i = 0;
    int n = 0;
    while (i < s.size()) {
        if (!IsContinuation(static_cast<unsigned char>(s[i]))) {
            // Stops at the lead byte after the last wanted character, so that character's
            // continuation bytes are taken along: for 2 characters of "aéb" the loop ends at i =
            // 3. A count past the end gives the whole string.
            if (n == count) break;
            ++n;
        }
        ++i;
    }
    return s.substr(0, i);
}

// Length of the well-formed UTF-8 sequence at s[i] and its code point; 0 when the bytes there
// are not one (stray continuation, overlong form, surrogate, past U+10FFFF, cut short).
std::size_t DecodeAt(std::string_view s, std::size_t i, char32_t& cp) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]); };
    const unsigned char c = b(0);
    std::size_t n = 0;
    if (c < 0x80) {
        cp = c;
        return 1;
    }
    // C0 and C1 could begin nothing but overlong forms, and F5 upward would pass U+10FFFF, so
    // neither range is accepted as a lead byte.
    if (c >= 0xC2 && c <= 0xDF)
        n = 2, cp = c & 0x1F;
    else if (c >= 0xE0 && c <= 0xEF)
        n = 3, cp = c & 0x0F;
    else if (c >= 0xF0 && c <= 0xF4)
        n = 4, cp = c & 0x07;
    else
        return 0;
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if (!IsContinuation(b(k))) return 0;
        cp = (cp << 6) | (b(k) & 0x3F);
    }
    // Two-byte forms need no lower check, as C2 already starts at U+0080. E0 80 80 decodes to 0,
    // below 0x800, and is refused.
    if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return n;
}

// What typing or pasting may put into a field: well-formed UTF-8 without control characters
// (bytes that are no character are dropped, a line break becomes a blank in a one-line field),
// and at most `room` characters (negative: any number), so a huge paste costs only what is kept.
std::string Printable(std::string_view text, bool singleLine, int room) {
    std::string out;
    int kept = 0;
    for (std::size_t i = 0; i < text.size() && (room < 0 || kept < room);) {
        char32_t cp = 0;
        const std::size_t n = DecodeAt(text, i, cp);
        // Steps over one byte, so that a good character right after a bad byte is still found.
        if (n == 0) {
            ++i;
            continue;
        }
        if (cp == '\n' || cp == '\r') {
            if (singleLine) {
                out.push_back(' ');
                ++kept;
            } else if (cp == '\n') {
                // The carriage return is dropped in a multi-line field, so CR LF is stored as one
                // line feed.
                out.push_back('\n');
                ++kept;
            }
        } else if (cp >= 0x20 && cp != 0x7F && !(cp >= 0x80 && cp <= 0x9F)) {
            out.append(text.substr(i, n));
            ++kept;
        }
        i += n;
    }
    return out;
}

}  // namespace

void TextInput::Awake() {
    if (auto* w = GetComponent<Widget>()) w->raycastTarget = true;
    if (!label) label = GetComponentInChildren<Label>(true);
    Refresh();
}

int TextInput::Length() const {
    return CountCharacters(value_);
}

std::size_t TextInput::ByteOffset(int characters) const {
    return Prefix(value_, characters).size();
}

void TextInput::Refresh() {
    Label* l = label.Get();
    if (!l) return;
    l->SetSupportEncoding(false);
    l->SetText(value_);
    // The label's caret is given in bytes: in "éa", caret_ 1 becomes 2.
    l->caret = static_cast<int>(ByteOffset(caret_));
    l->showCaret = selected_ && blinkTime_ < caretBlink;
}

void TextInput::SetValue(std::string text) {
    // Printable reads 0 as no room at all, so maxLength 0 (no limit) is turned into -1.
    text = Printable(text, singleLine, maxLength > 0 ? maxLength : -1);
    // Compared after cleaning and before the move, so text that cleans to the present value raises
    // no event.
    const bool changed = text != value_;
    value_ = std::move(text);
    caret_ = Length();
    blinkTime_ = 0.0f;
    Refresh();
    if (changed) onChange.Invoke(this);
}

void TextInput::SetCaret(int characters) {
    caret_ = std::clamp(characters, 0, Length());
    blinkTime_ = 0.0f;
    Refresh();
}

void TextInput::MoveCaret(int characters) {
    SetCaret(caret_ + characters);
}

// The room is what maxLength leaves, held at 0 or above: a value already longer than a lowered
// maxLength would give a negative number, which Printable takes as unlimited.
void TextInput::Insert(std::string_view utf8) {
    const std::string text =
        Printable(utf8, singleLine, maxLength > 0 ? std::max(0, maxLength - Length()) : -1);
    if (text.empty()) return;
    value_.insert(ByteOffset(caret_), text);
    caret_ += CountCharacters(text);
    blinkTime_ = 0.0f;
    Refresh();
    onChange.Invoke(this);
}

void TextInput::Backspace() {
    if (caret_ <= 0) return;
    // Both offsets are taken before the erase. They span one code point of 1 to 4 bytes, so a
    // letter with a separate combining mark takes two presses.
    std::size_t from = ByteOffset(caret_ - 1), to = ByteOffset(caret_);
    value_.erase(from, to - from);
    --caret_;
    blinkTime_ = 0.0f;
    Refresh();
    onChange.Invoke(this);
}

void TextInput::DeleteForward() {
    if (caret_ >= Length()) return;
    std::size_t from = ByteOffset(caret_), to = ByteOffset(caret_ + 1);
    value_.erase(from, to - from);
    blinkTime_ = 0.0f;
    Refresh();
    onChange.Invoke(this);
}

void TextInput::Submit() {
    onSubmit.Invoke(this);
}

bool TextInput::Paste() {
    std::string text = UIModule::Get().Clipboard().GetText();
    if (text.empty()) return false;
    Insert(text);
    // True even if the field is full and Insert keeps nothing.
    return true;
}

bool TextInput::Copy() const {
    return UIModule::Get().Clipboard().SetText(value_);
}

void TextInput::HandleKey(EditKey key) {
    switch (key) {
        case EditKey::Backspace:
            Backspace();
            break;
        case EditKey::Delete:
            DeleteForward();
            break;
        case EditKey::Left:
            MoveCaret(-1);
            break;
        case EditKey::Right:
            MoveCaret(1);
            break;
        case EditKey::Home:
            SetCaret(0);
            break;
        case EditKey::End:
            SetCaret(Length());
            break;
        case EditKey::Submit:
            if (singleLine) {
                Submit();
            } else {
                // Goes through Insert, so the break counts against maxLength and raises onChange.
                Insert("\n");
            }
            break;
        case EditKey::Paste:
            Paste();
            break;
        case EditKey::Copy:
            Copy();
            break;
    }
}

bool TextInput::IsSelected() const {
    return selected_;
}

// Releasing checks the focus holder first, so deselecting this field can't take focus from
// another.
void TextInput::SetSelected(bool selected) {
    UIModule& ui = UIModule::Get();
    if (selected)
        ui.SetFocus(this);
    else if (ui.Focused() == this)
        ui.SetFocus(nullptr);
}

void TextInput::OnSelect(bool selected) {
    if (selected_ == selected) return;
    selected_ = selected;
    if (selected_) caret_ = Length();
    blinkTime_ = 0.0f;
    Refresh();
    onSelect.Invoke(this);
}

void TextInput::OnClick() {
    SetSelected(true);
}

void TextInput::OnDisable() {
    UIModule* ui = UIModule::TryGet();
    if (ui && ui->Focused() == this) ui->SetFocus(nullptr);
}

void TextInput::Update() {
    if (!selected_) return;
    // The few editing keys every face reports; the rest arrive through SubmitKey.
    if (engine::Input::GetKeyDown(engine::KeyCode::LeftArrow)) MoveCaret(-1);
    if (engine::Input::GetKeyDown(engine::KeyCode::RightArrow)) MoveCaret(1);
    if (engine::Input::GetKeyDown(engine::KeyCode::Return)) HandleKey(EditKey::Submit);
    blinkTime_ += engine::Time::unscaledDeltaTime();
    // With caretBlink 0.5 the caret shows for the first 0.5 s, hides until 1.0 s, then the count
    // restarts.
    if (blinkTime_ >= 2.0f * caretBlink) blinkTime_ = 0.0f;
    Refresh();
}

}  // namespace fw::ui
