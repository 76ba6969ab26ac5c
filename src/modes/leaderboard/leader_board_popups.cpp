#include "modes/leaderboard/leader_board_popups.h"

#include <algorithm>

#include "core/format.h"
#include "core/item/prop_helper.h"
#include "core/log/log.h"
#include "engine/ui/rect_transform.h"
#include "modes/leaderboard/leader_board_manager.h"
#include "ui/widgets/prop_strip.h"

namespace wk {
namespace {

/// A stage's rewards: 140 units each, at most 300 wide, so that one or two fit and more scroll.
constexpr float kRewardPitch = 140;
constexpr float kMaxRewardsWidth = 300;

}  // namespace

void RankRewardIconItem::OnInit() {
    BindClick("", [this] {
        if (mClickHandler) mClickHandler(tierId_);
    });
}

void RankRewardIconItem::SetItemData(const RankRewardItemData& tier, int) {
    tierId_ = tier.getID();
    SetText("normalContent/iconName", tier.getName());
    SetText("selectContent/iconName2", tier.getName());
    SetActive("normalContent", !tier.isRankRewardSelected);
    SetActive("selectContent", tier.isRankRewardSelected);
    SetActive("curIcon", tier.playerIsLocal());
    // At the strip's own badge size rather than the picture's, which is taller than the cell leaves room for.
    SetSprite("icon", tier.getIconPath());
    SetText("tip", tier.getCombatIntervalStr());
}

void RankRewardShowItem::SetItemData(const RankRewardShowStageData& stage, int) {
    SetText("tipText", stage.getTipStr());
    // An item that the item tables do not know gets no cell, rather than one with no picture or name.
    std::vector<PropData> rewards;
    for (const auto& [itemId, count] : stage.getRewardInfo()) {
        if (const auto prop = PropHelper::getPropDataByID(itemId, count)) rewards.push_back(*prop);
    }
    if (!rewards.empty()) {
        Get<RectTransform>("ScrollContent/propScroll")
            ->SetWidth(std::min(kRewardPitch * static_cast<float>(rewards.size()), kMaxRewardsWidth));
    }
    // The strip clones its PropItem template (propItem under propContent) per reward and keeps them (itemViewList).
    GetWidget<PropStrip>("ScrollContent/propScroll")->Show(rewards);
}

void RankRewardInfoView::OnInit(const Args& args) {
    if (const int first = args.GetInt(0); first > 0) initRankID = first;
}

// Both lists are filled when a band is chosen, which the show does at once: a first count set here would be
// replaced before it is ever seen.
void RankRewardInfoView::OnLoadComplete() {
    BindClick("content/btnClose", &RankRewardInfoView::CloseSelf);
    BindClick("btnMask", &RankRewardInfoView::CloseSelf);
}

void RankRewardInfoView::OnShow() {
    onSelectIconItem(initRankID);
    const int index = RankRewardManager::Instance().getIndexByRankID(initRankID);
    if (index >= 0) iconScroll.ScrollTo(index);
}

void RankRewardInfoView::onSelectIconItem(int tierId) {
    RankRewardManager& tiers = RankRewardManager::Instance();
    tiers.setItemDataRankRewardSelected(tierId);
    std::vector<const RankRewardItemData*> strip;
    for (const auto& tier : tiers.getRankRewardsList()) strip.push_back(tier.get());
    iconScroll.Show(strip, [this](RankRewardIconItem& cell, const RankRewardItemData* tier) {
        // Set on a cell's first use; a reused cell keeps it.
        if (!cell.HasClickCallBack()) cell.SetClickCallBack([this](int id) { onSelectIconItem(id); });
        cell.SetItemData(*tier, cell.Index());
    });
    // A tier that the table lacks lists nothing and names no range.
    curIconItemData = tiers.getRankRewardItemData(tierId);
    rewardScrollView.Show(curIconItemData ? curIconItemData->getStageReward() : std::vector<RankRewardShowStageData>());
    SetText("content/rewardDetailContent/valTip",
            curIconItemData ? "战力区间：" + curIconItemData->getCombatIntervalStr() : "");
}

// An opener may pass a cancel callback (`onCancel`) second; the window never calls it, so it is not kept.
void SelectRegionView::OnInit(const Args& args) { onSure = args.GetOr<Delegate<int>>(0); }

void SelectRegionView::OnLoadComplete() {
    selectRankLevelScroll.Show(
        LeaderBoardManager::GetProvinceList(), [this](SelectRegionItem& cell, const SelectRegionItemData& row) {
            // Set on a cell's first use; a reused cell keeps it.
            if (!cell.HasClickAction())
                cell.ClickAction([this](const std::string& name, int id) { OnProvinceChosen(name, id); });
            cell.SetItemData(row, cell.Index());
        });
    ShowCities();
    BindClick("btnMask", &SelectRegionView::CloseSelf);
    BindClick("Win/btnCancle", &SelectRegionView::CloseSelf);
    BindClick("Win/btnSure", &SelectRegionView::OnSure);
    // `provinceBtn` and `cityBtn` each open and close their drop-down, `provinceListBox` and `cityListBox`.
    for (const char* list : {"province", "city"}) {
        const std::string box = Format("Win/center/{0}/{0}ListBox", list);
        BindClick(Format("Win/center/{0}/{0}Btn", list), [this, box] { SetActive(box, !Get(box)->ActiveSelf()); });
    }
}

void SelectRegionView::ShowCities() {
    cityLevelScroll.Show(LeaderBoardManager::GetCityList(nowProvinceID),
                         [this](SelectRegionItem& cell, const SelectRegionItemData& row) {
                             if (!cell.HasClickAction())
                                 cell.ClickAction([this](const std::string& name, int id) { OnCityChosen(name, id); });
                             cell.SetItemData(row, cell.Index());
                         });
}

void SelectRegionView::OnProvinceChosen(const std::string& name, int id) {
    SetText("Win/center/province/provinceBtn/provinceText", name);
    SetActive("Win/center/province/provinceListBox", false);
    nowProvinceID = id;
    ShowCities();
    const std::vector<SelectRegionItemData> cities = LeaderBoardManager::GetCityList(id);
    // A province the table gives no city has none to choose: the city chosen before stays.
    if (cities.empty()) return;
    nowRegionID = cities.front().GetID();
    SetText("Win/center/city/cityBtn/cityText", cities.front().GetName());
    Log::LogInfo("nowRegionID " + std::to_string(nowRegionID));
}

void SelectRegionView::OnCityChosen(const std::string& name, int id) {
    SetText("Win/center/city/cityBtn/cityText", name);
    SetActive("Win/center/city/cityListBox", false);
    nowRegionID = id;
    Log::LogInfo("nowRegionID " + std::to_string(nowRegionID));
}

void SelectRegionView::OnSure() {
    LeaderBoardManager::Instance().SendToSelectRoleRegion(nowRegionID);
    if (onSure) onSure(nowRegionID);
    CloseSelf();
}

}  // namespace wk
