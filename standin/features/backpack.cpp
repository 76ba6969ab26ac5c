// The bag of a backpack battle: refresh counts, bag pieces, unlocking goods and trading tickets for bag coins.

#include "config/tables/backpack_goods_level.h"
#include "config/tables/backpack_goods_refresh.h"
#include "config/tables/backpack_mode.h"
#include "proto/instance/ctl_instance.pb.h"
#include "proto/map.h"
#include "standin/features/battles.h"

namespace wk::standin {
namespace {

constexpr int kRefreshTicket = 10201034;

/// The refreshes used in the running bag battle, by kind: in all and in each stage.
struct BagRun {
    std::string roundId;
    std::map<int, int> used;
    std::map<int, std::map<int, int>> usedByStage;
    std::vector<int> pieces;
    int bestWave = 0;
    WK_STATE(BagRun, roundId, used, usedByStage, pieces, bestWave)
};

/// The run of the battle being fought; a new battle starts with nothing used.
BagRun& RunOf(Player& player) {
    const RunningBattle& battle = player.State<RunningBattle>();
    Require(battle.kind == BattleKind::Bag, "不在背包战斗中");
    BagRun& run = player.State<BagRun>();
    if (run.roundId != battle.roundId) run = {battle.roundId};
    return run;
}

/// [total, per stage]; a kind without a row has no limit.
std::pair<int, int> LimitsOf(int kind) {
    const auto* row = Configs::BackpackGoodsRefresh().Find(kind);
    if (!row || row->RefreshLimit.empty() || row->RefreshLimit[0].size() < 2) return {0, 0};
    return {row->RefreshLimit[0][0], row->RefreshLimit[0][1]};
}

void Fill(md::RefreshDataList& list, int kind, int used, bool perStage) {
    const auto [total, stage] = LimitsOf(kind);
    const int limit = perStage ? stage : total;
    if (limit <= 0) return;
    auto* counts = kind == md::BACKPACK_REFRESH_TYPE_FREE   ? list.mutable_freerefreshtimeslist()
                   : kind == md::BACKPACK_REFRESH_TYPE_COIN ? list.mutable_coinrefreshtimeslist()
                                                            : list.mutable_itemrefreshtimeslist();
    counts->Add(used);
    counts->Add(limit);
}

constexpr int kKinds[] = {md::BACKPACK_REFRESH_TYPE_FREE, md::BACKPACK_REFRESH_TYPE_COIN,
                          md::BACKPACK_REFRESH_TYPE_ITEM};

int StagesOf(int level) {
    return static_cast<int>(Found(Configs::BackpackMode().Find(level)).LevelUpKillNumber.size()) + 1;
}

/// Every stage of the level, since the client may ask before it has told the server of the stage it is in.
template <class Reply>
void Answer(BagRun& run, int level, Reply& response) {
    for (const int kind : kKinds) Fill(*response.mutable_mytotalrefreshdata(), kind, run.used[kind], false);
    for (int stage = 1; stage <= StagesOf(level); ++stage) {
        md::RefreshDataList& list = *MapEntry(response.mutable_mywaverefreshdata(), stage).mutable_value();
        for (const int kind : kKinds) Fill(list, kind, run.usedByStage[stage][kind], true);
    }
}

void GetRefreshData(Player& player, const md::GetRefreshData& request, md::GetRefreshDataRsp& response) {
    Answer(RunOf(player), request.level(), response);
}

void Refresh(Player& player, const md::RefreshBackpackItem& request, md::RefreshBackpackItemRsp& response) {
    BagRun& run = RunOf(player);
    const int kind = request.refreshtype();
    Require(std::ranges::find(kKinds, kind) != std::end(kKinds), "刷新类型不正确");
    const auto [total, perStage] = LimitsOf(kind);
    int& used = run.used[kind];
    int& usedInStage = run.usedByStage[request.wave()][kind];
    Require((total <= 0 || used < total) && (perStage <= 0 || usedInStage < perStage), "刷新次数已用完");
    // Bag coins live in the battle, so only the ticket is the server's to take.
    if (kind == md::BACKPACK_REFRESH_TYPE_ITEM) {
        Require(player.Count(kRefreshTicket) >= 1, "刷新券不足");
        player.Take(kRefreshTicket, 1);
    }
    ++used;
    ++usedInStage;
    Answer(run, request.level(), response);
}

void AddSquare(Player& player, const md::AddBackpackSquare& request, md::AddBackpackSquareRsp&) {
    Found(Configs::BackpackGoodsLevel().Find(request.itemid()));
    RunOf(player).pieces.push_back(request.itemid());
}

void Unlock(Player& player, const md::UnlockBackpackItem& request, md::UnlockBackpackItemRsp&) {
    RunOf(player);
    const auto& row = Found(Configs::BackpackGoodsLevel().Find(request.itemid()));
    Require(!row.UsageConsumption.empty() && row.UsageConsumption[0].size() >= 2, "该物品无需解锁");
    const auto& cost = row.UsageConsumption[0];
    Require(player.Count(cost[0]) >= cost[1], "道具不足");
    player.Take(cost[0], cost[1]);
}

void Exchange(Player& player, const md::ExchangeBackpackCoin&, md::ExchangeBackpackCoinRsp&) {
    RunOf(player);
    Require(player.Count(kRefreshTicket) >= 1, "刷新券不足");
    player.Take(kRefreshTicket, 1);
}

void UpdateWave(Player& player, const md::UpdateBackpackWave& request, md::UpdateBackpackWaveRsp&) {
    BagRun& run = RunOf(player);
    run.bestWave = std::max(run.bestWave, request.updatebackpackdata().wave());
}

}  // namespace

WK_STANDIN_FEATURE(Backpack) {
    routes.Handle<md::CMD_GET_REFRESH_DATA>(GetRefreshData);
    routes.Handle<md::CMD_REFRESH_BACKPACK_ITEM>(Refresh);
    routes.Handle<md::CMD_ADD_BACKPACK_SQUARE>(AddSquare);
    routes.Handle<md::CMD_UNLOCK_BACKPACK_ITEM>(Unlock);
    routes.Handle<md::CMD_EXCHANGE_BACKPACK_COIN>(Exchange);
    routes.Handle<md::CMD_UPDATE_BACKPACK_WAVE>(UpdateWave);
}

}  // namespace wk::standin
