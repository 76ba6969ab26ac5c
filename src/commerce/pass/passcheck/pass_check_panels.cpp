#include "commerce/pass/passcheck/pass_check_panels.h"

#include <cmath>

#include "commerce/pass/battle_pass_data.h"
#include "commerce/pass/pass_events.h"
#include "commerce/pass/passcheck/lobby_pass_check_manager.h"
#include "config/tables/battle_pass.h"
#include "config/tables/battle_pass_type.h"
#include "core/format.h"
#include "core/log/log.h"
#include "core/util/time_utils.h"
#include "engine/base/error.h"
#include "engine/ui/rect_transform.h"
#include "net/login/server_manager.h"
#include "proto/map.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

/// From level 4 on the current level's row stands third from the top.
constexpr int kRowsAboveCurrent = 3;
// The row's segment of the progress line, which runs upright through the rows.
constexpr float kSegmentWidth = 40;
constexpr float kRowHeight = 190;
constexpr float kSegmentX = -148;

LobbyPassCheckManager& Passes() { return LobbyPassCheckManager::Instance(); }

const std::vector<int>* GearsOf(int type) { return FindValue(Passes().passTypeDic, type); }

/// The track's price: the first pair of its unlock cost.
std::pair<int, int> PriceOf(int gearId) {
    const auto* row = Configs::BattlePass().Find(gearId);
    const auto& price = row && !row->Activation.empty() ? row->Activation[0] : Configs::Array<int>();
    return {price.ValueOr(0, 0), price.ValueOr(1, 0)};
}

bool IsBought(int gearId) {
    const auto* record = Passes().FindRecord(gearId);
    return record && record->isunlock();
}

}  // namespace

void PassCheckViewItemBtn::OnInit() {
    BindClick("", &PassCheckViewItemBtn::OnClick);
    // The reward fills the cell: left without an action it would swallow every touch, and no level could be claimed.
    item->SetClickData(false, {this, [this](PropItem&) { OnClick(); }});
}

void PassCheckViewItemBtn::ShowState(bool locked, bool claimable, bool unbought, bool claimed) {
    SetActive("rectLocked", locked);
    SetActive("rectUnLocked", claimable);
    SetActive("rectUnLockedButNoBuy", unbought);
    SetActive("rectGet", claimed);
}

void PassCheckViewItemBtn::SetData(int type, int gearId, int level) {
    passType = type;
    passId = gearId;
    lv = level;
    const std::vector<int>* gears = GearsOf(type);
    // A type with no gears in the table has no free track to measure the level by.
    if (!Passes().data || !gears || gears->empty()) return;
    const auto* free = Passes().FindRecord(gears->front());
    if (!free) {
        Log::LogError("未下发通行证数据:{0}", gears->front());
        return;
    }
    const auto* row = Passes().FindLevel(gearId, level);
    const bool hasReward = row && !row->Award.empty();
    // A recycled cell must not keep the item of the level it showed before: a track without a reward here shows none.
    SetActive("rectPropRoot/PropItem", hasReward);
    if (hasReward) item->SetData(row->Award[0].ValueOr(0, 0), row->Award[0].ValueOr(1, 0));
    const auto* own = Passes().FindRecord(gearId);
    const bool bought = own && own->isunlock();
    const auto status = own ? MapGet(own->rewardstatus(), level) : md::REWARD_STATUS_DISABLE;
    const bool reached = free->currentbattlepasslevel() >= level;
    ShowState(!reached, reached && bought && status == md::REWARD_STATUS_UNCLAIMED, reached && !bought,
              reached && bought && status == md::REWARD_STATUS_RECEIVED);
}

void PassCheckViewItemBtn::OnClick() {
    if (!Passes().data || Get("rectLocked")->ActiveSelf()) return;
    if (Get("rectUnLocked")->ActiveSelf()) {
        Passes().TakeBattlePassRewardReq(false, passId, passType, lv);
    } else if (Get("rectUnLockedButNoBuy")->ActiveSelf()) {
        UIManager::OpenWindow(WindowModel::PassCheckBuyPreviewView, {passId});
    }
}

void PassCheckViewItem::SetData(int type, int level) {
    lv = level;
    const std::vector<int>* gears = GearsOf(type);
    if (!gears) return;  // a type the pass-check window does not show has no rows to fill
    // A type the tables give fewer than three tracks leaves the missing ones at id 0, which no record or level row
    // holds, rather than reading past its list.
    const auto gear = [gears](size_t track) { return track < gears->size() ? (*gears)[track] : 0; };
    btnFree->SetData(type, gear(0), level);
    btnLv1->SetData(type, gear(1), level);
    btnLv2->SetData(type, gear(2), level);
    const auto* free = Passes().FindRecord(gear(0));
    if (!free) return;
    const int max = Passes().MaxLevel(gear(0));
    const int cur = free->currentbattlepasslevel();
    const Ref<RectTransform> rectExp = Get<RectTransform>("Root/rectProgress");
    const LadderPiece piece = GetLadderPiece(level, max, kRowHeight);
    rectExp->SetSize({kSegmentWidth, piece.length});
    rectExp->SetAnchoredPosition({kSegmentX, piece.offset});
    SetFill("Root/rectProgress/imgExp", level < cur ? 1.0 : (level == cur ? 0.5 : 0.0));
    SetActive("Root/rectProgress/imgExp", cur >= level);
    if (type == md::BATTLE_PASS_TYPE_ENERGY) {
        SetText("Root/textLv", level);
    } else {
        // The days or levels that reach this one: the free track's need on the level before; a row the tables lack
        // reads 0 rather than leave the rest of the row unfilled.
        const auto* before = level < 1 ? nullptr : Passes().FindLevel(gear(0), level - 1);
        SetText("Root/textLv", before ? before->Consume : 0);
    }
}

