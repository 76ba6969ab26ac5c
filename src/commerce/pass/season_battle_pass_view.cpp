#include "commerce/pass/season_battle_pass_view.h"

#include <algorithm>

#include "commerce/pass/battle_pass_manager.h"
#include "commerce/pass/pass_events.h"
#include "config/enums/interstitial_pop_behavior.h"
#include "core/red_dot/red_dot_id.h"
#include "core/text/language_manager.h"
#include "core/util/time_utils.h"
#include "engine/ui/rect_transform.h"
#include "lobby/player/func_type.h"
#include "lobby/player/func_unlock_manager.h"
#include "lobby/pop_pipeline/pop_pipeline_base_ctrl.h"
#include "lobby/pop_pipeline/pop_pipeline_system.h"
#include "lobby/shell/lobby_events.h"
#include "lobby/shell/lobby_ports.h"
#include "net/login/server_manager.h"
#include "net/platform/platform_manager.h"
#include "net/session/in_flight.h"
#include "ui/framework/countdown.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

constexpr int kNoticeText = 1902;
constexpr auto kSeasonEndPop = Configs::INTERSTITIAL_POP_BEHAVIOR_BATTLEPASSENDTIPS;
/// The extra reward's take, until the season read after it: the button offers it on the progress as it was, and a
/// second take would find the progress spent.
InFlight<> extraRewardTakes;

BattlePassManager& Passes() { return BattlePassManager::Instance(); }
/// The season's pass as the pass store holds it (seasonBattlePassData), read afresh at each draw.
const SeasonBattlePassData& Season() { return Passes().PassData().SeasonData; }

/// "已满级" once nothing more is needed, else what is gathered of what is needed.
std::string ProgressText(int current, int need) {
    return need < 1 ? "已满级" : std::to_string(current) + "/" + std::to_string(need);
}

/// Shows the days left when the server pushes them.
struct PopPipelineSeasonBattlePassPop : PopPipelineBaseCtrl {
    // The pop may come without the push record that carries the days.
    Task<bool> onCondition() override { co_return popData && popData->info && popData->info->intparam() > 0; }
    Task<> onStart() override {
        UIManager::OpenWindow(WindowModel::SeasonBattlePassNoticeView, {popData->info->intparam()});
        return UntilReported();
    }
};

}  // namespace

void SeasonBattleRewardItem::OnInit() {
    BindClick("", &SeasonBattleRewardItem::OnItemBtnClick);
    // The reward fills the cell: a touch on it is a touch on the cell.
    propItemView->SetClickData(false, {this, [this](PropItem&) { OnItemBtnClick(); }});
}

void SeasonBattleRewardItem::SetItemData(const SinglePassRewardData* cell) {
    if (!cell) return data.reset();
    data = *cell;
    RefreshPropItem(cell->GetFirstProp());
    RefreshUnlockState(cell->IsUnlocked(), cell->IsBuy());
    RefreshRedDot(cell->IsCanRecieve());
    RefreshHadReceiveState(cell->IsHadReceived());
}

void SeasonBattleRewardItem::RefreshPropItem(const PropData* prop) {
    if (prop) propItemView->SetData(prop->propID, prop->count, "");
}

void SeasonBattleRewardItem::RefreshUnlockState(bool unlocked, bool bought) {
    SetActive("rectLockContent", !(unlocked && bought));
}

void SeasonBattleRewardItem::RefreshRedDot(bool canClaim) { SetActive("redDot", canClaim); }

void SeasonBattleRewardItem::RefreshHadReceiveState(bool received) { SetActive("rectGet", received); }

void SeasonBattleRewardItem::OnItemBtnClick() {
    if (!data || !data->IsCanRecieve()) return propItemView->ShowPropItemDesc();
    TakeReward(*data);
}

Task<> SeasonBattleRewardItem::TakeReward(SinglePassRewardData cell) {
    // The cells keep no groupId of their own: every cell of the window is of the season's current group.
    co_await Passes().ReqTakeActivityBattlePassReward(false, Season().GroupId(), cell.PassType(), cell.Level());
    // Whatever the reply, the dot and the window follow the store.
    Season().UpdateBattlePassRedPoint();
    EventDispatcher::Fire(kOnActivityBattlePassDataRefresh);
}

void SeasonBattlePassItem::SetItemData(const PassLevelData& level, int /*index*/) {
    RefreshRewardList(level.GetRewardList());
    RefreshLevel(std::to_string(level.Level()), level.IsAchieve());
    RefreshProgressUILength(level.IsAchieve());
}

void SeasonBattlePassItem::RefreshRewardList(const std::vector<SinglePassRewardData>& cells) {
    if (cells.size() < 3) return;
    ItemView1->SetItemData(&cells[0]);
    ItemView2->SetItemData(&cells[1]);
    ItemView3->SetItemData(&cells[2]);
}

