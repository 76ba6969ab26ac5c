#include "lobby/handbook/monster_tip_views.h"

#include "config/tables/monster.h"
#include "engine/ui/input.h"
#include "engine/ui/rect_transform.h"

namespace wk {

// No OnDestroy in either tip: the monster widget and the reward cells are the tip's own nodes and go with it.
void MonsterDescTipView::OnInit(const Args& args) {
    group = WindowGroup::Info;
    monsterId = args.Get<int>(0);
}

void MonsterDescTipView::OnLoadComplete() {
    BindClick("Win/btnClose", &MonsterDescTipView::CloseSelf);
    // The tip's own "textName" names the kind; the widget's caption would say it a second time.
    monsterItem->showName = false;
}

void MonsterDescTipView::OnRefresh() {
    const auto* row = Configs::Monster().Find(monsterId);
    if (!row) return;
    SetText("Win/textName", MonsterItem::GetMonsterName(*row));
    // The text lies in the scroll view's content, the node that scrolls, so a long description can be read whole.
    SetText("Win/bgDesc/Scroll View/Viewport/Content/textDesc", row->Desc);
    monsterItem->SetData(monsterId);
}

void MonsterDescTipView::OnUpdate() {
    if (!Input::WasPointerPressed()) return;
    if (!Get<RectTransform>("Win")->ContainsScreenPoint(Input::PointerPosition())) CloseSelf();
}

void MonsterRewardTipView::OnInit(const Args& args) { monsterId = args.Get<int>(0); }

void MonsterRewardTipView::OnLoadComplete() {
    BindClick("btnMask", &MonsterRewardTipView::CloseSelf);
    monsterItem->showDesc = false;
}

void MonsterRewardTipView::OnRefresh() {
    const auto* row = Configs::Monster().Find(monsterId);
    if (!row) return;
    monsterItem->SetData(monsterId);
    // The rows' pairs become item records (`PropHelper::GetPropBaseDatasWithCfgs`, here with their lifetimes) and the
    // strip grows and fills a cell for each, hiding the rest, as `Utils::RefreshNeedPropItemList` does.
    props->ShowEntries(row->UnlockReward);
}

}  // namespace wk