void PassCheckPanelBase::OnLoadComplete() {
    InitPassIds();
    BindClick("btnMask", &PassCheckPanelBase::CloseSelf);
    BindClick("Win/btnGetAll", &PassCheckPanelBase::OnClickGetAllReward);
    for (const int track : {1, 2}) {
        BindClick(Format("Win/rectLvBtns/btnLv{0}", track),
                  [this, track] { UIManager::OpenWindow(WindowModel::PassCheckBuyPreviewView, {GearOf(track)}); });
    }
    // A touch on a price is a touch on its track's button, not a look at the item.
    costLv1->SetCanClick(false);
    costLv2->SetCanClick(false);
}

/// Its AddEventListener; hiding ends them (RemoveEventListener). A failure in these steps is logged and the show
/// goes on.
void PassCheckPanelBase::OnShow() {
    Guarded([this] {
        Listen(kOnGetBattlePassDataRsp, &PassCheckPanelBase::OnGetBattlePassDataRsp);
        Listen(kOnBattlePassDataRefresh, &PassCheckPanelBase::OnBattlePassDataRefresh);
        if (LogsListeners()) Log::LogWarning("[Test]添加了监听{0}", ToInt(MyPanelModel));
        Passes().GetBattlePassDataReq();
    });
}

void PassCheckPanelBase::OnHide() {
    if (LogsListeners()) Log::LogWarning("[Test]移除了监听{0}", ToInt(MyPanelModel));
}

void PassCheckPanelBase::OnDestroy() {
    // A panel that closes is not hidden first, so its listeners' end is told here as well.
    if (LogsListeners()) Log::LogWarning("[Test]移除了监听{0}", ToInt(MyPanelModel));
    if (timerId > 0) StopTimer(std::exchange(timerId, 0));
}

// The tracks are the type's BattlePass rows in id order (1 to 3, 11 to 13, 21 to 23 and 31 to 33 for the four
// panels), read when the panel loads rather than fixed in each panel, so that the panel follows its table.
void PassCheckPanelBase::InitPassIds() {
    const std::vector<int>* gears = GearsOf(passType);
    const auto at = [gears](size_t track) { return gears && track < gears->size() ? (*gears)[track] : 0; };
    basePassId = at(0);
    pay1PassId = at(1);
    pay2PassId = at(2);
}

int PassCheckPanelBase::GearOf(int track) const {
    return track == 0 ? basePassId : (track == 1 ? pay1PassId : pay2PassId);
}

/// Also its RefreshAll; a failure is caught and logged where the event is handled.
void PassCheckPanelBase::OnGetBattlePassDataRsp() {
    RefreshUI();
    RefreshList(true);
}

void PassCheckPanelBase::OnBattlePassDataRefresh() {
    RefreshUI();
    RefreshList(false);
}

void PassCheckPanelBase::RefreshRestTime(const md::ClientBattlePassData& free) {
    const int64_t diff = free.refreshtime() - ServerManager::ServerTime();
    if (diff < 1) {
        SetText("Win/rectTitle/rectRestTime/textRestTime", "1天");
        return;
    }
    timerId = StartTimer(static_cast<float>(diff), [] { Passes().GetBattlePassDataReq(); });
    const auto days = static_cast<int>(std::floor(static_cast<float>(static_cast<double>(diff) / kSecondsPerDay)));
    SetText("Win/rectTitle/rectRestTime/textRestTime", Format("{0}天", days));
}

void PassCheckPanelBase::RefreshUI() {
    const auto* free = Passes().FindRecord(basePassId);
    if (!free) return;
    if (timerId > 0) StopTimer(std::exchange(timerId, 0));
    const bool showsTime = ShowsRestTime(*free);
    SetActive("Win/rectTitle/rectRestTime", showsTime);
    if (showsTime) RefreshRestTime(*free);
    RefreshHeader(*free);
    for (const int track : {1, 2}) {
        const bool bought = IsBought(GearOf(track));
        SetActive(Format("Win/rectLvBtns/btnLv{0}/imgGotLv{0}", track), bought);
        SetInteractable(Format("Win/rectLvBtns/btnLv{0}", track), !bought);
        const auto [item, count] = PriceOf(GearOf(track));
        (track == 1 ? costLv1 : costLv2)->SetItemAndText(item, count, "", false);
    }
}

