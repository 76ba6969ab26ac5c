#include "commerce/pass/track_pass_view.h"

#include <algorithm>

#include "commerce/pass/battle_pass_manager.h"
#include "commerce/pass/pass_events.h"
#include "commerce/shop/shop_events.h"
#include "core/format.h"
#include "core/ports.h"
#include "core/util/time_utils.h"
#include "engine/ui/rect_transform.h"
#include "lobby/player/func_type.h"
#include "lobby/shell/lobby_events.h"
#include "lobby/shell/lobby_ports.h"
#include "modes/leaderboard/leader_board_base_panel.h"
#include "ui/framework/ui_manager.h"
#include "ui/widgets/cost_item.h"
#include "ui/widgets/prop_item.h"

namespace wk {
namespace {

constexpr size_t kGears = 3;
// A row's piece of the level line, 40 thick and turned upright. Its frame stands this far right of the level badge,
// so that the line runs through the badges.
constexpr float kSegmentX = -148;
constexpr float kRowSegment = 190;
constexpr float kSegmentHeight = 40;
/// A row's three reward cells (ItemView1 to ItemView3), each on its own button (itemBtn).
constexpr const char* kRewardCells[] = {"Root/btnFree", "Root/btnLv1", "Root/btnLv2"};
constexpr const char* kGearButtons[] = {"Win/rectLvBtns/btnLv1", "Win/rectLvBtns/btnLv2"};
/// The owned mark of each bought track.
constexpr const char* kGotMarks[] = {"Win/rectLvBtns/btnLv1/imgGotLv1", "Win/rectLvBtns/btnLv2/imgGotLv2"};

BattlePassManager& Passes() { return BattlePassManager::Instance(); }
BattlePassData& Store() { return Passes().PassData(); }

const SinglePassData* SinglePass(const TrackPassRef& pass) {
    return pass.IsActivity() ? Store().GetSinglePassData_Act(pass.groupId) : Store().GetSinglePassData(pass.passType);
}

const std::vector<PassLevelData>* Levels(const TrackPassRef& pass) {
    return pass.IsActivity() ? Store().GetAllPassLevelDataByPassType_Act(pass.groupId)
                             : Store().GetAllPassLevelDataByPassType(pass.passType);
}

const std::vector<SinglePassGearData>* Gears(const TrackPassRef& pass) {
    return pass.IsActivity() ? Store().GetAllPassGearDataByPassType_Act(pass.groupId)
                             : Store().GetAllPassGearDataByPassType(pass.passType);
}

int LevelCount(const TrackPassRef& pass) {
    return pass.IsActivity() ? Passes().GetBattlePassItemCount_Act(pass.groupId)
                             : Passes().GetBattlePassItemCount(pass.passType);
}

Task<bool> Fetch(TrackPassRef pass) {
    // A window opened on no group and no type names no pass: there is nothing to ask for.
    if (pass.IsActivity()) co_return co_await Passes().ReqGetActivityBattlePassData(pass.groupId, 0);
    if (pass.passType < 1) co_return false;
    co_return co_await Passes().ReqGetBattlePassDataAsync(pass.passType);
}

Task<bool> Claim(const TrackPassRef& pass, bool all, int gearId, int level) {
    if (pass.IsActivity()) return Passes().ReqTakeActivityBattlePassReward(all, pass.groupId, gearId, level);
    return Passes().ReqTakeBattlePassReward(all, pass.passType, gearId, level);
}

/// The dot follows the store whether or not the claim went through; `claimed` says whether it needs the window.
Task<> ClaimThenRefresh(TrackPassRef pass, int gearId, int level, Action claimed) {
    co_await Claim(pass, false, gearId, level);
    claimed();
    EventDispatcher::Fire(kOnBattlePassDataRefresh);
}

/// The window that sells a track of the pass.
WindowModel PreviewOf(const TrackPassRef& pass) {
    return pass.IsActivity() ? WindowModel::ActivityPassCheckBuyPreviewView : WindowModel::PassCheckBuyPreviewView;
}

}  // namespace

// The cell keeps of its reward (`data`) only what a tap needs: the gear, the level and whether it can be claimed; the
// row keeps no level at all.
void ArenaBattleRewardItem::SetItemData(const SinglePassRewardData* reward, const TrackPassRef& pass,
                                        PassClaimed claimed) {
    pass_type = pass;
    claimed_ = std::move(claimed);
    const auto propItemView = GetWidget<PropItem>("rectPropRoot/PropItem");
    propItemView->SetClickData(false);
    const PropData* prop = reward ? reward->GetFirstProp() : nullptr;
    // A recycled cell must not keep the item of the level it showed before: a track without a reward here shows none.
    SetActive("rectPropRoot/PropItem", prop != nullptr);
    if (prop) propItemView->SetData(prop->propID, prop->count);
    gearId_ = reward ? reward->PassType() : 0;
    level_ = reward ? reward->Level() : 0;
    claimable_ = reward && reward->IsCanRecieve();
    const bool reached = reward && reward->IsUnlocked();
    const bool bought = reward && reward->IsBuy();
    const bool received = reward && reward->IsHadReceived();
    offered_ = pass.offersTrack && reached && !bought;
    SetActive("rectLocked", reward && !reached);
    SetActive("rectUnLocked", reached && bought && !(pass.claimedDropsReached && received));
    SetActive("rectUnLockedButNoBuy", reached && !bought);
    SetActive("redDot", claimable_);
    SetActive("rectGet", received);
    BindClick("", &ArenaBattleRewardItem::OnItemBtnClick);
}

Task<> ArenaBattleRewardItem::OnItemBtnClick() {
    if (offered_) {
        UIManager::OpenWindow(PreviewOf(pass_type), {gearId_});
        co_return;
    }
    if (!claimable_) co_return;
    co_await ClaimThenRefresh(pass_type, gearId_, level_, claimed_);
}

// The row's Init is the base's: the pass it belongs to (`pass_type`), the tracks and the label come with each fill, so
// a row reused for another pass never keeps the one it showed; the list's index is not needed.
void ArenaBattlePassItem::SetItemData(const PassLevelData& level, const TrackPassRef& pass, const TrackGears& tracks,
                                      const PassClaimed& claimed, const std::string& label, float fill) {
    pass_type = pass;
    if (level.GetRewardList().size() >= std::size(kRewardCells)) {
        // Each cell takes its track's reward by gear rather than by place, so that no reward stands under another
        // track's header.
        for (size_t i = 0; i < std::size(kRewardCells); ++i) {
            GetWidget<ArenaBattleRewardItem>(kRewardCells[i])->SetItemData(level.FindReward(tracks[i]), pass, claimed);
        }
    }
    RefreshLevel(label);
    RefreshProgressUILength(level, fill);
}

void ArenaBattlePassItem::RefreshLevel(const std::string& label) { SetText("Root/textLv", label); }

/// The first row draws the lower half of the line between rows, the last row the upper half.
void ArenaBattlePassItem::RefreshProgressUILength(const PassLevelData& level, float fill) {
    const int levels = LevelCount(pass_type);
    const auto segment = Get<RectTransform>("Root/rectProgress");
    const LadderPiece piece = GetLadderPiece(level.Level(), levels, kRowSegment);
    segment->SetSizeDelta({piece.length, kSegmentHeight});
    segment->SetAnchoredPosition({kSegmentX, piece.offset});
    SetFill("Root/rectProgress/imgExp", fill);
    SetActive("Root/rectProgress/imgExp", fill > 0);
}

// The window's InitCompAndRegistEvent and HandleAdapterSafeAreaTop. The level list (passItemList) takes its count and
// its cell provider (OnGetItemByIndex) with each fill in RefreshLevelList, so it needs no set-up with no cells here.
void TrackPassView::OnLoadComplete() {
    WaitFor(OpenPanel(PanelModel::MainTitlePanel));
    FitBelowSafeArea(*this, "Win");
    // The page kit puts the return and claim-all buttons in its footer, under "Win" rather than at the root.
    BindClick("Win/Bot/btnReturn", &TrackPassView::CloseSelf);
    BindClick("btnMask", &TrackPassView::CloseSelf);
    BindClick("Win/btnGetAll", [this] { OnClickGetAllBtn(); });
    BindClick(kGearButtons[0], &TrackPassView::OnClickLv1Btn);
    BindClick(kGearButtons[1], &TrackPassView::OnClickLv2Btn);
    // The activity store tells of its claims and unlocks on its own event; the normal passes' is not an activity
    // pass's.
    Listen(ListensToActivityStore() ? kOnActivityBattlePassDataRefresh : kOnBattlePassDataRefresh,
           &TrackPassView::BattlePassInfoChangeCallback);
    Listen(kOnShopPanelOpen, &TrackPassView::CloseSelf);
}

// A feature's pass switches the title bar to its currencies; closed, it gives the bar back to the battle tab.
void TrackPassView::OnDestroy() { EventDispatcher::Fire(kNeedRefreshCoinBar, EFuncType::Battle); }

Task<> TrackPassView::ShowAsync() {
    co_await Fetch(Pass());
    // A window closed while its pass was asked for has nothing left to draw.
    if (IsDestroy()) co_return;
    OnPassFetched();
    // The title bar's currencies and the pass's rows touch nothing of each other, so one order serves every pass.
    ShowCurrencies();
    RefreshPanel(false);
}

void TrackPassView::BattlePassInfoChangeCallback() {
    if (!IsDestroy()) RefreshPanel(true);
}

PassProgress TrackPassView::Progress(const SinglePassData* pass) const { return GetPassProgress(pass); }

TrackGears TrackPassView::Tracks() const {
    const auto* gears = Gears(Pass());
    if (!gears || gears->size() < kGears) return {};
    return {(*gears)[0].Id, (*gears)[1].Id, (*gears)[2].Id};
}

Task<> TrackPassView::RefreshPanel(bool request, bool scroll) {
    if (IsDestroy() || !HasPassData()) co_return;
    if (request) co_await Fetch(Pass());
    // A window closed while its pass was asked for has nothing left to draw.
    if (IsDestroy()) co_return;
    const TrackPassRef ref = Pass();
    const SinglePassData* pass = SinglePass(ref);
    RefreshPassResetTime(ShowsResetTime() ? pass : nullptr);
    if (pass) {
        RefreshPassTitle(*pass);
        if (ShowsPassDesc()) RefreshPassDesc(*pass);
    }
    RefreshLevelList(Levels(ref), pass, scroll);
    RefreshGearbtn();
    const PassProgress progress = Progress(pass);
    RefreshProgressBar(progress.percent);
    RefreshProgressLabel(progress.current, progress.need);
    RefreshOwn();
}

void TrackPassView::RefreshPassResetTime(const SinglePassData* pass) {
    const int64_t rest = pass ? pass->RefreshTime() - ports::ServerTime() : 0;
    SetActive("Win/GameObject/rectRestTime", rest >= 1);
    SetText("Win/GameObject/rectRestTime/textRestTime",
            rest >= 1 ? std::to_string(rest / kSecondsPerDay) + "天" : std::string());
}

void TrackPassView::RefreshPassTitle(const SinglePassData& pass) {
    // An activity pass keeps the title of its window.
    if (!Pass().IsActivity()) SetText("Win/titleBg/textTitle", pass.GetBattlePassName());
}

void TrackPassView::RefreshPassDesc(const SinglePassData& pass) {
    SetText("Win/rectTitle/textTip", Pass().IsActivity() ? pass.GetActBattlePassDesc() : pass.GetBattlePassDesc());
}

void TrackPassView::RefreshLevelList(const std::vector<PassLevelData>* levels, const SinglePassData* pass,
                                     bool scroll) {
    passItemList.Show(levels ? static_cast<int>(levels->size()) : 0,
                      [this](ArenaBattlePassItem& cell, int i) { OnGetItemByIndex(cell, i); });
    if (scroll && !KeepsListPlace() && levels && !levels->empty()) passItemList.ScrollTo(RowShown(pass));
}

// The cell list takes the row of an index from its template and hands it here to be filled.
void TrackPassView::OnGetItemByIndex(ArenaBattlePassItem& cell, int index) {
    if (!HasPassData()) return;
    const TrackPassRef ref = Pass();
    const auto* levels = Levels(ref);
    if (!levels || index < 0 || index >= static_cast<int>(levels->size())) return;
    const PassLevelData& level = (*levels)[index];
    cell.SetItemData(level, ref, Tracks(), RowClaimed(), LevelLabel(level), SegmentFill(level));
}

void TrackPassView::RefreshProgressLabel(int curProgress, int needCount) {
    SetText("Win/GameObject/rectExpProgress/textExp",
            needCount < 1 ? "已满级" : Format("{0}/{1}", curProgress, needCount));
}

void TrackPassView::RefreshProgressBar(float percent) {
    constexpr char progressBar[] = "Win/GameObject/rectExpProgress/imgExp";
    SetFill(progressBar, percent);
}

void TrackPassView::RefreshGearbtn() {
    const auto* gears = Gears(Pass());
    if (!gears || gears->size() < kGears) return;
    const TrackGears tracks = Tracks();
    for (int track = 0; track < 2; ++track) {
        const auto gear = std::ranges::find(*gears, tracks[track + 1], &SinglePassGearData::Id);
        // A feature's own track order may name a gear that the pass does not have.
        if (gear != gears->end()) RefreshGear(track, *gear);
    }
}

void TrackPassView::RefreshGear(int track, const SinglePassGearData& gear) {
    gearData[track] = gear;
    SetActive(kGotMarks[track], gear.IsUnlocked);
    SetInteractable(kGearButtons[track], !gear.IsUnlocked);
    if (const PropData* price = gear.GetActiveConsumProp())
        (track == 0 ? costItemLv1 : costItemLv2)->SetItemAndText(price->propID, price->count, "", false);
}

void TrackPassView::OpenTrackPurchase(int track) {
    if (gearData[track]) UIManager::OpenWindow(PreviewOf(Pass()), {gearData[track]->Id});
}

Task<> TrackPassView::OnClickGetAllBtn() {
    if (!HasPassData()) co_return;
    if (!co_await Claim(Pass(), true, 0, 0) || IsDestroy()) co_return;
    OnAllClaimed();
    RefreshPanel(false);
}

}  // namespace wk
