#include "modes/world_boss/world_boss_reward_view.h"

#include "config/tables/world_boss_reward_config.h"
#include "core/format.h"
#include "core/ports.h"
#include "core/util/time_utils.h"
#include "engine/ui/rect_transform.h"
#include "ui/framework/countdown.h"
#include "ui/widgets/prop_strip.h"

namespace wk {
namespace {

constexpr float kRowsWithOwnBand = 638;
constexpr float kRowsWithoutOwnBand = 922;
constexpr Color kTierChosen{1, 1, 1, 1};
constexpr Color kTierOther{0.4f, 0.4f, 0.4f, 1};
constexpr char kMyBand[] = "content/myRewardContent";
constexpr char kMyProps[] = "content/myRewardContent/myPropScroll";
constexpr const char* kTypeButtons[] = {"content/bottom/grid/dailyBtn", "content/bottom/grid/seasonBtn"};

WorldBossManager& Manager() { return WorldBossManager::Instance(); }

}  // namespace

WorldBossRewardData::Bands WorldBossRewardView::WorldBossBands() {
    return WorldBossRewardData::BandsOf(Configs::WorldBossRewardConfig());
}

// Given whether its tier is the chosen one in place of its index: the window knows the choice, the cell keeps nothing.
void WorldBossRankTabItem::SetItemData(const WorldBossRankTabData& tier, bool selected) {
    SetColor("rankIcon", selected ? kTierChosen : kTierOther);
    SetText("rankName", tier.GetRankName());
    SetSprite("rankIcon", tier.GetRankIconUrl());
    SetActive("myRankNoteIcon", tier.IsMyRank());
}

// No destroy step of its own: the countdown and the cells end with the window, and the bands are its own member.
void WorldBossRewardView::OnInit(const Args&) {
    // Before a tier of its own the player sees the lowest: the arena's first tier id (1001) names no tier of this
    // board, and no tab would be chosen.
    const auto& tiers = Manager().GetWorldBossRankTabData();
    curSelectRankId = Manager().RankId >= 1 ? Manager().RankId : tiers.empty() ? 0 : tiers.front().RankId();
    myRankId = Manager().RankId;
    myRankIndex = Manager().RankIndex;
}

void WorldBossRewardView::OnLoadComplete() {
    BindClick("content/btnClose", &WorldBossRewardView::CloseSelf);
    BindClick("btnMask", &WorldBossRewardView::CloseSelf);
    BindClick(kTypeButtons[0], [this] { SelectType(WorldBossRewardType::Daily); });
    BindClick(kTypeButtons[1], [this] { SelectType(WorldBossRewardType::Season); });
}

Task<> WorldBossRewardView::ShowAsync() {
    co_await Manager().ReqGetWorldBossDataAsync();
    // A window closed while the record was asked for has nothing left to draw.
    if (IsDestroy()) co_return;
    myRankId = Manager().RankId;
    myRankIndex = Manager().RankIndex;
    worldBossRewardData = WorldBossRewardData(WorldBossBands);
    RefreshPanel();
}

void WorldBossRewardView::SelectType(WorldBossRewardType type) {
    curSelectedType = type;
    SetActive(std::string(kTypeButtons[0]) + "/selectBg", type == WorldBossRewardType::Daily);
    SetActive(std::string(kTypeButtons[1]) + "/selectBg", type == WorldBossRewardType::Season);
    RefreshPanel();
}

void WorldBossRewardView::RefreshPanel() {
    if (IsDestroy()) return;
    tabs_.Show(Manager().GetWorldBossRankTabData(),
               [this](WorldBossRankTabItem& cell, const WorldBossRankTabData& tier) {
                   cell.SetItemData(tier, tier.RankId() == curSelectRankId);
                   BindClick(cell.GetNode(), [this, id = tier.RankId()] {
                       curSelectRankId = id;
                       RefreshPanel();
                   });
               });
    if (!Manager().GetWorldBossRankTabData().empty()) tabs_.ScrollTo(0);
    const WorldBossRewardType type = curSelectedType;
    const auto& bands = worldBossRewardData.GetRewardListByRankID(curSelectRankId);
    rows_.Show(bands, [type](WorldBossRankRewardItem& row, const WorldBossRewardItemData& band) {
        row.SetRewardType(type);
        row.SetItemData(band);
    });
    if (!bands.empty()) rows_.ScrollTo(0);
    SetText("content/tabContent/Image/rankText", Format("第{0}名", Manager().RankIndex));
    RefreshMyReward();
    SetText(std::string(kMyBand) + "/timeTips", type == WorldBossRewardType::Daily
                                                    ? "保持排名至<color=red>今日24点</color>可获得以下奖励"
                                                    : "保持排名至<color=red>赛季截止</color>可获得以下奖励");
    RefreshCountDown();
    const bool own = curSelectRankId == myRankId;
    SetActive(kMyBand, own);
    const auto rows = Get<RectTransform>("content/rewardDetailContent");
    rows->SetHeight(own ? kRowsWithOwnBand : kRowsWithoutOwnBand);
    Get<RectTransform>(kMyBand)->RebuildLayout();
    rows->RebuildLayout();
    SetText("content/tipContent/tipText", type == WorldBossRewardType::Season ? "赛季奖励：根据赛季排名获得对应奖励"
                                                                              : "每日奖励：根据每日排名获得对应奖励");
}

/// The strip under the own band makes, hides and reuses one item cell an entry (its itemViewList).
void WorldBossRewardView::RefreshMyReward() {
    const WorldBossRewardItemData* band = worldBossRewardData.GetRewardDataByRankIndex(myRankId, myRankIndex);
    if (!band || band->GetRewardListByRewardType(curSelectedType).empty()) return;
    GetWidget<PropStrip>(kMyProps)->Show(band->GetRewardListByRewardType(curSelectedType));
}

void WorldBossRewardView::RefreshCountDown() {
    StopTimer(std::exchange(m_timerId, 0));
    const int64_t end = curSelectedType == WorldBossRewardType::Daily ? TimeUtils::GetEndOfDay() : Manager().EndTime;
    if (end - ports::ServerTime() < 1) return;
    m_timerId = ShowCountdown(*this, std::string(kMyBand) + "/timeLeftText", end, "结算倒计时:{0}",
                              TimeUtils::FormatSecondToDDHHMM);
}

}  // namespace wk
