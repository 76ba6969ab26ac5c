#include "lobby/battle_tab/challenge_entry.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "config/tables/global_base_config.h"
#include "config/tables/window_text.h"
#include "core/analytics/ta_manager.h"
#include "core/format.h"
#include "core/red_dot/red_dot_id.h"
#include "core/text/language_manager.h"
#include "core/util/time_utils.h"
#include "lobby/launch/lobby_battle_level_manager.h"
#include "lobby/levels/lobby_challenge_manager.h"
#include "net/session/socket_manager.h"
#include "proto/ranking/ctl_leaderboard.pb.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

constexpr int kRulesText = 11;
constexpr int kBuyQuestionText = 1073;
constexpr int kNoRunsLeftText = 1077;
constexpr int kRefreshInText = 54004;
constexpr int kRunPricesRow = 702;

using Record = md::GetChallengeBattleDataRsp;

LobbyChallengeManager& Challenge() { return LobbyChallengeManager::Instance(); }
int Floor(const Record& record) { return std::max(record.currentlevel(), 1); }
// In 64 bits: the counts come from the server and their difference may not fit an int.
int RunsLeft(const Record& record) {
    const int64_t left = int64_t{record.maxcanusecount()} - record.hadusecount();
    return static_cast<int>(
        std::clamp<int64_t>(left, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
bool CanBuy(const Record& record) { return record.hadbuycount() < record.maxcanbuycount(); }

void TATrackStartGame1() {
    const int floor = Floor(Challenge().challengeBattleData.value_or(Record()));
    TAManager::track(TAEvent::abyss_mode_start, {{"abyss_id", 1}, {"current_id", floor}});
}

void OnStartChallengeBattle() {
    LobbyBattleLevelManager::StartChallengeBattle();
    TATrackStartGame1();
}

}  // namespace

void ChallengeEntry::OnInit() {
    const auto& rules = Configs::WindowText().At(kRulesText);
    SetBtnInfoStr(rules.Title, rules.Des);
    BindClick("btnGo", &ChallengeEntry::OnBtnChallengeStartClick);
    BindRedDot("btnGo/RedDotItem", RedDotID::challenge_Kuangchao);
    // As the selector's other ways out, hidden in a build without the window it opens.
    SetActive("btnLeaderBoard", UIManager::IsRegistered(WindowModel::LeaderBoardMainView));
    BindClick("btnLeaderBoard",
              [] { UIManager::OpenWindow(WindowModel::LeaderBoardMainView, {md::LB_TYPE_RANK_CHALLENGE_LEVEL}); });
    ListenWhileShown(kLobbyChallengeBattleDataRefresh, &ChallengeEntry::RefreshChallengeUI);
}

void ChallengeEntry::OnHostShow() { Challenge().GetChallengeBattleDataReq(); }

void ChallengeEntry::RefreshChallengeUI() {
    SetActive(Challenge().IsChallengeEnterOpen());
    const auto& record = Challenge().challengeBattleData;
    if (!record || !Challenge().IsChallengeEnterOpen()) return;
    SetText("textCanChallenge", Format("第 {0} 层", Floor(*record)));
    ShowRank(record->rankidx());
    costItem_->SetCostText(RunsLeft(*record) < 1 && CanBuy(*record) ? "可购买" : ToText(RunsLeft(*record)), true);
    RefreshChallengeRecoverTime(record->refreshtime());
}

std::string ChallengeEntry::SetChallengeRecoverTimeText(int64_t secondsLeft) {
    return LanguageManager::Instance().GetText(kRefreshInText, TimeUtils::FormatSecondToDDHHMM(secondsLeft));
}

void ChallengeEntry::RefreshChallengeRecoverTime(int64_t refreshTime) {
    StartCountdown(refreshTime, SetChallengeRecoverTimeText);
}

void ChallengeEntry::OnBtnChallengeStartClick() {
    Challenge().GetViewChallengeBattleReq();
    const auto& record = Challenge().challengeBattleData;
    // Before the challenge record has come there are no runs to count: the press is dropped.
    if (!record) return;
    if (RunsLeft(*record) > 0) return OnStartChallengeBattle();
    if (!CanBuy(*record)) return ViewHelper::showTipViewByLanguageKey(kNoRunsLeftText);

    const Cost price = Configs::GlobalBaseConfig().At(kRunPricesRow).IntSecondPara.ValueOr(record->hadbuycount(), {});
    // A row that names no price for this purchase offers nothing to buy.
    if (price.size() < 2) return;
    ViewHelper::showComfirmView(
        LanguageManager::Instance().GetText(kBuyQuestionText, price[1], record->hadbuycount() + 1),
        Own([this, price] { BuyAndStart(price); }));
}

Task<> ChallengeEntry::BuyAndStart(Cost price) {
    auto& purse = LobbyPlayerDataManager::Instance();
    if (!purse.CheckEnoughShowQuickBuyPop(price)) co_return;
    // Held until the reply: the entry offers the buy again meanwhile, and a second is priced on what this one leaves.
    const auto spend = purse.HoldSpend(Costs{price});
    if (co_await SocketManager::SendPbMsgTask<md::CMD_BUY_CHALLENGE_COUNT>()) OnStartChallengeBattle();
}

}  // namespace wk
