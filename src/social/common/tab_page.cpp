#include "social/common/tab_page.h"

#include <string>

#include "engine/ui/text.h"

namespace wk {
namespace {

constexpr const char* ShowPath = "Assets/GameAssets/UI/Texture/Common/common_black01_img.png";
constexpr const char* unShowPath = "Assets/GameAssets/UI/Texture/Common/common_grey02_img.png";
constexpr const char* kTitle = "win/Image_1/title";

}  // namespace

void TabPage::showPanel() {
    SetActive(true);
    onShow();
}

void TabPage::hidePanel() {
    SetActive(false);
    onHide();
}

// A tab's background comes in its own time: no page waits to be shown or hidden for another tab's picture.
// A tab's label is found by its name rather than as the button's second child, so that a template may put the
// button's background, label and red dot in any order.
void ShowRelationTab(UIElement& window, std::span<const RelationTab> tabs, size_t selected) {
    for (size_t i = 0; i < tabs.size(); ++i) {
        const auto& [button, label, page] = tabs[i];
        const bool shown = i == selected;
        if (shown) {
            window.SetText(kTitle, window.Get<Text>(std::string(button) + "/" + label)->GetText());
            page->showPanel();
        } else {
            page->hidePanel();
        }
        window.SetSprite(button, shown ? ShowPath : unShowPath);
    }
}

}  // namespace wk
