#include "modes/leaderboard/leader_board_cells.h"

#include <algorithm>
#include <array>

#include "activities/framework/activity_manager.h"
#include "base/plunder/rank_icon.h"
#include "config/tables/activity.h"
#include "config/tables/title.h"
#include "core/format.h"
#include "core/text/number_text.h"
#include "core/text/text_utils.h"
#include "lobby/player/func_type.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "modes/leaderboard/rank_reward_manager.h"
#include "ui/widgets/head_item.h"

namespace wk {
namespace {

constexpr int kListPlaceCap = 100;
/// The fishing activity's board, whose own row shows the catch's total while the server's score is 0.
constexpr int kFishingRankId = 10;
constexpr const char* kFloorText = "第<color=#F1B516>{0}</color>{1}";

const RankedRowPaths kListPaths{"HeadItem",       "topInfo/nameText",    "combatVal",
                                "levelInfo",      "levelInfo/levelText", "levelInfo/timeText",
                                "designationImg", "topInfo/serverImg",   "topInfo/serverImg/serverText"};
const RankedRowPaths kPodiumPaths{"hasItemInfoContent/HeadItem",
                                  "hasItemInfoContent/nameText",
                                  "hasItemInfoContent/combatVal",
                                  "hasItemInfoContent/levelInfo",
                                  "hasItemInfoContent/levelInfo/levelText",
                                  "hasItemInfoContent/levelInfo/timeText",
                                  "hasItemInfoContent/designationImg",
                                  "serverImg",
                                  "serverImg/serverText"};

bool IsValueBoard(md::LB_TYPE type) { return type == md::LB_TYPE_RANK_FIGHT_VALUE || type == md::LB_TYPE_RANK_LVRANK; }

}  // namespace

void RankedRow::FillRow(UIElement& cell, const LeaderBoardItemData& row, int rankId, const char* floorUnit) {
    FillIdentity(cell, row);
    FillValue(cell, row, rankId, floorUnit);
}

void RankedRow::FillIdentity(UIElement& cell, const LeaderBoardItemData& row) const {
    cell.SetColor(paths_.nameText, LobbyPlayerDataManager::getUserNameColor(row.getRoleBaseInfo()));
    cell.SetText(paths_.nameText, PlainText(row.getName()));
    const auto headItemView = cell.GetWidget<HeadItem>(paths_.headItem);
    headItemView->SetDataByRoleInfo(row.getRoleInfo());
    // A title that the table does not know has no picture to show, so its place stays empty.
    const auto* title = row.getDesignation() != 0 ? Configs::Title().Find(row.getDesignation()) : nullptr;
    cell.SetActive(paths_.designationImg, title != nullptr);
    if (title) cell.SetSprite(paths_.designationImg, title->Icon);
}

void RankedRow::FillValue(UIElement& cell, const LeaderBoardItemData& row, int rankId, const char* floorUnit) const {
    const md::LB_TYPE type = row.getType();
    const bool combat = IsValueBoard(type) || type == md::LB_TYPE_RANK_WORLD_BOSS;
    cell.SetActive(paths_.combatVal, combat);
    cell.SetActive(paths_.levelInfo, !combat);
    cell.SetActive(paths_.timeText, false);
    if (IsValueBoard(type)) return cell.SetText(paths_.combatVal, row.getBattleVal());
    if (type == md::LB_TYPE_RANK_WORLD_BOSS) {
        cell.SetText(paths_.combatVal, MathUtil::NumberFormatter(static_cast<float>(row.getBattleVal())));
        return FillTimeLine(cell, row);
    }
    if (type == md::LB_TYPE_RANK_ACTIVITY) {
        const int score = row.getBattleLevel();
        const bool need = rankId == kFishingRankId || CheckNeedDifferent(rankId);
        // Each activity answers for its own board by its row's SpecificType, EntranceType and FunctionId: the catch's
        // GetNowAllScore, the turtle match's m_MaxScore or m_TotalScore, the lucky draw's todayScore or totalScore.
        // An activity with no score of its own shows the server's 0, so that a reused row keeps no other row's value.
        const std::optional<int64_t> own = score > 0 || !need ? std::nullopt : ports::ActivityOwnScore(rankId);
        return cell.SetText(paths_.levelText, own.value_or(score));
    }
    const bool tower = type == md::LB_TYPE_RANK_CHALLENGE_LEVEL || type == md::LB_TYPE_RANK_RUIN_INSTANCE;
    cell.SetText(paths_.levelText, Format(kFloorText, row.getBattleLevel(), tower ? floorUnit : "关"));
    FillTimeLine(cell, row);
}

bool RankedRow::CheckNeedDifferent(int rankId) {
    if (!Configs::Activity().Contains(rankId)) return false;
    return std::ranges::any_of(std::array{EFuncType::TurtleTouch, EFuncType::Fireworks}, [rankId](EFuncType function) {
        return std::ranges::count(ActivityManager::Instance().GetRankIdList(ToInt(function)), rankId) > 0;
    });
}

void RankedRow::FillTimeLine(UIElement& cell, const LeaderBoardItemData& row) const {
    cell.SetActive(paths_.timeText, row.getPassTime() >= 1);
    if (row.getPassTime() >= 1) cell.SetText(paths_.timeText, row.getPassTimeStr());
}

void RankedRow::FillServerLabel(UIElement& cell, const LeaderBoardItemData* row, int show) const {
    const int group = row && show > 0 ? row->getCurServerGroupId() : 0;
    cell.SetActive(paths_.serverImg, group >= 1);
    if (group >= 1) cell.SetText(paths_.serverText, Format("{0}服", group));
}

// The row, the podium place and the tier entry have no destroy step of their own: the avatar, the badge and the cell's
// listeners are nodes and handlers of the cell and end with it, and the data they show is their own copy or the
// tier list's.
LeaderBoardItem::LeaderBoardItem() : RankedRow(kListPaths) {}

void LeaderBoardItem::SetItemData(const LeaderBoardItemData& row, int index) {
    itemData = row;
    SetText("rankText", PlaceText(row.getIndex()));
    FillRow(*this, row, 0, row.getType() == md::LB_TYPE_RANK_RUIN_INSTANCE ? "关" : "层");
}

void LeaderBoardItem::SetItemData(const LeaderBoardItemData* row, int index, int rankId) {
    if (!row) {
        itemData.reset();
        return SetServerGroupId(0);
    }
    itemData = *row;
    SetText("rankText", PlaceText(row->getIndex()));
    FillRow(*this, *row, rankId);
}

std::string LeaderBoardItem::PlaceText(int place) const {
    return place >= 1 && place <= kListPlaceCap ? std::to_string(place) : "100+";
}

TopRankItem::TopRankItem() : RankedRow(kPodiumPaths) {}

void TopRankItem::updateData(const LeaderBoardItemData& row) {
    itemData = row;
    updateView();
}

// A placeholder place shows its template's noInfoText.
void TopRankItem::updateView() {
    if (!itemData) return SetActive("serverImg", false);
    const bool real = !itemData->isNoInfo();
    SetActive("hasItemInfoContent", real);
    SetActive("noItemInfoContent", !real);
    if (!real) return SetActive("serverImg", false);
    SetText("bg/rankContent/rankText", itemData->getIndex());
    // The podium shows the board's own value on activity boards too.
    FillRow(*this, *itemData, 0);
}

void LeaderBoardSelectRankLevelItem::OnInit() { BindClick("", &LeaderBoardSelectRankLevelItem::OnButtonClicked); }

void LeaderBoardSelectRankLevelItem::Fill(const std::string& name, bool selected, bool own) {
    SetText("rankLevel", name);
    SetText("selectedImg/selectLevel", name);
    SetActive("selectedImg", selected);
    SetActive("curIcon", own);
}

void LeaderBoardSelectRankLevelItem::SetItemData(const RankRewardItemData& tier, int) {
    itemData = &tier;
    itemData2.reset();
    Fill(tier.getName(), tier.isRankPanelSelected, tier.playerIsLocal());
    SetActive("icon", true);
    SetActive("icon2", false);
    SetSprite("icon", tier.getIconPath(), {.nativeSize = true});
}

void LeaderBoardSelectRankLevelItem::SetItemDataForSeasonRank(const SeasonRankInfoItemData& tier, int) {
    itemData = nullptr;
    itemData2 = tier;
    Fill(tier.GetName(), tier.getIsRankPanelSelected(), tier.playerIsLocal());
    SetActive("icon", false);
    // The badge shows "icon2" itself as it takes the tier.
    const auto rankIconView = GetWidget<RankIcon>("icon2");
    rankIconView->UpdateView(&tier);
}

void LeaderBoardSelectRankLevelItem::OnButtonClicked() {
    if (!mClickHandler) return;
    mClickHandler(itemData2 ? itemData2->GetRankID() : itemData ? itemData->getID() : 1);
}

void SelectRegionItem::OnInit() {
    constexpr char clickBtn[] = "ClickBtn";
    BindClick(clickBtn, &SelectRegionItem::OnClick);
}

void SelectRegionItem::SetItemData(const SelectRegionItemData& region, int) {
    itemData = region;
    // The name is the button's label, so that a tap on it reaches the button.
    SetText("ClickBtn/provinceText", region.GetName());
    SetText("selectedImg/selectLevel", region.GetName());
}

// A cell not yet given its region has nothing to choose.
void SelectRegionItem::OnClick() {
    if (clickAction && itemData) clickAction(itemData->GetName(), itemData->GetID());
}

}  // namespace wk
