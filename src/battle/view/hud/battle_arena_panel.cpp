#include "battle/view/hud/battle_arena_panel.h"

#include "battle/actors/map_obj.h"
#include "battle/round/arena_round.h"
#include "battle/view/current_battle.h"
#include "battle/view/privilege_card.h"
#include "core/scene/camera_mgr.h"
#include "core/text/number_text.h"
#include "core/text/text_utils.h"
#include "core/util/time_utils.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "proto/player/ctl_role.pb.h"
#include "proto/ranking/ctl_arena.pb.h"
#include "ui/widgets/head_item.h"

namespace wk {
namespace {

/// From the centre of the opponent's map to the players' bar.
constexpr float kBarOffsetY = -3;

}  // namespace

void BattleArenaPanel::OnLoadComplete() {
    ShowPlayer("Root/rectLocal", ArenaRoundMgr::localRoleBaseInfo);
    ShowPlayer("Root/rectRemote", ArenaRoundMgr::enemyRoleBaseInfo);
    BindClick("BtnInfo", [this] { parentUIBase->OpenPanel(PanelModel::BattleMenuPanel); });
    BindClick("BtnSkipGray", [] { PrivilegeCard::ShowBuyMonthCardView(); });
    BindClick("BtnSkip", [] {
        // A second tap would end the battle, and send its result, twice.
        if (!BattleRound::isOver) BattleRound::OverGame(ArenaRoundMgr::CheckIsWin(PlayerMgr::MainUid()), false);
    });
    BindClick(speed_,
              [this] { CheckHasSpeedMonthCard() ? speed_->DoChangeSpeed() : PrivilegeCard::ShowBuyMonthCardView(); });
    speed_->SetSpeed(CheckHasSpeedMonthCard() ? SpeedButton::Speed::Quick : SpeedButton::Speed::Normal);
    RefreshBtnSkipStatus();
    Listen(kOnPrivilegeCardRsp, &BattleArenaPanel::RefreshBtnSkipStatus);
}

void BattleArenaPanel::OnShow() {
    const MapObj& map =
        CurrentBattle::Require(BattleRound::GetMapObj(CurrentBattle::Round<ArenaRound>().enemyPlayerUid));
    const Camera& camera = *CameraMgr::MainCamera;
    const float height = camera.WorldToScreenPoint(map.ToWorld({0, kBarOffsetY, 0})).y / camera.ViewSize().y;
    Get<RectTransform>()->RebuildLayout();
    Get<RectTransform>("Root")->SetAnchoredPosition({0, Get<RectTransform>()->Height() * height});
}

void BattleArenaPanel::OnUpdate() {
    const int seconds = FloorToInt(BattleRound::curRoundTime());
    if (!BattleRound::isOver && time_.Update(seconds)) SetText("Root/TextTime", TimeUtils::FormatSecondToMMSS(seconds));
}

void BattleArenaPanel::ShowPlayer(const std::string& card, const md::RoleBaseInfo& player) {
    const Ref<HeadItem> head = GetWidget<HeadItem>(card + "/HeadItem");
    head->canClick = false;
    head->SetDataByRoleInfo(player.roleinfo());
    SetText(card + "/textName", PlainText(player.roleinfo().rolename()));
    SetText(card + "/textFightVal", MyUtils::FormatCombatEffectVal(player.totalfightvalue()));
}

bool BattleArenaPanel::CheckHasSkipBattleMonthCard() { return PrivilegeCard::IsHeld(); }

bool BattleArenaPanel::CheckHasSpeedMonthCard() { return PrivilegeCard::IsHeld(); }

void BattleArenaPanel::RefreshBtnSkipStatus() {
    SetActive("BtnSkip", CheckHasSkipBattleMonthCard());
    SetActive("BtnSkipGray", !CheckHasSkipBattleMonthCard());
}

}  // namespace wk
