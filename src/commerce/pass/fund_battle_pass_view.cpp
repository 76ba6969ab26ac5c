#include "commerce/pass/fund_battle_pass_view.h"

#include <algorithm>
#include <map>

#include "commerce/pass/battle_pass_data.h"
#include "commerce/pass/battle_pass_manager.h"
#include "commerce/pass/pass_events.h"
#include "commerce/pass/passcheck/lobby_pass_check_manager.h"
#include "commerce/shop/lobby_shop_manager.h"
#include "config/tables/activity_battle_pass.h"
#include "core/log/log.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "lobby/player/func_type.h"
#include "lobby/player/func_unlock_manager.h"
#include "lobby/shell/lobby_events.h"
#include "lobby/shell/lobby_ports.h"
#include "modes/leaderboard/leader_board_base_panel.h"
#include "ui/framework/ui_manager.h"
#include "ui/widgets/cost_item.h"
#include "ui/widgets/prop_item.h"

namespace wk {
namespace {

// The page kit holds the whole window in its frame "Win", the bottom bar and the footer buttons too, so every path
// starts there.
constexpr int kBuyTypeRecharge = 3;
constexpr Color kClaimAllIdle{0.5f, 0.5f, 0.5f, 1};
// advRedDotItem and challengeRedDotItem.
constexpr const char* kAdvRedDot = "Win/Bot/rectPassMenues/toggleAdventure/RedDotItem";
constexpr const char* kChallengeRedDot = "Win/Bot/rectPassMenues/toggleChallenge/RedDotItem";
constexpr const char* kAdventureToggle = "Win/Bot/rectPassMenues/toggleAdventure";
constexpr const char* kChallengeToggle = "Win/Bot/rectPassMenues/toggleChallenge";
constexpr const char* kRewardProp = "rectPropRoot/PropItem";
constexpr const char* kGroupScroll = "Win/rectTop/rectGroups/groupScrollView";
constexpr const char* kWaiting = "Win/textWaiting";
constexpr const char* kTracks = "Win/rectLvBtns";
constexpr const char* kGroupTabs = "Win/rectTop/rectGroups";
// The type titles' text (textTitle), the buy button's badge art (imageTTBg) and the toggles' bar (rectPassMenues) are
// the template's own and never driven, so the view keeps no hold on them.
/// Each fund type has its own level row.
constexpr const char* kAdventureRow = "FundBattlePassItem";
constexpr const char* kChallengeRow = "FundBattlePassItem_Challenge";
constexpr size_t kAdventureRowKind = 0;
constexpr size_t kChallengeRowKind = 1;

/// The buy button's face of each fund type.
const std::map<LobbyFundManager::FundPassType, const char*> buyBtnPicPathDic{
    {LobbyFundManager::FundPassType::Adventure, "Assets/GameAssets/UI/Texture/Fund/zhanling_goumai_maoxian.png"},
    {LobbyFundManager::FundPassType::Challenge, "Assets/GameAssets/UI/Texture/Fund/zhanling_goumai_kuangchao.png"},
};

BattlePassData& Store() { return BattlePassManager::Instance().PassData(); }

Task<bool> Claim(bool all, int group, int gearId, int level) {
    return LobbyFundManager::Instance().ReqTakeActivityBattlePassReward(all, group, gearId, level);
}

/// The index of the level with the first claimable reward; -1 for none.
int FirstClaimableLevel(const SinglePassData& pass) {
    const auto& levels = pass.GetPassLevelDataList();
    const auto found = std::ranges::find_if(levels, &PassLevelData::HasCanReceive);
    return found == levels.end() ? -1 : static_cast<int>(found - levels.begin());
}

/// Where a fund with nothing to claim opens: at its current level.
int CurrentLevelIndex(const SinglePassData* pass) { return pass ? std::max(pass->GetCurLevel() - 1, 0) : 0; }

bool HasLockedTrack(const SinglePassData& pass) {
    return std::ranges::any_of(pass.GetPassGearDataList(), [](const auto& gear) { return !gear.IsUnlocked; });
}

}  // namespace

void FundBattlePassGroupItem::SetClickAction(std::function<void(int group)> action) {
    BindClick("btnClick", [this, action = std::move(action)] { action(groupId); });
}

void FundBattlePassGroupItem::SetData(int group) {
    groupId = group;
    if (const auto* row = Configs::ActivityBattlePass().Find(group)) {
        SetText("btnClick/rectUnSelect/textUnSelect", row->BPName);
        SetText("btnClick/rectSelect/textSelect", row->BPName);
    }
    BindRedDot("RedDotItem", LobbyFundManager::GetRedDotIdByPassGroup(group));
}

bool FundBattlePassGroupItem::RefreshSelectState(int selectedGroup) {
    const bool selected = groupId == selectedGroup;
    SetActive("btnClick/rectUnSelect", !selected);
    SetActive("btnClick/rectSelect", selected);
    return selected;
}

void FundBattlePassRewardItem::SetItemData(const SinglePassRewardData& reward, int group) {
    groupId = group;
    gearId_ = reward.PassType();
    level_ = reward.Level();
    claimable_ = reward.IsCanRecieve();
    const PropData* prop = reward.GetFirstProp();
    // A recycled cell must not keep the item of the level it showed before: a level without a reward shows none.
    SetActive(kRewardProp, prop != nullptr);
    if (prop) RefreshPropItem(*prop);
    RefreshUnlockState(reward.IsUnlocked(), reward.IsBuy());
    RefreshRedDot(claimable_);
    SetPropCanClick(claimable_);
    RefreshHadReceiveState(reward.IsHadReceived());
    BindClick("", &FundBattlePassRewardItem::OnItemBtnClick);  // its itemBtn, on the cell's root
}

void FundBattlePassRewardItem::RefreshPropItem(const PropData& prop) {
    GetWidget<PropItem>(kRewardProp)->SetData(prop.propID, prop.count);  // its propItemView
}

void FundBattlePassRewardItem::RefreshUnlockState(bool unlocked, bool bought) {
    SetActive("rectLocked", !unlocked);
    SetActive("rectUnLocked", unlocked && bought);
    SetActive("rectUnLockedButNoBuy", !(unlocked && bought));
}

void FundBattlePassRewardItem::RefreshRedDot(bool show) { SetActive("redDot", show); }

void FundBattlePassRewardItem::SetPropCanClick(bool canClaim) {
    GetWidget<PropItem>(kRewardProp)->SetClickData(!canClaim);
    // A claimable reward's own button is off so that the tap reaches the cell; it must not look switched off.
    const auto button = Get<Selectable>(kRewardProp);
    button->transition = canClaim ? Transition::None : Transition::Tint;
    button->SetInteractable(!canClaim);
}

void FundBattlePassRewardItem::RefreshHadReceiveState(bool received) { SetActive("rectGet", received); }

Task<> FundBattlePassRewardItem::OnItemBtnClick() {
    if (claimable_) co_await Claim(false, groupId, gearId_, level_);
}

void FundBattlePassItem::SetItemData(const PassLevelData& level, int group) {
    data = level;
    groupId = group;
    RefreshRewardList(data->GetRewardList());
    RefreshLevel();
    RefreshProgressUILength();
}

void FundBattlePassItem::OnInit() {
    // Both fund row templates, this window's and the summer fund's, carry rectProgress, so it is measured unasked.
    const Vec2 size = Get<RectTransform>("Root/rectProgress")->SizeDelta();
    progressWidth = size.x;
    progressHeight = size.y;
}

void FundBattlePassItem::RefreshRewardList(const std::vector<SinglePassRewardData>& rewards) {
    const Ref<FundBattlePassRewardItem> cells[] = {ItemViewFree.Get(), ItemViewLv.Get()};
    for (size_t i = 0; i < std::size(cells); ++i) {
        cells[i]->SetActive(i < rewards.size());
        if (i < rewards.size()) cells[i]->SetItemData(rewards[i], groupId);
    }
}

void FundBattlePassItem::RefreshLevel() {
    const bool achieved = data->IsAchieve();
    SetText("Root/textLv", data->GetFreeLvShowString());
    SetColor("Root/textLv", achieved ? Color::kBlack : Color::kWhite);
    SetActive("Root/bg", !achieved);
    SetActive("Root/bg_finish", achieved);
}

void FundBattlePassItem::RefreshProgressUILength() {
    // The rows' segments make one line, from the middle of the first row to the middle of the last.
    const int levels = BattlePassManager::Instance().GetBattlePassItemCount_Act(groupId);
    const auto segment = Get<RectTransform>("Root/rectProgress");
    const LadderPiece piece = GetLadderPiece(data->Level(), levels, progressWidth);
    segment->SetSizeDelta({piece.length, progressHeight});
    segment->SetAnchoredPosition({0, piece.offset});
    SetActive("Root/rectProgress/imgExp", data->IsAchieve());
}

void FundPassWindowBase::PickTracks() {
    gearDataFree = nullptr;
    gearDataLv = nullptr;
    // A fund not yet come has no tracks to pick.
    if (!passData) return;
    for (const auto& gear : passData->GetPassGearDataList()) (gear.IsDefaultActive ? gearDataFree : gearDataLv) = &gear;
}

void FundPassWindowBase::ForgetPass() {
    passData = nullptr;
    gearDataFree = nullptr;
    gearDataLv = nullptr;
    lvCostItem = nullptr;
}

void FundPassWindowBase::ShowWaiting(bool waiting) {
    SetActive(kWaiting, waiting);
    SetActive(kTracks, !waiting);
    SetActive(kLevelList, !waiting);
    if (waiting) SetColor(kGetAll, kClaimAllIdle);
}

void FundPassWindowBase::RefreshLevelList(int group) {
    passItemScrollView.Show(
        passData->GetPassLevelDataList(),
        [group](FundBattlePassItem& row, const PassLevelData& level) { row.SetItemData(level, group); });
}

void FundPassWindowBase::RefreshGearBtn() {
    const auto& gears = passData->GetPassGearDataList();
    if (gears.size() > 1) RefreshGearLv(gears[1]);
}

void FundPassWindowBase::RefreshGearLv(const SinglePassGearData& gear) {
    SetActive("Win/rectLvBtns/rectLv/imgGotLv", gear.IsUnlocked);
    SetInteractable(kBuyButton, !gear.IsUnlocked);
    // On its costItemLvObj.
    if (!lvCostItem) lvCostItem = GetWidget<CostItem>(kBuyButton + std::string("/CostItemLv"));
    if (gear.GetBuyType() == kBuyTypeRecharge) {
        const float fontSize = lvCostItem->Get<Text>("textCost")->FontSize();
        lvCostItem->SetCostText(LobbyShopManager::Instance().GetRechargePriceStr(gear.RechargeId(), fontSize), true);
    } else if (const PropData* price = gear.GetActiveConsumProp()) {
        lvCostItem->SetItemAndText(price->propID, price->count, "", false);
    }
}

void FundPassWindowBase::RefreshGetAllBtn(int claimable) {
    SetActive(kGetAll + std::string("/RedDotItem"), claimable > 0);  // its getAllRedDotItem
    // An empty claim stays tappable, only greyed.
    SetColor(kGetAll, claimable < 1 ? kClaimAllIdle : Color::kWhite);
    SetActive(kBuyButton, passData->GetCanBuySubPassID() > 0);
}

void FundPassWindowBase::OnClickLvBtn() {
    if (gearDataLv)
        UIManager::OpenWindow(WindowModel::ActivityPassCheckBuyPreviewView, {gearDataLv->Id, ToInt(EFuncType::Fund)});
}

void FundBattlePassView::OnLoadComplete() {
    InitCompAndRegistEvent();
    HandleAdapterSafeAreaTop();
}

void FundBattlePassView::InitCompAndRegistEvent() {
    BindRedDot(kAdvRedDot, RedDotID::FundAdvPassRed);
    BindRedDot(kChallengeRedDot, RedDotID::FundChallengePassRed);
    BindClick(kGetAll, &FundBattlePassView::OnClickGetAllBtn);
    BindClick("btnMask", &FundBattlePassView::CloseSelf);
    BindClick("Win/Bot/btnReturn", &FundBattlePassView::CloseSelf);
    BindClick(kBuyButton, &FundBattlePassView::OnClickLvBtn);
    BindToggle(kAdventureToggle, &FundBattlePassView::OnClickAdventureBtn);
    BindToggle(kChallengeToggle, &FundBattlePassView::OnClickChallengeBtn);
    const auto fill = [this](FundBattlePassItem& row, int index) { OnGetItemByIndex(row, index); };
    passItemScrollView.AddKind<FundBattlePassItem>(kAdventureRow, fill);
    passItemScrollView.AddKind<FundBattlePassItem>(kChallengeRow, fill);
    Listen(kOnFundDataUpdate, &FundBattlePassView::OnFundDataUpdate);
    Listen(kOnShopPanelOpen, &FundBattlePassView::CloseSelf);
    Listen(kFundDataUpdateAfterPurchase, &FundBattlePassView::BattlePassInfoChangeCallback);
    Listen(kOnActivityBattlePassDataRefresh, &FundBattlePassView::OnActivityPassDataRefresh);
}

void FundBattlePassView::HandleAdapterSafeAreaTop() { FitBelowSafeArea(*this, "Win"); }

void FundBattlePassView::OnShow() {
    // The lobby's icon menu is a pop-up over the content layer: left open, it covers the fund's buttons.
    UIManager::CloseWindow(WindowModel::LobbyIconContainView);
    EventDispatcher::Fire(kNeedRefreshCoinBar, EFuncType::Fund);
    LobbyFundManager::Instance().GetAllFundDataReq();
    const auto& unlocks = FuncUnlockManager::Instance();
    SetActive(kAdventureToggle, unlocks.IsUnlock(EFuncType::AdvBattlePass).open);
    SetActive(kChallengeToggle, unlocks.IsUnlock(EFuncType::ChallengeBattlePass).open);
    curSelectPassType = FundPassType::Adventure;
    needJumpGroup = true;
}

void FundBattlePassView::OnDestroy() {
    ForgetPass();
    EventDispatcher::Fire(kNeedRefreshCoinBar, EFuncType::Battle);
}

void FundBattlePassView::OnFundDataUpdate() {
    if (IsDestroy()) return;
    if (RefreshData()) RefreshPanel();
}

void FundBattlePassView::BattlePassInfoChangeCallback() {
    if (!IsDestroy()) RefreshPanel();
}

void FundBattlePassView::OnActivityPassDataRefresh() {
    if (IsDestroy() || !gearDataLv || gearDataLv->IsUnlocked) return;
    // A track bought for items is unlocked in the pass-check store alone; the funds are asked for again only then,
    // not after every claim that store also hears.
    const auto* record = LobbyPassCheckManager::Instance().FindActivityRecord(gearDataLv->Id);
    if (record && record->isunlock()) LobbyFundManager::Instance().GetAllFundDataReq();
}

bool FundBattlePassView::RefreshData() {
    passGroupIds.clear();
    const auto* groups = ActBattlePassCfgHelper::GetBattlePassGroupIdsByPassType(ToInt(curSelectPassType));
    if (groups) {
        std::ranges::copy_if(*groups, std::back_inserter(passGroupIds),
                             [](int group) { return Store().IsGroupCanShow(group); });
    }
    if (passGroupIds.empty()) {
        // Funds that have not come (their fetch was refused, or lost with the connection) are no fault of the tables.
        const bool arrived =
            groups && std::ranges::any_of(*groups, [](int group) { return Store().IsGroupCanShowKnown(group); });
        if (groups && !groups->empty() && !arrived) {
            // Nothing of another type stays: neither its pass, nor its tabs, nor its title.
            ForgetPass();
            ShowWaiting(true);
            SetActive(kGroupTabs, false);
            RefreshPassTitle();
        } else {
            Log::LogError("战令配置错误!");
        }
        return false;
    }
    if (curSelectGroupId < 1) curSelectGroupId = passGroupIds.front();
    if (needJumpGroup) {
        JumpToFirstWaitingFund();
    } else if (needJumpLevel) {
        const SinglePassData* pass = Store().GetSinglePassData_Act(curSelectGroupId);
        const int claimable = pass ? FirstClaimableLevel(*pass) : -1;
        needJumpLevelIndex = claimable >= 0 ? claimable : CurrentLevelIndex(pass);
    }
    passData = Store().GetSinglePassData_Act(curSelectGroupId);
    PickTracks();
    if (!passData) Log::LogError("战令数据错误!");
    return passData != nullptr;
}

/// The jump's target group goes straight into the selection, which needJumpGroupId would hold.
void FundBattlePassView::JumpToFirstWaitingFund() {
    // A fund with something to claim first, then one with a track still to buy, else the last at its level.
    for (const int group : passGroupIds) {
        const SinglePassData* pass = Store().GetSinglePassData_Act(group);
        if (const int level = pass ? FirstClaimableLevel(*pass) : -1; level >= 0) {
            curSelectGroupId = group;
            needJumpLevelIndex = level;
            return;
        }
    }
    for (const int group : passGroupIds) {
        const SinglePassData* pass = Store().GetSinglePassData_Act(group);
        if (pass && HasLockedTrack(*pass)) {
            curSelectGroupId = group;
            needJumpLevelIndex = 0;
            return;
        }
    }
    curSelectGroupId = passGroupIds.back();
    needJumpLevelIndex = CurrentLevelIndex(Store().GetSinglePassData_Act(curSelectGroupId));
}

void FundBattlePassView::RefreshPanel() {
    if (IsDestroy() || !passData) return;
    // The fund has come: the waiting text and hidden tabs of an earlier redraw give way to it.
    ShowWaiting(false);
    SetActive(kGroupTabs, true);
    RefreshPassTitle();
    RefreshPassDesc();
    RefreshGroupMenuBtns();
    RefreshLevelList();
    RefreshGearBtn();
    RefreshGetAllBtn(RedDotManager::getRedDotCount(LobbyFundManager::GetRedDotIdByPassGroup(curSelectGroupId)));
    RefreshBuyBtnPic();
}

void FundBattlePassView::RefreshPassTitle() {
    SetActive("Win/rectTop/rectAdv", curSelectPassType == FundPassType::Adventure);
    SetActive("Win/rectTop/rectChallenge", curSelectPassType == FundPassType::Challenge);
}

void FundBattlePassView::RefreshPassDesc() { SetText("Win/rectTitle/textTip", passData->GetActBattlePassDesc()); }

void FundBattlePassView::RefreshGroupMenuBtns() {
    const auto selected = std::ranges::find(passGroupIds, curSelectGroupId);
    groupScrollView.Show(passGroupIds, [this](FundBattlePassGroupItem& tab, int group) {
        tab.SetData(group);
        tab.RefreshSelectState(curSelectGroupId);
        tab.SetClickAction([this](int clicked) { OnClickMenu(clicked); });
    });
    if (needJumpGroup && selected != passGroupIds.end())
        CenterSelectedGroup(static_cast<int>(selected - passGroupIds.begin()));
}

void FundBattlePassView::CenterSelectedGroup(int index) {
    // The fund the window chose is centred as far as the tabs allow.
    const auto scroll = Get<ScrollRect>(kGroupScroll);
    const auto tabs = groupScrollView.Cells();
    // The list may not have made the selected tab's cell yet.
    if (index >= std::ssize(tabs)) return;
    scroll->content->RebuildLayout();
    const Rect content = scroll->content->ScreenBounds();
    const float shown = scroll->viewport->ScreenBounds().Width();
    const float travel = content.Width() - shown;
    if (travel <= 0) return;
    const float tabMiddle = tabs[index]->Get<RectTransform>("")->ScreenBounds().Center().x - content.min.x;
    scroll->SetHorizontalNormalizedPosition(std::clamp(tabMiddle - shown / 2, 0.f, travel) / travel);
}

void FundBattlePassView::RefreshLevelList() {
    const int count = static_cast<int>(passData->GetPassLevelDataList().size());
    const size_t kind = curSelectPassType == FundPassType::Challenge ? kChallengeRowKind : kAdventureRowKind;
    passItemScrollView.ShowKinds(count, [kind](int) { return kind; });
    // A fund without levels keeps the jump for the next redraw, which may bring them.
    if (count == 0) return;
    // A redraw without a jump, after a claim say, leaves the list where the player scrolled it, not at its start.
    if (!needJumpGroup && !needJumpLevel) return;
    needJumpGroup = needJumpLevel = false;
    passItemScrollView.ScrollTo(needJumpLevelIndex >= 0 && needJumpLevelIndex < count ? needJumpLevelIndex : 0);
}

void FundBattlePassView::OnGetItemByIndex(FundBattlePassItem& row, int index) {
    if (!passData || index < 0) return;
    const auto& levels = passData->GetPassLevelDataList();
    if (index < std::ssize(levels)) row.SetItemData(levels[index], curSelectGroupId);
}

void FundBattlePassView::RefreshBuyBtnPic() {
    const int taskId = ++loadBtnTaskId;
    ResComp()->LoadSpriteAsyncByAtlas(buyBtnPicPathDic.at(curSelectPassType),
                                      Own<const std::string&, const std::shared_ptr<Sprite>&>(
                                          [this, taskId](const std::string&, const std::shared_ptr<Sprite>& sprite) {
                                              if (sprite && taskId == loadBtnTaskId)
                                                  Get<Image>(kBuyButton)->SetSprite(sprite);
                                          }));
}

void FundBattlePassView::OnClickGetAllBtn() {
    if (passData) Claim(true, curSelectGroupId, 0, 0);
}

void FundBattlePassView::OnClickMenu(int group) {
    if (group == curSelectGroupId) return;
    needJumpGroup = false;
    needJumpLevel = true;
    curSelectGroupId = group;
    if (RefreshData()) RefreshPanel();
}

void FundBattlePassView::OnClickAdventureBtn(bool isOn) {
    if (isOn) SelectType(FundPassType::Adventure);
}

void FundBattlePassView::OnClickChallengeBtn(bool isOn) {
    if (isOn) SelectType(FundPassType::Challenge);
}

void FundBattlePassView::SelectType(FundPassType type) {
    curSelectPassType = type;
    // The other type's fund is no choice here: the jump picks this type's, or none while its funds have not come.
    curSelectGroupId = 0;
    needJumpGroup = true;
    if (RefreshData()) RefreshPanel();
}

}  // namespace wk