void SeasonBattlePassItem::RefreshLevel(const std::string& level, bool achieved) {
    SetText("Root/LvContent/textLv", level);
    SetActive("Root/LvContent/GetBg", achieved);  // getBg, and noGetBg below
    SetActive("Root/LvContent/NoGetBg", !achieved);
}

void SeasonBattlePassItem::RefreshProgressUILength(bool achieved) { SetActive("Root/rectProgress/imgExp", achieved); }

// Its initViewVar: the nodes are found by path where they are used, so there is no binding step.
void SeasonBattlePassView::OnLoadComplete() {
    InitCompAndRegistEvent();
    HandleAdapterSafeAreaTop();
}

void SeasonBattlePassView::HandleAdapterSafeAreaTop() {
    // The dialog moves down by the notch, as the title bar above it does; it keeps its size.
    if (const float top = PlatformManager::GetSafeAreaTop(); top != 0) {
        const auto win = Get<RectTransform>("Win");
        win->SetAnchoredPosition(win->AnchoredPosition() + Vec2(0, top));
    }
}

void SeasonBattlePassView::InitCompAndRegistEvent() {
    // The title bar above the mask shows the season's currencies.
    WaitFor(OpenPanel(PanelModel::MainTitlePanel));
    BindClick("btnMask", &SeasonBattlePassView::CloseSelf);
    BindClick("Win/Bot/btnReturn", &SeasonBattlePassView::CloseSelf);
    BindClick("Win/rectLvBtns/btnGetAll", &SeasonBattlePassView::OnClickGetAllBtn);
    BindClick("Win/rectLvBtns/btnLv1", &SeasonBattlePassView::OnClickLv1Btn);
    BindClick("Win/rectLvBtns/btnLv2", &SeasonBattlePassView::OnClickLv2Btn);
    BindClick("Win/extraContent/extraRewardBtn", &SeasonBattlePassView::OnClickExtraRewardBtn);
    SetActive("Win/extraContent", false);
    // A touch on a price is a touch on its track's button, not a look at the item.
    costLv1->SetCanClick(false);
    costLv2->SetCanClick(false);
    Listen(kOnActivityBattlePassDataRefresh, &SeasonBattlePassView::BattlePassInfoChangeCallback);
    Listen(kOnShopPanelOpen, &SeasonBattlePassView::CloseSelf);
}

void SeasonBattlePassView::BattlePassInfoChangeCallback() {
    if (!IsDestroy()) RefreshPanel(true);
}

void SeasonBattlePassView::OnShow() { ShowWithRequest(); }

Task<> SeasonBattlePassView::ShowWithRequest() {
    co_await Passes().ReqGetUserSeasonBattlePassData();
    if (IsDestroy()) co_return;
    seasonBattlePassData = &Season();
    seasonBattlePassData->ChangeCostCurrency();
    co_await RefreshPanel(false);
}

void SeasonBattlePassView::OnDestroy() {
    seasonBattlePassData = nullptr;
    if (timerId > 0) StopTimer(std::exchange(timerId, 0));
    // The title bar goes back to the battle tab's currencies.
    EventDispatcher::Fire(kNeedRefreshCoinBar, EFuncType::Battle);
}

Task<> SeasonBattlePassView::RefreshPanel(bool isNeedReq) {
    if (IsDestroy() || !seasonBattlePassData) co_return;
    if (isNeedReq) {
        co_await Passes().ReqGetUserSeasonBattlePassData();
        if (IsDestroy()) co_return;
        if (!seasonBattlePassData->IsOpen()) co_return CloseSelf();
    }
    const SeasonBattlePassData& season = *seasonBattlePassData;
    RefreshPassResetTime();
    RefreshPassTitle();
    RefreshPassDesc();
    RefreshLevelList(season.GetAllPassLevelData());
    RefreshGearbtn();
    RefreshProgressBar(season.GetPassProgressPercent());
    RefreshProgressLabel(season.GetCurProgress(), season.GetNeedProgress());
    RefreshExtraContent();
    RefreshCurBattlePassLvText();
    RefreshAutoRecieveRedItemVisible();
}

void SeasonBattlePassView::RefreshPassTitle() {
    SetText("Win/seasonTitleText", seasonBattlePassData->GetSeasonIdxTitleStr());
}

void SeasonBattlePassView::RefreshProgressBar(float percent) { SetFill("Win/rectExpProgress/imgExp", percent); }

void SeasonBattlePassView::RefreshCurBattlePassLvText() {
    SetText("Win/Image_2/curBattlePassLvText", seasonBattlePassData->GetCurLevel());
}

void SeasonBattlePassView::RefreshAutoRecieveRedItemVisible() {
    const int claimable = Passes().PassData().GetCanReceiveRewardCnt_Act(seasonBattlePassData->GroupId());
    SetActive("Win/rectLvBtns/btnGetAll/autoRecieveRedItem", claimable > 0);
}

