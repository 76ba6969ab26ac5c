#include "lobby/shell/main_box_reward_tip_view.h"

#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"

namespace wk {

void MainBoxRewardTipView::OnInit(const Args& args) {
    group = WindowGroup::Pop;
    tipPos = args.Get<Vec3>(0);
    // Missing rewards leave the tip empty; rewards of another type fail here and are logged.
    if (args.size() > 1) rewards = args.Get<Rewards>(1);
}

// The show steps; they run again when another box is tapped while the tip is open, so it moves to the new box.
void MainBoxRewardTipView::OnRefresh() {
    // One cell a reward, whatever its item: the cell shows guns, fortress skins and unknown ids too, which a table's
    // conversion to item records would leave out. Shown again without rewards, the tip hides the items of the box
    // shown before rather than keep them.
    std::vector<PropData> cells;
    for (const Configs::Array<int>& reward : rewards) cells.emplace_back(reward[0], reward[1]);
    itemRoot->Show(cells);
    if (rewards.empty()) return;

    // The frame keeps inside the screen, and its pointer stays over the chest.
    const Ref<RectTransform> tipRoot = Get<RectTransform>("root");
    tipRoot->RebuildLayout();
    const float halfWidth = std::min(tipRoot->Width(), Screen::Size().x) / 2;
    const float x = Clamp(tipPos.x, halfWidth, Screen::Size().x - halfWidth);
    const float y = std::min(tipPos.y, Screen::Size().y - tipRoot->Height());
    tipRoot->GetNode()->SetPosition({x, y, 0});
    Get<RectTransform>("root/pointer")->SetAnchoredPosition({tipPos.x - x, 0});
}

}  // namespace wk
