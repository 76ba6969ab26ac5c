#include "commerce/pass/battle_pass_panel.h"

#include <exception>
#include <vector>

#include "commerce/pass/battle_pass_manager.h"
#include "commerce/pass/passcheck/lobby_pass_check_manager.h"
#include "commerce/shop/shop_enum.h"
#include "config/enums/item_type.h"
#include "config/tables/activity_battle_pass.h"
#include "config/tables/activity_battle_pass_level.h"
#include "core/format.h"
#include "core/log/log.h"
#include "core/ports.h"
#include "core/timer_mgr.h"
#include "core/util/time_utils.h"
#include "lobby/player/func_type.h"
#include "lobby/shell/lobby_events.h"
#include "ui/view_helper.h"
#include "ui/widgets/prop_item_bar.h"

namespace wk {
namespace {

/// Levels before the current one that stay in view above it.
constexpr int kRowsAbove = 3;
/// The season pass names its levels by number; the others by the login days each needs.
constexpr int kNumberedPassType = 1;
constexpr const char* kRestTime = "Win/GameObject/rectRestTime";

const Configs::ActivityBattlePassItem* FirstRowOf(int groupId) {
    return Configs::ActivityBattlePass().FindIf([groupId](const auto& row) { return row.GroupId == groupId; });
}

/// The tracks of a pass group as its rows stand in the table. The defaults stand for a group the table lacks.
struct GroupTracks {
    TrackGears gears{100, 101, 102};
    int passType = 0;
};

/// The row without a price is the free track; the paid ones are told apart by their first price's count, in the
/// order the table first names those counts, so that a row's place decides which button sells it, not its id.
GroupTracks ResolveTracks(int groupId) {
    const auto price = [](const Configs::ActivityBattlePassItem& row) { return row.Activation[0].ValueOr(1, 0); };
    std::vector<int> prices;
    for (const auto& row : Configs::ActivityBattlePass()) {
        if (row.GroupId == groupId && !row.Activation.empty()) prices.push_back(price(row));
    }
    GroupTracks tracks;
    // A group with one paid track has no second price to match, so it keeps the default tracks.
    if (prices.size() == 1) {
        Log::LogError("BattlePassPanel: pass group {0} has one paid track, not two", groupId);
        return tracks;
    }
    for (const auto& row : Configs::ActivityBattlePass()) {
        if (row.GroupId != groupId) continue;
        if (row.Activation.empty()) {
            tracks.gears[0] = row.Id;
        } else {
            // Two paid rows of one count both name the later of them.
            if (price(row) == prices[0]) tracks.gears[1] = row.Id;
            if (price(row) == prices[1]) tracks.gears[2] = row.Id;
        }
        tracks.passType = row.BattlePassType;
    }
    return tracks;
}

}  // namespace

void BattlePassPanel::OnInit(const Args& args) {
    if (args.empty()) return;
    try {
        groupId = args.Get<int>(0);
    } catch (const std::exception& error) {
        Log::LogError(error.what());
    }
}

void BattlePassPanel::OnDestroy() {
    StopTimer();
    TrackPassView::OnDestroy();
}

void BattlePassPanel::OnLoadComplete() {
    // The base's load also keeps the window below the notch, as it keeps every pass window.
    TrackPassView::OnLoadComplete();
    InitPropItemBar();
}

/// The pass's own coin, topped up on the shop's recharge page: the lobby shop's (14), as the classic shop's (4) is
/// a tab that nothing opens.
void BattlePassPanel::InitPropItemBar() {
    // goldBrickItem, the currency bar on the propItemBar node.
    const auto goldBrickItem = GetWidget<PropItemBar>("Win/rectTitle/PropItemBar");
    goldBrickItem->SetJumpHandle(Action{this, [] { ViewHelper::OpenShopPanel(ToInt(PageType::RechargeShop)); }});
    goldBrickItem->SetItem(ToInt(EItemType::FireCoin));
}

// Like every pass window it opens under the lobby's title bar (the base's step), here with the turntable's currencies,
// so that the turntable's own coins stay in view beside the fire coins of the pass's bar.
void BattlePassPanel::ShowCurrencies() { EventDispatcher::Fire(kNeedRefreshCoinBar, EFuncType::LuckyTurntable); }

// After a claim or an unlock the rows are drawn at once from the pass-check store that the reply has just written,
// without scrolling. Drawn only once the group had been asked for again, a track bought a moment ago would stay on
// sale meanwhile, and its purchase window could be opened and sent a second time.
void BattlePassPanel::OnBattlePassDataRefresh() {
    if (IsDestroy()) return;
    for (const int gear : Tracks()) {
        if (const auto* record = LobbyPassCheckManager::Instance().FindActivityRecord(gear))
            BattlePassManager::Instance().PassData().UpdateSinglePassData_Act(*record);
    }
    RefreshPanel(false, false);
}

// The rows, claims and requests go through the pass service like every pass window's; the pass-check manager's
// handlers see the same replies, and its record of the free track gives the login days, the day and the reset time.
TrackGears BattlePassPanel::Tracks() const { return ResolveTracks(groupId).gears; }

const md::ClientActivityBattlePassData* BattlePassPanel::FreeRecord() const {
    return LobbyPassCheckManager::Instance().FindActivityRecord(Tracks()[0]);
}

void BattlePassPanel::RefreshUI() {
    // The login days stand in for the progress bar.
    SetActive("Win/GameObject/rectExpProgress", false);
    const md::ClientActivityBattlePassData* record = FreeRecord();
    if (!record) return;
    // A group the table lacks (its tracks fall back to 100 to 102) keeps the template's title.
    if (const auto* row = FirstRowOf(groupId)) SetText("Win/titleBg/textTitle", row->BPName);
    SetText("Win/rectTitle/textProcess",
            Format("累计登录:<color=green><size=42>{0}</color></size>", record->process()));
    RefreshRestTime(*record);
}

void BattlePassPanel::RefreshRestTime(const md::ClientActivityBattlePassData& record) {
    StopTimer();
    const int64_t refreshTime = record.refreshtime();
    SetActive(kRestTime, refreshTime >= 1);
    // The login days stand in for the bar, so without a reset time the row has nothing to show.
    SetActive("Win/GameObject", refreshTime >= 1);
    if (refreshTime < 1) return;
    const int64_t rest = refreshTime - ports::ServerTime();
    // Past its refresh the pass waits on the server's next answer, and reads as its last day.
    if (rest < 1) return SetText(kRestTime + std::string("/textRestTime"), "1天");
    timerId = TimerMgr::Add(static_cast<float>(rest), [this](int) {
        timerId = 0;
        RefreshPanel(true);
    });
    SetText(kRestTime + std::string("/textRestTime"), std::to_string(rest / kSecondsPerDay) + "天");
}

void BattlePassPanel::StopTimer() {
    if (timerId > 0) TimerMgr::Remove(timerId);
    timerId = 0;
}

std::string BattlePassPanel::LevelLabel(const PassLevelData& level) const {
    const GroupTracks tracks = ResolveTracks(groupId);
    if (tracks.passType == kNumberedPassType) return TrackPassView::LevelLabel(level);
    if (level.Level() < 1) return "0";
    // The login days that reach the level: the free track's need on the level before it.
    const auto* row = Configs::ActivityBattlePassLevel().Find(LevelRowId(tracks.gears[0], level.Level() - 1));
    // A level the table lacks reads 0 days rather than leave the rest of the row unfilled.
    return std::to_string(row ? row->Consume : 0);
}

float BattlePassPanel::SegmentFill(const PassLevelData& level) const {
    // The line runs up to the middle of the row of the day reached so far.
    const md::ClientActivityBattlePassData* record = FreeRecord();
    const int current = record ? record->currentbattlepasslevel() : 0;
    if (level.Level() < current) return 1;
    return level.Level() == current ? 0.5f : 0;
}

int BattlePassPanel::RowShown(const SinglePassData* /*pass*/) const {
    const md::ClientActivityBattlePassData* record = FreeRecord();
    const int level = record ? record->currentbattlepasslevel() : 0;
    return level > kRowsAbove ? level - kRowsAbove : 0;
}

}  // namespace wk
