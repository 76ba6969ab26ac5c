/*
 * Runs the gun lists' sort drop-down: one button toggles the list, and each button inside it
 * reports a rank type.
 */
#include "growth/guns/gun_sort_choices.h"

#include "engine/ui/selectable.h"

namespace wk {
namespace {

// Flips the list's present state, so no separate open flag can drift from it.
void OnClickSelectBtn(UIElement& view, const std::string& list) {
    ShowRectTypes(view, list, !view.Get(list)->ActiveSelf());
}

}  // namespace

void ShowRectTypes(UIElement& view, const std::string& list, bool show) { view.SetActive(list, show); }

void BindGunSortDropDown(UIElement& view, std::string button, std::string list,
                         std::function<void(LobbyGunEnum::GunRankType)> choose) {
    view.BindClick(button, [&view, list] { OnClickSelectBtn(view, list); });
    int number = 1;
    for (const Ref<Node>& child : view.Get(list)->Children()) {
        // Children without a Button use up no number: button, divider, button gives 1 and 2.
        if (!child->GetComponent<Button>()) continue;
        const auto rankType = static_cast<LobbyGunEnum::GunRankType>(number++);
        view.BindClick(child, [choose, rankType] { choose(rankType); });
    }
}

std::string GunSortLabel(LobbyGunEnum::GunRankType rankType) {
    return rankType == LobbyGunEnum::GunRankType::GunQuality ? "按品质排序" : "按类型排序";
}

}  // namespace wk