void SeasonBattlePassView::RefreshPassResetTime() {
    if (timerId > 0) StopTimer(std::exchange(timerId, 0));
    const int64_t left = seasonBattlePassData->EndTime - ServerManager::ServerTime();
    SetActive("Win/rectRestTime/textRestTime", left > 0);
    if (left < 1) return;
    TimeToDo();
}

// Starts the countdown whose every tick is the view's TimeToDo: the text while time is left, and once the season's
// end has passed, the timer stopped and a refresh with a request, which closes the window when the season is over.
void SeasonBattlePassView::TimeToDo() {
    timerId = ShowCountdown(*this, "Win/rectRestTime/textRestTime", [this] { return seasonBattlePassData->EndTime; },
                            "距离赛季结束还剩{0}", TimeUtils::FormatSecondToDDHHMM, {.run = [this] {
                                timerId = 0;
                                RefreshPanel(true);
                            }});
}

void SeasonBattlePassView::RefreshPassDesc() {
    const SinglePassData* pass = Passes().PassData().GetSinglePassData_Act(seasonBattlePassData->GroupId());
    if (pass) SetText("Win/rectTitle/textTip", pass->GetActBattlePassDesc());
}

void SeasonBattlePassView::HideAllItemViewList() {
    // The list shows exactly the rows it is given; the extra block below it waits for them. The block stands under
    // the list rather than after its last row, so that the repeatable reward is in view without scrolling past every
    // level.
    SetActive("Win/extraContent", false);
}

void SeasonBattlePassView::RefreshLevelList(const std::vector<PassLevelData>* levels) {
    HideAllItemViewList();
    const int count = levels ? static_cast<int>(levels->size()) : 0;
    itemViewList.Show(count,
                      [levels](SeasonBattlePassItem& row, int index) { row.SetItemData((*levels)[index], index); });
    SetActive("Win/extraContent", true);
    if (levels) ScrollToCanReceiveIdx(*levels);
}

void SeasonBattlePassView::ScrollToCanReceiveIdx(const std::vector<PassLevelData>& levels) {
    if (levels.empty() || !isFirstEnter) return;
    const auto waiting =
        std::ranges::find_if(levels, [](const PassLevelData& level) { return level.GetCanReceiveCnt() >= 1; });
    // With nothing to claim, the row after the current level's.
    int target =
        waiting != levels.end() ? static_cast<int>(waiting - levels.begin()) : seasonBattlePassData->GetCurLevel();
    target = std::clamp(target, 0, static_cast<int>(levels.size()) - 1);
    // Its ScrollViewNevigation step: the list recycles its rows, so a row out of view has no node to glide to, and
    // the list moves to the row itself.
    itemViewList.ScrollTo(target);
    isFirstEnter = false;
}

void SeasonBattlePassView::RefreshGearbtn() {
    const std::vector<SinglePassGearData>* gears = seasonBattlePassData->GetAllPassGearDataByPassType();
    if (!gears || gears->size() < 3) return;
    RefreshGearLv1((*gears)[1]);
    RefreshGearLv2((*gears)[2]);
}

void SeasonBattlePassView::RefreshGearLv1(const SinglePassGearData& gear) {
    gearData1 = gear.Id;
    RefreshGearLv(gear, "Win/rectLvBtns/btnLv1", costLv1.Get());
}

void SeasonBattlePassView::RefreshGearLv2(const SinglePassGearData& gear) {
    gearData2 = gear.Id;
    RefreshGearLv(gear, "Win/rectLvBtns/btnLv2", costLv2.Get());
}

void SeasonBattlePassView::RefreshGearLv(const SinglePassGearData& gear, const std::string& button,
                                         const Ref<CostItem>& cost) {
    const char track = button.back();
    SetActive(button + "/imgGotLv" + track, gear.IsUnlocked);
    SetInteractable(button, !gear.IsUnlocked);
    // A track sold for money keeps its price widget as it is.
    if (const PropData* price = gear.GetActiveConsumProp())
        cost->SetItemAndText(price->propID, price->count, "", false);
}

void SeasonBattlePassView::RefreshProgressLabel(int current, int need) {
    SetText("Win/rectExpProgress/textExp", ProgressText(current, need));
}

void SeasonBattlePassView::RefreshExtraContent() {
    RefreshExtraProgressText();
    RefreshExtraProgressBar();
    RefreshExtraRewardTakeCntText();
    RefreshExtraRewardRedDotVisible();
}

void SeasonBattlePassView::RefreshExtraProgressText() {
    SetText("Win/extraContent/progressContent/extraProgress/extraProgressText",
            Format("{0}/{1}", seasonBattlePassData->ExtraCurProgress(), seasonBattlePassData->ExtraNeedProgress()));
}

