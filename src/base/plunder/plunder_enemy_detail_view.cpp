#include "base/plunder/plunder_enemy_detail_view.h"

#include <algorithm>

#include "base/home_base/main_home_base_panel_manager.h"
#include "base/plunder/plunder_manager.h"
#include "base/plunder/season_manager.h"
#include "base/skill_cards/plunder_skill_config_data.h"
#include "config/enums/error_code.h"
#include "config/enums/item_type.h"
#include "config/enums/shop_type.h"
#include "core/format.h"
#include "core/item/item_events.h"
#include "core/item/prop_helper.h"
#include "core/text/language_manager.h"
#include "core/text/text_utils.h"
#include "core/util/time_utils.h"
#include "engine/ui/rect_transform.h"
#include "lobby/guide/guide_events.h"
#include "lobby/launch/lobby_battle_level_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/shell/lobby_navigation.h"
#include "net/login/server_manager.h"
#include "ui/framework/countdown.h"
#include "ui/framework/ui_manager.h"
#include "ui/popups/popup_args.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

constexpr int kNoLootText = 51004;
constexpr int kStoreFullNoLootText = 51010;
constexpr int kOwnShieldText = 11036;
constexpr int kStoreFullText = 32207;
constexpr int kEnergyGoods = 402013;
/// The loot list grows by a cell for each item, up to a width at which it scrolls.
constexpr float kLootCellWidth = 170;
constexpr float kLootCellGap = 20;
constexpr float kLootListMaxWidth = 814;
constexpr const char* kRefreshBtn = "content/middle/btnGroup/refreshEnemyBtn";
constexpr const char* kPlayer = "content/middle/playerInfoContent";

PlunderData& Plunder() { return PlunderManager::Instance().Data(); }
MainHomeBasePanelManager& Base() { return MainHomeBasePanelManager::Instance(); }

}  // namespace

void PlunderEnemyDetailView::OnInit(const Args& args) {
    if (args.size() > 2) {
        IsRevengeMatch = args.GetOr<bool>(0, false);
        RevengeEnemyUID = args.GetOr<std::string>(1);
        RoundID = args.GetOr<std::string>(2);
    }
    matchData = IsRevengeMatch ? &Plunder().RevengeMatchData() : &Plunder().EnemyMatchData();
}

// No destroy step of its own: the window's end stops the countdown, ends the subscriptions and frees the widgets.
void PlunderEnemyDetailView::OnLoadComplete() { InitCompAndRegistEvent(); }

// The avatar (`HeadItem::Init`), the badge and both lists are bound by their members when the template loads.
void PlunderEnemyDetailView::InitCompAndRegistEvent() {
    BindClick("maskBg", &PlunderEnemyDetailView::CloseSelf);
    BindClick("emptyCloseBtn", [] {});
    BindClick(kRefreshBtn, &PlunderEnemyDetailView::OnClickRefreshEnemyBtn);
    BindClick("content/middle/btnGroup/attackBtn", &PlunderEnemyDetailView::OnClickAttackBtn);
    BindClick("content/middle/btnGroup/skillConfigBtn",
              [] { OpenFeatureWindow(WindowModel::PlunderSkillSettingConfigView); });
    Listen(kReqMatchEnemySuccess, &PlunderEnemyDetailView::RefreshPanel);
    Listen(kPlunderSelectMainSkillSucc, &PlunderEnemyDetailView::RefreshPanel);
    Listen(kPlunderSelectSkillBuffIdListSucc, &PlunderEnemyDetailView::RefreshPanel);
    Listen(kPlunserSwitchSkillPlanMsg, &PlunderEnemyDetailView::RefreshSkillCost);
    Listen(kOnItemCountChange, [this](int itemId, int) { OnItemCountChange(itemId); });
    Listen(kGuideStateChange, &PlunderEnemyDetailView::OnGuideChange);
}

void PlunderEnemyDetailView::RefreshPanel() {
    if (IsDestroy() || !matchData) return;
    RefreshEnemyInfo();
    RefreshRewardList();
    RefreshEnemyRefreshTime(matchData->MatchEndTime());
    RefreshAttackCost();
    RefreshSearchCost(PlunderMatchData::GetSearchConsume());
    RefreshSkillCost();
    RefreshZombiesList();
    RefreshAveragePower();
    RefreshSearchBtn();
}

void PlunderEnemyDetailView::RefreshAveragePower() {
    SetText("content/middle/deployContent/buildingAveragePower",
            Format("防卫部等级:{0}", matchData->GetEnemyDefenceBuildLevel()));
}

// A revenge is against one raider: there is no other base to match instead.
void PlunderEnemyDetailView::RefreshSearchBtn() { SetActive(kRefreshBtn, !IsRevengeMatch); }