void PassCheckPanelBase::RefreshList(bool scroll) {
    const int free = basePassId;
    // A track without level rows has no ladder: the list stands empty under the header.
    mListView.Show(Passes().MaxLevel(free),
                   [this](PassCheckViewItem& row, int index) { row.SetData(passType, index + 1); });
    const auto* record = Passes().FindRecord(free);
    if (!scroll || !record) return;
    const int cur = record->currentbattlepasslevel();
    mListView.ScrollTo(cur > kRowsAboveCurrent ? cur - kRowsAboveCurrent : 0);
}

void PassCheckPanelBase::OnClickGetAllReward() const { Passes().TakeBattlePassRewardReq(true, 0, passType, 0); }

void PassCheckPanel::OnLoadComplete() {
    PassCheckPanelBase::OnLoadComplete();
    BindClick("Win/rectTitle/btnReset", &PassCheckPanel::OnClickReset);
}

// A level row the tables lack costs nothing: the bar and its numbers stay drawn rather than stop at the gap.
void PassCheckPanel::RefreshHeader(const md::ClientBattlePassData& free) {
    const int freeGear = basePassId;
    const int max = Passes().MaxLevel(freeGear);
    const int cur = free.currentbattlepasslevel();
    int spent = 0;
    for (int level = 0; level < cur; ++level) {
        if (const auto* row = Passes().FindLevel(freeGear, level)) spent += row->Consume;
    }
    const auto* resetRow = Configs::BattlePass().Find(freeGear);
    // A pass row without a reset cost reads a reset as free rather than read past the list.
    const int resetCost = resetRow && !resetRow->Consume.empty() ? resetRow->Consume[0].ValueOr(1, 0) : 0;
    const auto* currentRow = Passes().FindLevel(freeGear, cur);
    const int need = cur < max ? (currentRow ? currentRow->Consume : 0) : resetCost;
    const int have = cur < max ? free.process() - spent : free.resetprocess();
    const int resetsLeft = free.maxresetcount() - free.currentresetnum();
    // A need of 0 is a bar already full.
    SetFill("Win/rectTitle/rectExpProgress/imgExp", need > 0 ? static_cast<double>(have) / need : 1.0);
    SetText("Win/rectTitle/rectExpProgress/textExp", Format("{0}/{1}", have, need));
    SetActive("Win/rectTitle/btnReset", have >= need && cur >= max && resetsLeft >= 1);
    std::string tip = "消耗能量来提升战令等级";
    if (cur >= max && resetsLeft < 1) {
        tip = "本月战令已无重置次数!";
        const auto* last = Passes().FindLevel(freeGear, max - 1);
        const int lastCost = last ? last->Consume : 0;
        SetFill("Win/rectTitle/rectExpProgress/imgExp", 1.0);
        SetText("Win/rectTitle/rectExpProgress/textExp", Format("{0}/{1}", lastCost, lastCost));
    } else if (cur >= max) {
        tip = have < need ? "消耗能量可重置本月战令" : "可重置本月战令!";
    }
    SetText("Win/rectTitle/textTip", tip);
}

void PassCheckPanel::OnClickReset() const {
    const auto reset = [] { Passes().ResetBattlePassReq(md::BATTLE_PASS_TYPE_ENERGY); };
    if (IsBought(GearOf(1)) && IsBought(GearOf(2))) return reset();
    ViewHelper::showComfirmView("当前战令还有剩余未激活奖励,是否重置？", reset);
}

void CountedPassCheckPanel::RefreshHeader(const md::ClientBattlePassData& free) {
    const auto* type = Configs::BattlePassType().Find(passType);
    // Without its type row the header shows no title or tip, and the count alone.
    SetText("Win/rectTitle/titleBg/textTitle", type ? type->Name : "");
    SetText("Win/rectTitle/textTip", type ? type->Desc : "");
    SetText("Win/rectTitle/textProcess", Format(format_, free.process()));
}

bool CountedPassCheckPanel::ShowsRestTime(const md::ClientBattlePassData& free) const {
    return showsRestTime_ && free.refreshtime() >= 1;
}

LoginPassCheckPanel::LoginPassCheckPanel()
    : CountedPassCheckPanel(md::BATTLE_PASS_TYPE_LOGIN, "累计登录:<color=green><size=42>{0}</color></size>", false) {}

PassLevelPassCheckPanel::PassLevelPassCheckPanel()
    : CountedPassCheckPanel(md::BATTLE_PASS_TYPE_BATTLE_LEVEL, "累计通关:<color=green><size=42>{0}</color></size>",
                            true) {}

PlayerLevelPassCheckPanel::PlayerLevelPassCheckPanel()
    : CountedPassCheckPanel(md::BATTLE_PASS_TYPE_LEVEL, "当前玩家等级:<color=green><size=42>{0}</color></size>", true) {
}

}  // namespace wk