void SeasonBattlePassView::RefreshExtraProgressBar() {
    const int need = seasonBattlePassData->ExtraNeedProgress();
    SetFill("Win/extraContent/progressContent/extraProgress/extraProgressBar",
            need == 0 ? 0.0 : static_cast<double>(seasonBattlePassData->ExtraCurProgress()) / need);
}

void SeasonBattlePassView::RefreshExtraRewardTakeCntText() {
    SetText("Win/extraContent/extraRewardBtn/extraRewardTakeCntText", seasonBattlePassData->GetExtraRewardTakeCntStr());
}

void SeasonBattlePassView::RefreshExtraRewardRedDotVisible() {
    SetActive("Win/extraContent/extraRewardBtn/extraRewardRedDotItem", seasonBattlePassData->IsCanTakeExtraReward());
}

Task<> SeasonBattlePassView::OnClickGetAllBtn() {
    if (!seasonBattlePassData) co_return;
    const bool ok = co_await Passes().ReqTakeActivityBattlePassReward(true, seasonBattlePassData->GroupId(), 0, 0);
    if (!ok || IsDestroy()) co_return;
    seasonBattlePassData->UpdateBattlePassRedPoint();
    co_await RefreshPanel(false);
}

void SeasonBattlePassView::OnClickLv1Btn() { OpenGearPreview(gearData1); }

void SeasonBattlePassView::OnClickLv2Btn() { OpenGearPreview(gearData2); }

void SeasonBattlePassView::OpenGearPreview(int gear) {
    if (gear != 0) UIManager::OpenWindow(WindowModel::ActivityPassCheckBuyPreviewView, {gear});
}

Task<> SeasonBattlePassView::OnClickExtraRewardBtn() {
    const auto taking = extraRewardTakes.Take();
    if (!seasonBattlePassData || !taking) co_return;
    if (seasonBattlePassData->IsMaxTakeExtraCnt()) co_return ViewHelper::showTipView("领取次数已达上限", 1);
    if (!seasonBattlePassData->IsCanTakeExtraReward()) {
        co_return ViewHelper::showTipView("条件不满足，无法领取额外奖励", 1);
    }
    co_await Passes().ReqTakeSeasonBattlePassExtraReward();
    co_await RefreshPanel(true);
}

void SeasonBattlePassStrip::OnInit() {
    BindClick("seasonBg", &SeasonBattlePassStrip::OnClickSeasonPassBtn);
    BindRedDot("seasonBg/Image_1/seasonBattlePassRedDotItem", RedDotID::SeasonBattlePassRed);
    ListenWhileShown(kOnGetUserSeasonBattlePassDataRsp, &SeasonBattlePassStrip::Refresh);
}

void SeasonBattlePassStrip::Refresh() {
    RefreshSeaonBattlePassContentVisible();
    RefreshSeasonBattlePassContent();
}

void SeasonBattlePassStrip::RefreshSeaonBattlePassContentVisible() {
    SetActive("",
              FuncUnlockManager::Instance().IsUnlock(EFuncType::CompetitionSeasonBattlePass).open && Season().IsOpen());
}

// Its RefreshProgressBar, RefreshProgressLabel, RefreshCurBattlePassLvText and RefreshPassTitle, one line each.
void SeasonBattlePassStrip::RefreshSeasonBattlePassContent() {
    const SeasonBattlePassData& season = Season();
    SetFill("seasonBg/rectExpProgress/imgExp", season.GetPassProgressPercent());
    SetText("seasonBg/rectExpProgress/textExp", ProgressText(season.GetCurProgress(), season.GetNeedProgress()));
    SetText("seasonBg/Image_1/battlepassLevelText", season.GetCurLevel());
    SetText("seasonBg/seasonText", season.GetSeasonIdxTitleStr());
}

void SeasonBattlePassStrip::OnClickSeasonPassBtn() { UIManager::OpenWindow(WindowModel::SeasonBattlePassView); }

void SeasonBattlePassNoticeView::OnInit(const Args& args) { remainDays = args.GetOr<int>(0, 0); }

void SeasonBattlePassNoticeView::OnLoadComplete() {
    BindClick("btnMask", &SeasonBattlePassNoticeView::CloseSelf);
    BindClick("Win/hor/btnSure", &SeasonBattlePassNoticeView::CloseSelf);
}

void SeasonBattlePassNoticeView::OnShow() {
    SetText("Win/textMsg", LanguageManager::Instance().GetText(kNoticeText, remainDays));
}

void SeasonBattlePassNoticeView::OnDestroy() { PopPipelineSystem::Instance().onCtrlComplete(kSeasonEndPop, false); }

void RegisterSeasonBattlePassPop() { PopPipelineCtrlFactory::Register<PopPipelineSeasonBattlePassPop>(kSeasonEndPop); }

}  // namespace wk