// Any guide step takes the screen over, so the window gives way whatever the step.
void PlunderEnemyDetailView::OnGuideChange() { CloseSelf(); }

void PlunderEnemyDetailView::RefreshEnemyInfo() {
    const RoleBaseData* enemy = matchData->MatchEnemyInfo();
    if (!enemy) return;
    const std::string player = kPlayer;
    headItemView->SetDataByRoleBaseData(*enemy);
    // Names are the players' own text: shown as typed, markup in them styles nothing.
    SetText(player + "/nameBg/textName", PlainText(enemy->RoleName()));
    SetText(player + "/nameBg/imageLv/textLv", enemy->Level());
    const GuildBaseInfoData* guild = matchData->EnemyGuildInfo();
    const bool hasGuild = guild && !guild->GuildUID().empty();
    SetActive(player + "/noGuildeTip", !hasGuild);
    SetActive(player + "/guildName", hasGuild);
    if (hasGuild) SetText(player + "/guildName", PlainText(guild->guildName()));
    SetText("content/middle/deployContent/buildingContent/Image_1/buildingLevelLabel",
            matchData->GetEnemyBuildLevelStr());
    // A rank without a row shows no name and no badge.
    const SeasonRankInfoItemData* rank = matchData->GetRankItemData();
    SetText(player + "/rankInfoContent/rankScore", rank ? rank->GetName() : std::string());
    rankIconView->UpdateView(rank);
}

void PlunderEnemyDetailView::RefreshRewardList() {
    const std::vector<PropData>& loot = matchData->GetPlunderRewardList();
    const bool storeFull = Base().data.BranchMineralFull();
    SetText("content/middle/rewardContent/tipNoRewards",
            LanguageManager::Instance().GetText(storeFull ? kStoreFullNoLootText : kNoLootText));
    SetActive("content/middle/rewardContent/tipNoRewards", loot.empty());
    if (!loot.empty()) {
        const float width = kLootCellWidth * static_cast<float>(loot.size()) - kLootCellGap;
        RectTransform::Of(*rewardList.GetNode()).SetWidth(std::min(width, kLootListMaxWidth));
    }
    rewardList.Show(loot);
    if (!loot.empty()) rewardList.ScrollTo(0);
}

void PlunderEnemyDetailView::RefreshEnemyRefreshTime(int64_t end) {
    if (timerId > 0) StopTimer(std::exchange(timerId, 0));
    endTime = end;
    const bool running = end > ServerManager::ServerTime();
    SetActive("content/middle/enemyRefreshTime", running);
    SetActive(std::string(kRefreshBtn) + "/priceContent1", running);
    if (running) SetActTimeText();
}

void PlunderEnemyDetailView::SetActTimeText() {
    timerId = ShowCountdown(*this, "content/middle/enemyRefreshTime", endTime, "敌人刷新时间: {0}",
                            TimeUtils::FormatSecondToHHMMSS, {.run = [this] { RefreshPanel(); }});
}

void PlunderEnemyDetailView::ShowCost(const std::string& group, const std::optional<PropData>& cost) {
    const std::string path = "content/middle/btnGroup/" + group;
    const char digit = group.back();
    SetSprite(path + "/costImg" + digit, cost->propIcon);
    SetText(path + "/costNum" + digit, PropHelper::GetConsumePropTipStr(cost));
    RectTransform::Of(*Get(path)).RebuildLayout();
}

void PlunderEnemyDetailView::RefreshAttackCost() {
    const std::optional<PropData> cost = matchData->GetAttackConsume();
    SetActive("content/middle/btnGroup/attackBtn/priceContent2", cost.has_value());
    if (cost) ShowCost("attackBtn/priceContent2", cost);
}

void PlunderEnemyDetailView::RefreshSearchCost(const std::optional<PropData>& cost) {
    if (!cost) return;
    ShowCost("refreshEnemyBtn/priceContent1", cost);
    costID = cost->propID;
    costNum = cost->count;
}

void PlunderEnemyDetailView::RefreshSkillCost() {
    const PlunderSkillConfigData& loadout = Plunder().SkillSettingData();
    const auto cost =
        PropHelper::getPropDataByID(ToInt(EItemType::SlgEnergy), loadout.GetTotalEnergy(loadout.CurrentPlanIndex()));
    if (cost) ShowCost("skillConfigBtn/priceContent3", cost);
}

void PlunderEnemyDetailView::RefreshZombiesList() {
    const auto& kinds = matchData->GetEnemyZombiesList();
    zombiesList.Show(static_cast<int>(kinds.size()), [&kinds](ZombieCategorizeItem& cell, int index) {
        if (index < 0 || index >= std::ssize(kinds)) return;
        cell.SetItemData(kinds[index], index);
        cell.SetTotalDeployCount();
    });
    zombiesList.ScrollTo(0);
}

