/*
 * Edits one string from typed text, input method compositions and keys, and shows it through a
 * label. Edits to the text go through Replace, which filters them with Admit, moves the caret,
 * refreshes the label and fires onValueChanged; SetTextWithoutNotify does the same without the
 * signal. Focus is not stored here but is the EventSystem's selection, so giving it up leads to
 * OnDeselect, which resets the editing state. The caret and selection bars are children of the
 * label, made when first needed and placed anew in LateUpdate while the field has focus.
 */
#include "engine/ui/input_field.h"

#include <algorithm>

#include "engine/base/time.h"
#include "engine/text/utf8.h"
#include "engine/ui/image.h"

namespace wk {
namespace {

constexpr float kCaretWidth = 4;
// A whole cycle: the caret shows for the first half and hides for the second.
constexpr double kBlinkSeconds = 1;
constexpr float kSelectionAlpha = 0.35f;

// Steps over one character of several bytes as a whole: from 0, a two-byte letter leads to 2. At
// the end of the text the result stays at the end.
std::size_t NextCharacter(std::string_view text, std::size_t at) {
    do ++at;
    while (at < text.size() && ContinuesCharacter(text[at]));
    return std::min(at, text.size());
}

// Backs up to the byte that starts the character before `at`; 0 stays 0.
std::size_t PreviousCharacter(std::string_view text, std::size_t at) {
    while (at > 0 && ContinuesCharacter(text[--at])) continue;
    return at;
}

}  // namespace

void InputField::SetText(const std::string& text) { Replace(0, text_.size(), text); }

void InputField::SetTextWithoutNotify(const std::string& text) {
    text_ = Admit({}, text, {});
    caret_ = text_.size();
    Refresh();
}

bool InputField::IsFocused() const { return EventSystem::Selected() == GetNode(); }

void InputField::Activate() {
    // This leaves `editing_` alone, so the first press after it still counts as the start of
    // editing.
    if (IsUsable()) EventSystem::Select(GetNode());
}

void InputField::Deactivate() {
    if (IsFocused()) EventSystem::Select(nullptr);
}

// Filters character by character, judging each against what has been admitted so far. An Integer
// field that is empty keeps "-5" of "a-5"; a Decimal one holding "1" keeps "2.5" of "2.5.x" typed
// at its end.
std::string InputField::Admit(const std::string& before, const std::string& typed, const std::string& after) const {
    const bool numeric = content == InputContent::Integer || content == InputContent::Decimal;
    const auto allows = [&](char first, const std::string& head) {
        // The cast matters where char is signed: bytes of multi-byte characters would be negative
        // and be refused as control characters.
        if (!numeric) return static_cast<unsigned char>(first) >= ' ' || (first == '\n' && multiline);
        // Nothing may be put in front of an existing minus sign.
        if (head.empty() && after.starts_with('-')) return false;
        if (first == '.') return content == InputContent::Decimal && (head + after).find('.') == std::string::npos;
        return first == '-' ? head.empty() : first >= '0' && first <= '9';
    };
    std::string head = before;
    // Counts the text on both sides of the caret, in characters, since the limit applies to the
    // whole.
    std::size_t count = CountCharacters(before) + CountCharacters(after);
    for (std::size_t at = 0; at < typed.size(); at = NextCharacter(typed, at)) {
        if (characterLimit > 0 && std::cmp_greater_equal(count, characterLimit)) break;
        if (!allows(typed[at], head)) continue;
        head += typed.substr(at, NextCharacter(typed, at) - at);
        ++count;
    }
    return head.substr(before.size());
}

// `from` and `to` are byte offsets on character boundaries, with `from` not above `to`. The signal
// comes last, when text, caret and label agree, and only if the text differs: Backspace at the
// start fires nothing.
void InputField::Replace(std::size_t from, std::size_t to, const std::string& typed) {
    const std::string before = text_.substr(0, from), after = text_.substr(to);
    const std::string admitted = Admit(before, typed, after);
    const std::string old = std::exchange(text_, before + admitted + after);
    caret_ = from + admitted.size();
    Refresh();
    if (text_ != old) onValueChanged.Fire(text_);
}

std::string InputField::Masked(const std::string& text) const {
    // One star for each character, so the masked text has other byte offsets than the real one.
    return content == InputContent::Password ? std::string(CountCharacters(text), '*') : text;
}

void InputField::Refresh() {
    if (placeholder) placeholder->SetEnabled(text_.empty() && composing_.empty());
    if (!label) return;
    TextStyle style = label->Style();
    style.wrap = multiline;
    label->SetStyle(style);
    // The composition is spliced in at the caret for display only; `text_` gets it when it arrives
    // through OnTyped.
    label->SetText(Masked(text_.substr(0, caret_) + composing_ + text_.substr(caret_)));
}

void InputField::OnPointerDown(const PointerEvent& event) {
    Selectable::OnPointerDown(event);
    if (!IsUsable()) return Deactivate();
    // True only for the first press since the last OnDeselect; later presses move the caret
    // instead of taking the whole text again.
    const bool starts = !std::exchange(editing_, true);
    allSelected_ = starts && selectOnFocus && !text_.empty();
    if (allSelected_) caret_ = text_.size();
    // An offset in the label equals one in `text_` only if no composition is spliced in and no
    // stars are shown.
    if (allSelected_ || !label || !composing_.empty() || content == InputContent::Password) return;
    const Vec2 point = label->GetRectTransform().ScreenToLocal(event.position) - label->Box().min;
    caret_ = std::min(label->Lines().OffsetAt(point), text_.size());
}

void InputField::OnTyped(const std::string& text) {
    // Replacing a selected text is two edits, so onValueChanged may fire first with the empty text
    // and then with the new one.
    EndSelection(true);
    composing_.clear();
    Replace(caret_, caret_, text);
}

void InputField::OnComposing(const std::string& text) {
    // An empty composition, which OnDeselect also sends, leaves the selection alone.
    if (!text.empty()) EndSelection(true);
    composing_ = text;
    Refresh();
}

void InputField::EndSelection(bool erase) {
    if (!std::exchange(allSelected_, false)) return;
    if (erase) Replace(0, text_.size(), {});
    if (selectionBar_) selectionBar_->GetNode()->SetActive(false);
}

void InputField::OnKey(Key key) {
    if (!composing_.empty()) return;  // The keys are the input method's for now.
    if (allSelected_ && (key == Key::Backspace || key == Key::Delete)) return EndSelection(true);
    // Other keys drop the selection but keep the text; the caret was put at the end, so Left then
    // steps back from there.
    if (key != Key::Enter && key != Key::Escape) EndSelection(false);
    switch (key) {
        case Key::Backspace: return Replace(PreviousCharacter(text_, caret_), caret_, {});
        case Key::Delete: return Replace(caret_, NextCharacter(text_, caret_), {});
        // Caret moves need no Refresh: the label depends on the caret only during a composition,
        // and LateUpdate places the bar.
        case Key::Left: caret_ = PreviousCharacter(text_, caret_); return;
        case Key::Right: caret_ = NextCharacter(text_, caret_); return;
        case Key::Home: caret_ = 0; return;
        case Key::End: caret_ = text_.size(); return;
        case Key::Escape: return Deactivate();
        case Key::Enter:
            if (multiline) return OnTyped("\n");
            // Fired before the focus goes, so that listeners hear onSubmit ahead of onEndEdit.
            onSubmit.Fire(text_);
            return Deactivate();
        default: return;
    }
}

void InputField::OnDeselect() {
    OnComposing({});
    editing_ = false;
    EndSelection(false);
    if (caretBar_) caretBar_->GetNode()->SetActive(false);
    if (label) label->GetRectTransform().SetAnchoredPosition({});
    if (IsUsable()) onEndEdit.Fire(text_);
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    if (!IsFocused()) return;
    Deactivate();
    OnDeselect();  // Events no longer reach a disabled component.
}

void InputField::LateUpdate() {
    if (!label || !IsFocused()) return;
    // The order matters: PlaceCaret creates and may show the caret bar, which PlaceSelection then
    // hides.
    PlaceCaret();
    if (allSelected_) PlaceSelection();
}

Ref<RectTransform> InputField::AddBar(const char* name, Color fill) {
    const Ref<Node> bar = Node::Create(name, label->GetNode());
    RectTransform& rect = RectTransform::Of(*bar);
    // Floating keeps the bar out of the layout flow, so it takes no room in the label.
    rect.SetRules({.floating = true});
    rect.SetAnchors({0, 0}, {0, 0});
    bar->AddComponent<Image>()->SetPlate({.fill = fill});
    return &rect;
}

void InputField::PlaceSelection() {
    if (!selectionBar_) selectionBar_ = AddBar("Selection", label->color.WithAlpha(kSelectionAlpha));
    const Rect covered = label->Lines().CaretAt(0).Union(label->Lines().CaretAt(Masked(text_).size()));
    selectionBar_->SetSize({covered.Width(), covered.Height()});
    selectionBar_->SetAnchoredPosition(covered.Center());
    selectionBar_->GetNode()->SetActive(true);
    caretBar_->GetNode()->SetActive(false);
}

void InputField::PlaceCaret() {
    if (!caretBar_) caretBar_ = AddBar("Caret", label->color);
    // The prefix is masked before it is measured, which gives an offset into what the label shows.
    // The caret stands after the composition.
    const Rect caret = label->Lines().CaretAt(Masked(text_.substr(0, caret_) + composing_).size());
    caretBar_->SetSize({kCaretWidth, caret.Height()});
    caretBar_->SetAnchoredPosition(caret.Center() + Vec2(kCaretWidth / 2, 0));
    caretBar_->GetNode()->SetActive(std::fmod(Time::UnscaledNow(), kBlinkSeconds) < kBlinkSeconds / 2);

    // The label slides within its clipped parent to keep the caret in view.
    RectTransform& rect = label->GetRectTransform();
    // In a width of 200, a caret ending at 250 gives 200 - 250 - 4 = -54, so the text slides left
    // by 54; one ending at 100 leaves it at 0.
    const float left = std::min(rect.Width() - caret.max.x - kCaretWidth, 0.0f);
    rect.SetAnchoredPosition({left, std::max(-caret.min.y, 0.0f)});
}

}  // namespace wk
