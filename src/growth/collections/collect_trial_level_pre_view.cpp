/*
 * Shows one trial level at a time, with its rewards, the remaining tickets and the buttons to
 * challenge it or sweep. The selected level is the window's main state: opening it, a data update
 * and the arrows set it, and RefreshPanel then redraws from what the trial manager holds at that
 * moment. Showing the window draws at once, then asks for the trial data and the pass data, and
 * each answer leads to another redraw. A press on challenge or sweep checks the cost first and
 * goes no further when something is short.
 */
#include "growth/collections/collect_trial_level_pre_view.h"

#include "commerce/pass/battle_pass_manager.h"
#include "config/tables/collection_dungeon_config.h"
#include "core/format.h"
#include "core/red_dot/red_dot_id.h"
#include "core/text/language_manager.h"
#include "lobby/launch/lobby_battle_level_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/shell/lobby_ports.h"
#include "modes/trials/lobby_collection_trial_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

constexpr int kInfoTitle = 53019;
constexpr int kInfoText = 53020;
constexpr int kCollectPass = 5;
// Both the node that is clicked and the prefix of its child nodes in RefreshPanel, so a changed
// path moves the children too.
constexpr char kChallengeBtn[] = "content/win/btn/ChallengeBtn";
constexpr char kSweepBtn[] = "content/win/btn/SweepBtn";
constexpr char kLockTip[] = "content/win/tipsContent/lockTipsText";

LobbyCollectionTrialManager& Trial() { return LobbyCollectionTrialManager::Instance(); }

}  // namespace

// No OnDestroy: the rewards, their cells and the listeners are the window's and end with it.
void CollectTrialLevelPreView::OnInit(const Args&) { curSelectLevel = Trial().GetNowCanChallengeLevel(); }

void CollectTrialLevelPreView::OnLoadComplete() {
    WaitFor(OpenPanel(PanelModel::MainTitlePanel));
    BindClick("Bot/btnClose", &CollectTrialLevelPreView::CloseSelf);
    BindClick("content/win/bg1/btnInfo", [] {
        const auto& texts = LanguageManager::Instance();
        ViewHelper::ShowCommonDescPopView(texts.GetText(kInfoTitle), texts.GetText(kInfoText));
    });
    BindClick("content/win/levelContent/leftArrBtn", [this] { OnClickArrBtn(-1); });
    BindClick("content/win/levelContent/rightArrBtn", [this] { OnClickArrBtn(1); });
    BindClick(kChallengeBtn, &CollectTrialLevelPreView::OnChallenge);
    BindClick(kSweepBtn, &CollectTrialLevelPreView::OnSweep);
    BindClick("content/btnBattlePass", [] { UIManager::OpenWindow(WindowModel::CollectBattlePassView); });
    BindRedDot("content/btnBattlePass/BattlePassRedDotItem", RedDotID::CollectionBattlePassRed);
    Listen(kOnGoldRushDataUpdate, [this](md::InstanceType type) {
        // The event is shared with other instance types; without this test their updates would
        // reset the selection here.
        if (type != md::InstanceTypeCollectSystem) return;
        // New data may have moved the level to challenge, so the selection returns to it and a
        // level browsed with the arrows is dropped. A sweep, below, keeps the selection.
        curSelectLevel = Trial().GetNowCanChallengeLevel();
        RefreshPanel();
    });
    Listen(kOnSweepGoldRush, [this](md::InstanceType type) {
        if (type != md::InstanceTypeCollectSystem) return;
        RefreshPanel();
        // The pass step that follows draws the panel once more, as it does on show: harmless, and one path.
        RefreshPass();
    });
    Listen(kOnShopPanelOpen, &CollectTrialLevelPreView::CloseSelf);
}

void CollectTrialLevelPreView::OnShow() {
    // Until the data comes, the buttons offer nothing that it does not allow: the template shows them all.
    RefreshPanel();
    Trial().GetDataReq();
    RefreshPass();
}

Task<> CollectTrialLevelPreView::RefreshPass() {
    co_await BattlePassManager::Instance().ReqGetBattlePassDataAsync(kCollectPass);
    // The window can be closed while the pass data is awaited; nothing of it may be drawn after
    // that.
    if (IsDestroy()) co_return;
    Trial().UpdateBattlePassRedPoint();
    RefreshPanel();
}

