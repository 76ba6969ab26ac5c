#include "battle/view/hud/battle_arena_panel.h"

#include "battle/actors/map_obj.h"
#include "battle/round/arena_round.h"
#include "battle/view/current_battle.h"
#include "battle/view/privilege_card.h"
#include "core/log/log.h"
#include "core/scene/camera_mgr.h"
#include "core/text/number_text.h"
#include "core/text/text_utils.h"
#include "core/util/time_utils.h"
#include "engine/render/camera.h"
#include "engine/ui/input.h"
#include "engine/ui/rect_transform.h"
#include "proto/player/ctl_role.pb.h"
#include "proto/ranking/ctl_arena.pb.h"
#include "ui/widgets/head_item.h"

namespace wk {
namespace {

/// From the centre of the opponent's map to the players' bar.
constexpr float kBarOffsetY = -3;

/// Where the point `offsetY` world units above the centre of the opponent's map lies on the screen.
Vec3 EnemyMapOnScreen(float offsetY) {
    const MapObj& map =
        CurrentBattle::Require(BattleRound::GetMapObj(CurrentBattle::Round<ArenaRound>().enemyPlayerUid));
    return CameraMgr::MainCamera->WorldToScreenPoint(map.centerPosTrans->Position() + Vec3{0, offsetY, 0});
}

}  // namespace

// There is no OnDestroy of the panel's own: its listener and both players' cards are released with it.
void BattleArenaPanel::OnLoadComplete() {
    ShowTime();
    // The round's localPlayerUid on the left, its enemyPlayerUid on the right.
    ShowPlayer("Root/rectLocal", ArenaRoundMgr::localRoleBaseInfo);
    ShowPlayer("Root/rectRemote", ArenaRoundMgr::enemyRoleBaseInfo);
    BindClick(_btnInfo, [this] { parentUIBase->OpenPanel(PanelModel::BattleMenuPanel); });
    // Without the card both offer it (ShowBuyMonthCardView).
    BindClick(_btnSkipGray, [] { PrivilegeCard::ShowSingleBuyMonthCardView(); });
    RefreshBtnSkipStatus();
    BindClick(_btnSkip, [] {
        // The server's verdict decides (winUid). A second tap would end the battle, and send its result, twice.
        if (!BattleRound::isOver) BattleRound::OverGame(ArenaRoundMgr::CheckIsWin(PlayerMgr::MainUid()), false);
    });
    // Taps are taken before the first icon has loaded: a tap meanwhile only changes the speed that the icon shows.
    BindClick(_btnSpeed, [this] {
        CheckHasSpeedMonthCard() ? _btnSpeed->DoChangeSpeed() : PrivilegeCard::ShowSingleBuyMonthCardView();
    });
    _btnSpeed->SetSpeed(CheckHasSpeedMonthCard() ? SpeedButton::Speed::Quick : SpeedButton::Speed::Normal);
    Listen(kOnPrivilegeCardRsp, &BattleArenaPanel::RefreshBtnSkipStatus);
}

void BattleArenaPanel::OnShow() {
    const float height = EnemyMapOnScreen(kBarOffsetY).y / CameraMgr::MainCamera->ViewSize().y;
    Get<RectTransform>()->RebuildLayout();
    // The players' bar, rectRoot.
    Get<RectTransform>("Root")->SetAnchoredPosition({0, Get<RectTransform>()->Height() * height});
}

void BattleArenaPanel::OnUpdate() {
    if (BattleRound::isOver) return;
    ShowTime();
    // The space key tells where the opponent's map lies, to place the players' bar by.
    if (Input::WasKeyPressed(Key::Space)) {
        const Vec3 centre = EnemyMapOnScreen(0);
        Log::LogError("{0},{1}", centre.x, centre.y);
    }
}

void BattleArenaPanel::ShowTime() {
    const int seconds = FloorToInt(BattleRound::curRoundTime());
    if (_time.Update(seconds)) SetText(_txtTime, TimeUtils::FormatSecondToMMSS(seconds));
}

void BattleArenaPanel::ShowPlayer(const std::string& card, const md::RoleBaseInfo& player) {
    const Ref<HeadItem> head = GetWidget<HeadItem>(card + "/HeadItem");
    head->canClick = false;
    head->SetDataByRoleInfo(player.roleinfo());
    // A name is shown as written: markup in another player's name would restyle the card.
    SetText(card + "/textName", PlainText(player.roleinfo().rolename()));
    SetText(card + "/rectMemberAct/root/textFightVal", MyUtils::FormatCombatEffectVal(player.totalfightvalue()));
}

bool BattleArenaPanel::CheckHasSkipBattleMonthCard() { return PrivilegeCard::IsHeld(); }

bool BattleArenaPanel::CheckHasSpeedMonthCard() { return PrivilegeCard::IsHeld(); }

void BattleArenaPanel::RefreshBtnSkipStatus() {
    SetActive(_btnSkip, CheckHasSkipBattleMonthCard());
    SetActive(_btnSkipGray, !CheckHasSkipBattleMonthCard());
}

}  // namespace wk
