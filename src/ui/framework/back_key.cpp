#include "ui/framework/back_key.h"

#include <algorithm>
#include <cctype>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

/// A button named only by these words, such as "btnClose", "close_btn" or "btnCancle", is a way out.
constexpr std::string_view kWayOutWords[] = {"close", "back", "return", "cancel", "cancle", "refuse"};
constexpr std::string_view kButtonWords[] = {"btn", "button"};
/// A button that covers this share of the screen is a backdrop.
constexpr float kBackdropShare = 0.5f;

/// Windows that stand beside the others rather than over them: the title bar, toasts and the debug panel.
bool StandsAside(WindowSortingLayer layer) {
    using enum WindowSortingLayer;
    return layer == Bottom || layer == Title || layer == Tip || layer == Top;
}

Ref<UIWindowBase> TopWindow() {
    Ref<UIWindowBase> top;
    const auto place = [](const UIWindowBase& window) {
        return std::tuple(static_cast<int>(window.sortingLayer), window.nowSortOrder);
    };
    for (const Ref<UIWindowBase>& window : UIManager::OpenWindows()) {
        if (!window || window->IsDestroy() || !window->GetNode() || !window->GetNode()->ActiveInHierarchy()) continue;
        if (StandsAside(window->sortingLayer)) continue;
        if (!top || place(*window) >= place(*top)) top = window;
    }
    return top;
}

/// The buttons a press would reach, in the order they are drawn: a pop-up opened inside a window comes last.
std::vector<Ref<Button>> UsableButtons(const UIWindowBase& window) {
    std::vector<Ref<Button>> usable;
    for (const Ref<Button>& button : window.GetNode()->GetComponentsInChildren<Button>()) {
        if (button->GetNode()->ActiveInHierarchy() && button->IsInteractable()) usable.push_back(button);
    }
    return usable;
}

/// The words of a name such as "btnClose", "close_btn" or "btnOK", in lower case.
std::vector<std::string> WordsOf(std::string_view name) {
    std::vector<std::string> words(1);
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        const bool startsWord = std::isupper(c) && i > 0 && !std::isupper(static_cast<unsigned char>(name[i - 1]));
        if ((c == '_' || startsWord) && !words.back().empty()) words.emplace_back();
        if (std::isalpha(c)) words.back().push_back(static_cast<char>(std::tolower(c)));
    }
    return words;
}

bool IsAmong(std::span<const std::string_view> list, const std::string& word) {
    return std::ranges::count(list, word) > 0;
}

bool IsNamedAsWayOut(const Button& button) {
    const std::vector<std::string> words = WordsOf(button.GetNode()->Name());
    const auto isWayOut = [](const std::string& word) { return IsAmong(kWayOutWords, word); };
    const auto isPlain = [&](const std::string& word) { return isWayOut(word) || IsAmong(kButtonWords, word); };
    return std::ranges::any_of(words, isWayOut) && std::ranges::all_of(words, isPlain);
}

bool IsBackdrop(const Button& button) {
    const auto* rect = button.GetNode()->TryGet<RectTransform>();
    const Rect bounds = rect ? rect->ScreenBounds() : Rect{};
    const Rect screen = Screen::Bounds();
    return !bounds.Empty() && bounds.Width() * bounds.Height() >= kBackdropShare * screen.Width() * screen.Height();
}

bool IsMarked(const Button& button) { return button.GetNode()->TryGet<BackKeyTarget>() != nullptr; }

/// Pop-ups, tips and messages, which stand over a screen; the lobby, the battle and the guide's windows do not.
bool IsPopUp(WindowSortingLayer layer) {
    using enum WindowSortingLayer;
    return layer == Popup || layer == Info || layer == Sys;
}

/// The last way out that is shown and can be pressed: a pop-up opened inside a window comes after the window's own. A
/// pop-up with no marked one is left as a tap on its backdrop leaves it, else by a button named as a way out.
Ref<Button> WayOut(const UIWindowBase& window) {
    const std::vector<Ref<Button>> buttons = UsableButtons(window);
    const auto last = [&buttons](auto fits) {
        const auto found = std::ranges::find_if(buttons.rbegin(), buttons.rend(), fits);
        return found == buttons.rend() ? Ref<Button>() : *found;
    };
    if (auto marked = last([](const Ref<Button>& b) { return IsMarked(*b); }); marked || !IsPopUp(window.sortingLayer))
        return marked;
    // A backdrop that only blocks the screen beneath has no listener.
    const auto acts = [](const Ref<Button>& b) { return !b->onClick.Empty(); };
    if (auto backdrop = last([&](const Ref<Button>& b) { return acts(b) && IsBackdrop(*b); })) return backdrop;
    return last([&](const Ref<Button>& b) { return acts(b) && IsNamedAsWayOut(*b); });
}

}  // namespace

bool BackKey::Press() {
    if (const Ref<UIWindowBase> top = TopWindow()) {
        if (const Ref<Button> button = WayOut(*top)) {
            button->OnSubmit();
            return true;
        }
    }
    // The quit question would take the place of a message on screen, which is single: that message is answered first.
    return UIManager::IsOpen(WindowModel::CommonMsgPopView);
}

}  // namespace wk