void CollectTrialLevelPreView::RefreshPanel() {
    if (IsDestroy()) return;
    const int level = curSelectLevel;
    // Decides most of the panel: when true, the challenge button shows, rewards carry the
    // first-pass tag and the sweep button means the level below.
    const bool first = Trial().IsFirstPassLevel(level);
    const auto [unlocked, condition] = Trial().GetIsUnlock(level);
    SetText("content/win/levelContent/levelText", Format("第{0}关", level));
    SetActive("content/win/levelContent/Image/passBg", !first);
    if (const auto rewards = Trial().GetRewardList(level); rewards && !rewards->empty()) {
        propDataList = *rewards;
        itemViewList.Show(propDataList, [first](PropItem& cell, const PropData& reward) {
            cell.SetData(reward.propID, reward.count, "");
            cell.SetTagShow(first, "首通");
        });
    }
    const int limit = Trial().GetChallengTicketLimit();
    // Tickets held above the limit are not shown: 7 with a limit of 5 reads 5/5.
    SetText("content/win/remainTimesContent/remainTimesText",
            Format("剩余挑战次数：{0}/{1}", std::min(limit, Trial().GetCurTicketNum()), limit));
    SetActive(kChallengeBtn, first);
    SetActive(std::string(kChallengeBtn) + "/GetImg", unlocked);
    SetActive(std::string(kChallengeBtn) + "/NotGetImg", !unlocked);
    // A locked level keeps its challenge button in view but dead, with the condition written in
    // the lock tip.
    SetInteractable(kChallengeBtn, unlocked);
    SetText(std::string(kSweepBtn) + "/SweepBtnText", first ? "扫荡上一关" : "扫荡");
    // Shown only for a level that the data says was passed: before the trial's data comes, level 1 counts as not the
    // next one to challenge, and its sweep would be refused.
    SetActive(kSweepBtn, !(first && level <= 1) && Trial().CheckIsPass(SweptLevel()));
    const int last = Trial().MaxLevel();
    // On the last level the left arrow stays only while that level is still to be passed; once it
    // is, there is no stepping back.
    SetActive("content/win/levelContent/leftArrBtn", level >= 2 && (level != last || Trial().IsFirstPassLevel(last)));
    SetActive("content/win/levelContent/rightArrBtn", level < last);
    SetActive(kLockTip, first && !unlocked);
    SetText(kLockTip, "<color=red>挑战条件:" + condition + "</color>");
}

// Judges the level that the step would reach against the one to challenge. With 7 to challenge,
// right from 7 gives 1 and is refused, left gives -1 and selects 6, and left again gives -2 and is
// refused. Level 0 is kept out by RefreshPanel, which hides the left arrow below level 2.
void CollectTrialLevelPreView::OnClickArrBtn(int offset) {
    const int ahead = curSelectLevel + offset - Trial().GetNowCanChallengeLevel();
    if (ahead >= 1) return ViewHelper::showTipView("仅可挑战最高关卡");
    if (ahead < -1) return ViewHelper::showTipView("仅可扫荡最高关卡");
    curSelectLevel += offset;
    RefreshPanel();
}

// An empty string means that nothing stops the player; any other is the notice to show.
std::string CollectTrialLevelPreView::CostShortage() const {
    const auto* row = Configs::CollectionDungeonConfig().Find(curSelectLevel);
    // A row that names no whole price has nothing to check; the server still decides.
    if (!row || row->Consumption.Count() < 2) return "";
    return LobbyPlayerDataManager::Instance().CheckEnoughTip(row->Consumption[0], row->Consumption[1]);
}

void CollectTrialLevelPreView::OnSweep() const {
    if (const std::string shortage = CostShortage(); !shortage.empty()) {
        UIManager::OpenWindow(WindowModel::CommonMsgView, {shortage});
        ViewHelper::showTipView("挑战次数不足！");
        return;
    }
    // Asked again at the press, since the button shows the state of the last redraw.
    if (Trial().CheckIsPass(SweptLevel())) Trial().SweepReq(SweptLevel());
}

// With 7 selected and not yet passed this gives 6; with 6 selected and passed, also 6. An unpassed
// level 1 gives 0, which is no level, so RefreshPanel hides the sweep button there.
int CollectTrialLevelPreView::SweptLevel() const {
    return Trial().IsFirstPassLevel(curSelectLevel) ? curSelectLevel - 1 : curSelectLevel;
}

// Only the cost is checked here; a locked level is held back by the button that RefreshPanel
// disables.
void CollectTrialLevelPreView::OnChallenge() const {
    if (const std::string shortage = CostShortage(); !shortage.empty()) {
        UIManager::OpenWindow(WindowModel::CommonMsgView, {shortage});
        return;
    }
    LobbyBattleLevelManager::StartTranscriptionsBattle(md::InstanceTypeCollectSystem, curSelectLevel);
}

}  // namespace wk
