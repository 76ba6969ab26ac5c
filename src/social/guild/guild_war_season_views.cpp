#include "social/guild/guild_war_season_views.h"

#include "config/enums/item_type.h"
#include "config/enums/shop_type.h"
#include "core/text/language_manager.h"
#include "core/util/time_utils.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "net/login/server_manager.h"
#include "social/guild/guild_war_manager.h"
#include "ui/framework/countdown.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kTipsTitle = 70008;
constexpr int kTipsText = 70009;
constexpr float kStarUnit = 60;
constexpr float kRewardListWidth = 900;

/// Pads a sideways reward list at both ends so that a single item stands in its middle.
void CentreFirstReward(const Ref<Node>& list) {
    RectTransform& content = *list->GetComponent<ScrollRect>()->content;
    const float margin = (kRewardListWidth - RectTransform::Of(*content.GetNode()->GetChild(0)).Width()) / 2;
    LayoutRules rules = content.Rules();
    rules.padding.left = rules.padding.right = margin;
    content.SetRules(rules);
}

void ShowRewards(CellList<PropItem>& list, const std::vector<PropData>& rewards) {
    list.Show(rewards, [](PropItem& cell, const PropData& item) { cell.SetData(item.propID, item.count); });
}

}  // namespace

void GuildWarLevelInfoView::OnInit(const Args& args) { guildWarData = args.GetOr<GuildWarData*>(0, nullptr); }

void GuildWarLevelInfoView::OnLoadComplete() {
    BindClick("mask", &GuildWarLevelInfoView::CloseSelf);
    BindClick("Win/btnClose", &GuildWarLevelInfoView::CloseSelf);
    BindClick("Win/btnReturn", &GuildWarLevelInfoView::CloseSelf);
    BindClick("Win/btnTips", &GuildWarLevelInfoView::OnBtnTips);
    levelItem->SetStarUnit(kStarUnit);
    for (const char* list : {"Win/winRewards", "Win/loseRewards", "Win/seasonRewards"}) CentreFirstReward(Get(list));
}

void GuildWarLevelInfoView::OnShow() {
    if (!guildWarData) return;
    level = guildWarData->m_GuildWarSeasonData.m_lvRankId;
    winRewardList = GuildWarData::GetWinRewardList(level);
    loseRewardList = GuildWarData::GetLoseRewardList(level);
    seasonRewardList = GuildWarData::GetSeasonRewardList(level);
    UpdateAll();
}

void GuildWarLevelInfoView::UpdateAll() {
    const int score = guildWarData->m_GuildWarSeasonData.m_LvRankScore;
    // Unlike the war's main window, this one still draws the stars of a level that has no row: the star rows, or the
    // count beyond the top at "x0". The name and badge stay as they were.
    if (GuildWarData::GetLevelCfg(level)) {
        levelItem->UpdateLevelInfo(level, score);
    } else {
        levelItem->UpdateStar(level, nullptr, score);
    }
    UpdateRateInfo();
    UpdateRewards();
}

void GuildWarLevelInfoView::UpdateRateInfo() {
    // The season record is a member of the war data, so it is always there: before its first reply it reads 0/0.
    const GuildWarSeasonData& season = guildWarData->m_GuildWarSeasonData;
    SetText("Win/victoryText", Format("{0}/{1}", season.GetTotalWinRound(), season.GetTotalRound()));
    SetText("Win/rateText", season.GetWinRateStr());
}

void GuildWarLevelInfoView::UpdateRewards() {
    ShowRewards(propItemsDic, winRewardList);
    ShowRewards(propItemsDic2, loseRewardList);
    ShowRewards(propItemsDic3, seasonRewardList);
}

void GuildWarLevelInfoView::OnBtnTips() {
    const auto& texts = LanguageManager::Instance();
    UIManager::OpenWindow(WindowModel::CommonDescPopView, {texts.GetText(kTipsTitle), texts.GetText(kTipsText)});
}

void GuildPVPCardBuyView::OnInit(const Args&) {
    propNum = GuildWarData::GetSeasonCardPrice();
    seasonInfo = &GuildWarManager::Instance().GetGuildWarData().m_GuildWarSeasonData;
}

void GuildPVPCardBuyView::OnLoadComplete() {
    BindClick("Win/btnClose", &GuildPVPCardBuyView::CloseSelf);
    BindClick("mask", &GuildPVPCardBuyView::CloseSelf);
    BindClick("Win/buyBtn", &GuildPVPCardBuyView::OnClickBuyBtn);
}

void GuildPVPCardBuyView::OnShow() { RefreshPanel(); }

void GuildPVPCardBuyView::RefreshPanel() {
    if (IsDestroy()) return;
    RefreshBtn();
    RefreshResetTime();
}

void GuildPVPCardBuyView::RefreshBtn() {
    if (!seasonInfo) return;
    const bool bought = seasonInfo->m_isBoughtCard;
    SetActive("Win/buyBtn/costContent", !bought);
    SetActive("Win/buyBtn/hadBuyContgent", bought);
    SetInteractable("Win/buyBtn", !bought);
    if (!bought) {
        SetText("Win/buyBtn/costContent/costNum", propNum);
        Get<RectTransform>("Win/buyBtn/costContent")->RebuildLayout();
    }
}

void GuildPVPCardBuyView::RefreshResetTime() {
    const bool bought = seasonInfo && seasonInfo->m_isBoughtCard;
    SetActive("Win/textRestTime", bought);
    SetActive("Win/got", bought);
    if (!bought) return;
    if (timerID > 0) StopTimer(std::exchange(timerID, 0));
    // In full 64 bits: cut to 32, a season end far ahead would wrap to a past one and hide the countdown.
    const auto remaining = ServerManager::TimeLeft(seasonInfo->m_endTime);
    SetActive("Win/textRestTime", remaining >= 1);
    if (remaining >= 1) SetTimeText();
}

void GuildPVPCardBuyView::SetTimeText() {
    // The lobby is set back to normal speed on entry, so the countdown's game seconds are real ones.
    timerID = ShowCountdown(*this, "Win/textRestTime", [this] { return seasonInfo->m_endTime; }, "剩余{0}",
                            TimeUtils::GetRemainTimeStr, {.run = [this] {
                                timerID = 0;
                                SetActive("Win/textRestTime", false);
                                SetActive("Win/got", false);
                            }});
}

Task<> GuildPVPCardBuyView::OnClickBuyBtn() {
    if (!seasonInfo || seasonInfo->m_isBoughtCard) co_return;
    if (!LobbyPlayerDataManager::Instance().CheckIsEnough(ToInt(EItemType::FireCoin), propNum)) {
        // The quick-buy window is the shop's; without it the price alone tells what is missing.
        if (UIManager::IsRegistered(WindowModel::ShopQuickBuyPopView)) {
            UIManager::OpenWindow(WindowModel::ShopQuickBuyPopView,
                                  {ToInt(ShopEnum::CoinRechargeShopId::FireCoin), nullptr, true});
        }
        co_return;
    }
    co_await GuildWarManager::Instance().ReqClanBattleBuyCard(seasonInfo->m_seasonId);
    RefreshPanel();
}

}  // namespace wk
