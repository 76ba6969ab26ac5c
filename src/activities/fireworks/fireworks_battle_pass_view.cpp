#include "activities/fireworks/fireworks_battle_pass_view.h"

#include "activities/fireworks/fireworks_manager.h"
#include "activities/framework/activity_manager.h"
#include "commerce/pass/battle_pass_manager.h"
#include "core/format.h"
#include "lobby/shell/lobby_events.h"

namespace wk {

int FireworksBattlePassView::ReadGroupId() { return ActivityManager::Instance().GetBattlePassGroupId(funcType); }

// Read before the template is there too: the base picks the refresh event it listens to by the group.
void FireworksBattlePassView::OnInit(const Args&) { battlePassGroupId = ReadGroupId(); }

void FireworksBattlePassView::OnShow() {
    battlePassGroupId = ReadGroupId();
    TrackPassView::OnShow();
}

void FireworksBattlePassView::OnPassFetched() {
    passData = &FireworksManager::Instance().PassData();
    passData->SetGroupId(battlePassGroupId);
}

void FireworksBattlePassView::OnDestroy() {
    passData = nullptr;
    TrackPassView::OnDestroy();
}

PassProgress FireworksBattlePassView::Progress(const SinglePassData* /*pass*/) const { return passData->Progress(); }

void FireworksBattlePassView::ShowCurrencies() { EventDispatcher::Fire(kNeedRefreshCoinBar, EFuncType::Shop); }

void FireworksBattlePassView::OnAllClaimed() {
    ActivityManager::Instance().UpdateBattlePassRedPointAsync(ToInt(funcType));
}

/// A claim or unlock elsewhere also moves the lottery's pass dot.
void FireworksBattlePassView::BattlePassInfoChangeCallback() {
    if (IsDestroy()) return;
    TrackPassView::BattlePassInfoChangeCallback();
    OnAllClaimed();
}

void FireworksBattlePassView::RefreshOwn() {
    const SinglePassData* pass = BattlePassManager::Instance().PassData().GetSinglePassData_Act(battlePassGroupId);
    if (!pass) return;  // before the group's pass has come there is no name or count to show
    SetText("Win/titleBg/textTitle", pass->GetActBattlePassName());
    SetText("Win/rectTitle/textProcess",
            Format("累计登录:<color=green><size=42>{0}</color></size>", pass->GetCurProgress()));
}

}  // namespace wk