void PlunderEnemyDetailView::OnItemCountChange(int itemId) {
    if (itemId == ToInt(EItemType::SlgEnergy)) RefreshSkillCost();
    if (itemId == ToInt(EItemType::Ore)) RefreshSearchCost(PlunderMatchData::GetSearchConsume());
}

Task<> PlunderEnemyDetailView::OnClickRefreshEnemyBtn() {
    // A free re-match (the offer ran out, or an attack on it was refused) asks for nothing: checking the price here
    // would refuse a player short of diamonds a match that takes none, and send them to buy diamonds for it.
    const bool paid = !triggerRejectBattleEnemy && matchData->MathchIsNeedConsume();
    if (paid && !LobbyPlayerDataManager::Instance().CheckIsEnough(costID, costNum)) {
        UIManager::OpenWindow(WindowModel::CommonSourceView, {costID});
        co_return;
    }
    const bool matched = co_await PlunderManager::Instance().ReqMatchEnemy(paid);
    if (!matched || IsDestroy()) co_return;
    UIManager::OpenWindow(WindowModel::PlunderSearchView);
    CloseSelf();
}

void PlunderEnemyDetailView::OnClickAttackBtn() {
    const PlunderSkillConfigData& loadout = Plunder().SkillSettingData();
    if (!loadout.IsLackEnergy(loadout.CurrentPlanIndex())) return Attack();
    const auto buy = [] {
        OpenFeatureWindow(WindowModel::ShopQuickBuyPopView, {ShopIndex::kResources, std::vector<int>{kEnergyGoods}});
    };
    UIManager::OpenWindow(WindowModel::CommonMsgPopView, {"当前活力不足，是否前往购买", buy, [] {}});
}

void PlunderEnemyDetailView::Attack() {
    if (!Base().rejectBattleData.CurIsRejectBattle()) return AttackAction();
    ViewHelper::showComfirmView(LanguageManager::Instance().GetText(kOwnShieldText), Own<>([this] { AttackAction(); }));
}

void PlunderEnemyDetailView::AttackAction() {
    const auto launch = Own<>([this] {
        if (IsRevengeMatch) return RevengeAttackHandle();
        PlunderAttackHandle();
    });
    if (!Base().data.BranchMineralFull() || Base().isToggleLimit) return launch();
    const CommonMsgPopViewToggleData toggle{"本次登陆不再弹出", {this, [](bool on) {
                                                                     if (on) Base().isToggleLimit = true;
                                                                 }}};
    UIManager::OpenWindow(WindowModel::CommonMsgPopView,
                          {LanguageManager::Instance().GetText(kStoreFullText), launch, [] {}, toggle});
}

Task<> PlunderEnemyDetailView::PlunderAttackHandle() {
    const RoleBaseData* enemy = matchData->MatchEnemyInfo();
    if (!enemy) co_return;
    const std::string target = enemy->UID();
    // Sent whatever the match's state, an attack after the offer's time, behind a match on its way or after a match
    // whose reply was lost names an enemy no longer on offer and is refused: the match is read first then, and a
    // different enemy found is shown rather than attacked.
    const bool offerRuns = matchData->MathchIsNeedConsume();
    if (!offerRuns || !PlunderManager::Instance().MatchSettled()) {
        if (!co_await PlunderManager::Instance().ReqMatchEnemy(false) || IsDestroy()) co_return;
        enemy = matchData->MatchEnemyInfo();
        if (!enemy || enemy->UID() != target) co_return;
    }
    LobbyBattleLevelManager::StartSLGPVPBattle(
        target, {this, [this](bool ok, int status) { OnAttackStarted(ok, status, false); }});
}

void PlunderEnemyDetailView::RevengeAttackHandle() {
    LobbyBattleLevelManager::StartSLGPVPBattle(
        RevengeEnemyUID, {this, [this](bool ok, int status) { OnAttackStarted(ok, status, true); }}, true, RoundID);
}

void PlunderEnemyDetailView::OnAttackStarted(bool ok, int status, bool revenge) {
    if (ok) {
        // Any success ends the own shield and closes, a shielded target's too: its reply succeeds, and the launcher
        // only shows the target's protection time and starts no battle.
        Base().rejectBattleData.UpdateEndTime(0);
        SeasonManager::Instance().MarkMineSeasonDataStale();
        return CloseSelf();
    }
    if (revenge || status == 0 || status == Configs::ERROR_CODE_SLG_ATTACK_NO_ENERGY) return;
    triggerRejectBattleEnemy = true;
    RefreshEnemyRefreshTime(0);
}

}  // namespace wk
