#pragma once

#include <string>

#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace wk {

WK_ENUM(InputContent, Text, Integer, Decimal, Password);

/// A text that the player types, through the input method if need be.
class InputField : public Selectable, public TypingHandler {
public:
    const std::string& GetText() const { return text_; }
    /// Drops what `content` and `characterLimit` do not allow.
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);

    bool IsFocused() const;
    void Activate();
    void Deactivate();

    void OnPointerDown(const PointerEvent& event) override;
    void OnTyped(const std::string& text) override;
    void OnComposing(const std::string& text) override;
    void OnKey(Key key) override;
    void OnDeselect() override;
    void Relink(const CloneMap& clones) override { clones.Apply(label, placeholder, caretBar_, selectionBar_); }

    Signal<std::string> onValueChanged;
    /// When it loses the keyboard, and before that `onSubmit` if it was by Enter.
    Signal<std::string> onEndEdit;
    Signal<std::string> onSubmit;
    /// In characters; zero for none.
    int characterLimit = 0;
    InputContent content = InputContent::Text;
    bool multiline = false;
    /// Whether a press that starts editing takes the whole text, so that the first key replaces it.
    bool selectOnFocus = false;
    Ref<Text> label;
    Ref<Text> placeholder;

    void OnDisable() override;
    void LateUpdate() override;

private:
    /// As much of `typed` as may stand between `before` and `after`.
    std::string Admit(const std::string& before, const std::string& typed, const std::string& after) const;
    void Replace(std::size_t from, std::size_t to, const std::string& typed);
    std::string Masked(const std::string& text) const;
    void Refresh();
    /// A plain plate over the label, placed by hand.
    Ref<RectTransform> AddBar(const char* name, Color fill);
    void PlaceCaret();
    void PlaceSelection();
    /// Drops a selection of the whole text, with the text too when `erase`.
    void EndSelection(bool erase);

    std::string text_;
    std::string composing_;
    /// A byte offset into the text.
    std::size_t caret_ = 0;
    Ref<RectTransform> caretBar_;
    Ref<RectTransform> selectionBar_;
    bool editing_ = false;
    bool allSelected_ = false;
};

}  // namespace wk
