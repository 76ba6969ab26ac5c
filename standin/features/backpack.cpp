// The bag of a backpack battle: refresh counts, bag pieces, unlocking goods and trading tickets for bag coins.

#include "standin/features/backpack.h"
#include "config/enums/item_type.h"
#include "config/enums/shop_type.h"
#include "config/tables/backpack_goods.h"
#include "config/tables/backpack_goods_level.h"
#include "config/tables/backpack_goods_refresh.h"
#include "config/tables/backpack_mode.h"
#include "config/tables/shop_config.h"
#include "engine/base/ordered_map.h"
#include "proto/commerce/ctl_battlepass.pb.h"
#include "proto/instance/ctl_instance.pb.h"
#include "proto/map.h"
#include "proto/system/ctl_system.pb.h"
#include "standin/features/activity_ranks.h"
#include "standin/features/battle_passes.h"
#include "standin/features/battles.h"
#include "standin/features/shop.h"

namespace wk::standin {
namespace {

constexpr int kRefreshTicket = ToInt(EItemType::BackpackRefreshTicket);
/// A run of the mode lasts two weeks from the Monday it began.
constexpr int64_t kRunSeconds = 14 * kSecondsPerDay;
/// 1970-01-01 was a Thursday: runs begin on Mondays, four days later.
constexpr int64_t kFirstMonday = 4 * kSecondsPerDay;

/// The bag's lattice is 5 columns by 7 rows, and a battle's bag starts as the 3 by 3 squares in its middle: the pieces
/// of one battle add at most the squares left.
constexpr int kLatticeCells = 5 * 7;
constexpr int kStartingSquares = 3 * 3;

/// What the player has reached in the run of the backpack mode under way.
struct BackpackProgress {
    int64_t runEnd = 0;
    int highestWon = 0;
    std::map<int, int> bestWave;      ///< By level.
    std::map<int, int64_t> keepTime;  ///< Seconds held, by level.
    WK_STATE(BackpackProgress, runEnd, highestWon, bestWave, keepTime)
};

/// The mode's rules start the progress again with each run; a record kept before runs were told apart is this run's.
bool IsThisRun(Player& player, const BackpackProgress& progress) {
    return progress.runEnd == 0 || progress.runEnd == backpack::RunEnd(player.Now());
}

BackpackProgress& ProgressOf(Player& player) {
    BackpackProgress& progress = player.State<BackpackProgress>();
    if (!IsThisRun(player, progress)) progress = {};
    progress.runEnd = backpack::RunEnd(player.Now());
    return progress;
}

/// Only read, as the board asks it of every player.
int HighestWonThisRun(Player& player) {
    const BackpackProgress& progress = player.Read<BackpackProgress>();
    return IsThisRun(player, progress) ? progress.highestWon : 0;
}

/// The handbook: goods met in a bag, and whether their reward was taken.
struct BackpackHandbook {
    std::map<int, bool> taken;  ///< By goods id.
    WK_STATE(BackpackHandbook, taken)
};

struct BackpackViewedToday {
    bool viewed = false;
    WK_STATE(BackpackViewedToday, viewed)
};

int LastLevel() {
    const auto* last = Configs::BackpackMode().Find(static_cast<int>(Configs::BackpackMode().Count()));
    return last ? last->LevelId : 0;
}

/// The running bag battle: the refreshes used, by kind, in all and in each stage; the squares its pieces added; and
/// the furthest stage reported.
struct BagRun {
    std::string roundId;
    std::map<int, int> used;
    std::map<int, std::map<int, int>> usedByStage;
    int squaresAdded = 0;
    int bestWave = 0;
    WK_STATE(BagRun, roundId, used, usedByStage, squaresAdded, bestWave)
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
    // Stage 0 is the bag before its first wave; a stage past the level's would be a fresh allowance.
    const int stage = Bounded(request.wave(), 0, StagesOf(player.State<RunningBattle>().level), "波次有误");
    int& usedInStage = run.usedByStage[stage][kind];
    Require((total <= 0 || used < total) && (perStage <= 0 || usedInStage < perStage), "刷新次数已用完");
    // Bag coins live in the battle, so only the ticket is the server's to take.
    if (kind == md::BACKPACK_REFRESH_TYPE_ITEM) {
        player.Take(kRefreshTicket, 1, "刷新券不足");
    }
    ++used;
    ++usedInStage;
    Answer(run, request.level(), response);
}

const Configs::BackpackGoodsItem& GoodsOfLevel(int goodsLevel) {
    return Found(Configs::BackpackGoods().Find(Found(Configs::BackpackGoodsLevel().Find(goodsLevel)).GoodsID));
}

/// The cells of a goods' shape.
int CellsOf(const Configs::BackpackGoodsItem& goods) {
    int cells = 0;
    for (const auto& row : goods.GridPosition) cells += static_cast<int>(std::ranges::count(row, 1));
    return cells;
}

bool IsMergeable(const Configs::BackpackGoodsItem& goods) { return goods.IsSynthetic == 1; }

/// A piece's squares stay within the lattice.
void AddSquare(Player& player, const md::AddBackpackSquare& request, md::AddBackpackSquareRsp&) {
    const auto& piece = GoodsOfLevel(request.itemid());
    Require(!IsMergeable(piece), "该物品不是背包格子");
    int& added = RunOf(player).squaresAdded;
    Require(FitsUnder(added, CellsOf(piece), kLatticeCells - kStartingSquares), "背包格子已满");
    added += CellsOf(piece);
}

void Unlock(Player& player, const md::UnlockBackpackItem& request, md::UnlockBackpackItemRsp&) {
    RunOf(player);
    const auto& row = Found(Configs::BackpackGoodsLevel().Find(request.itemid()));
    Require(!row.UsageConsumption.empty() && row.UsageConsumption[0].size() >= 2, "该物品无需解锁");
    const auto& cost = row.UsageConsumption[0];
    player.Take(cost[0], cost[1], "道具不足");
}

void Exchange(Player& player, const md::ExchangeBackpackCoin&, md::ExchangeBackpackCoinRsp&) {
    RunOf(player);
    player.Take(kRefreshTicket, 1, "刷新券不足");
}

/// Whether the offers of the stages through `stage` could hold the goods: the client draws each stage's offer from
/// the mode's row of that stage's number.
bool IsOffered(int goods, int stage) {
    for (int each = 1; each <= stage; ++each) {
        const auto* row = Configs::BackpackMode().Find(each);
        if (row && std::ranges::any_of(row->GoodsWeight, [goods](const auto& weight) {
                return weight.Count() >= 2 && weight[0] == goods;
            }))
            return true;
    }
    return false;
}

/// A report of the coming stage names the items of the stage just played: goods its offers could hold, covering no
/// more than the bag's squares.
void CheckPlaced(const BagRun& run, const md::BackpackData& report) {
    int64_t cells = 0;
    for (const auto& entry : report.itemmap()) {
        const auto& goods = GoodsOfLevel(entry.key());
        Require(IsMergeable(goods) && IsOffered(goods.GoodsID, report.wave() - 1), "战斗数据异常");
        cells = CheckedSum(cells, CheckedProduct(Bounded(entry.value(), 1, kLatticeCells), CellsOf(goods)));
    }
    Require(cells <= kStartingSquares + run.squaresAdded, "战斗数据异常");
}

/// The stages come in order, each reported when the bag opens before it; a report may come again.
void UpdateWave(Player& player, const md::UpdateBackpackWave& request, md::UpdateBackpackWaveRsp&) {
    BagRun& run = RunOf(player);
    const md::BackpackData& report = request.updatebackpackdata();
    const int stages = StagesOf(player.State<RunningBattle>().level);
    Bounded(report.wave(), 1, std::min(run.bestWave + 1, stages), "波次有误");
    CheckPlaced(run, report);
    run.bestWave = std::max(run.bestWave, report.wave());
    // Goods that have fought in a wave are met.
    auto& handbook = player.State<BackpackHandbook>().taken;
    for (const auto& entry : report.itemmap()) handbook.try_emplace(GoodsOfLevel(entry.key()).GoodsID, false);
}

void GetHandbook(Player& player, const md::GetItemRewardData&, md::GetItemRewardDataRsp& response) {
    for (const auto& [goods, taken] : player.State<BackpackHandbook>().taken) {
        md::ItemRewardData& entry = *MapEntry(response.mutable_itemrewarddatamap(), goods).mutable_value();
        entry.set_itemid(goods);
        entry.set_rewardstatus(taken ? md::REWARD_STATUS_RECEIVED : md::REWARD_STATUS_UNCLAIMED);
    }
}

void TakeHandbookReward(Player& player, const md::TakeItemReward& request, md::TakeItemRewardRsp& response) {
    auto& handbook = player.State<BackpackHandbook>().taken;
    ItemRows rewards;
    for (auto& [goods, taken] : handbook) {
        if (taken || (request.itemid() != 0 && goods != request.itemid())) continue;
        taken = true;
        for (const auto& reward : Found(Configs::BackpackGoods().Find(goods)).UnlockReward) rewards.push_back(reward);
    }
    Require(!rewards.empty() || request.itemid() == 0, "暂无奖励可以领取");
    response.set_itemid(request.itemid());
    *response.mutable_rewardlist() = player.Grant(rewards);
}

void View(Player& player, const md::ViewBackpackData&, md::ViewBackpackDataRsp& response) {
    player.Daily<BackpackViewedToday>().viewed = true;
    response.set_isview(true);
}

}  // namespace

int64_t backpack::RunEnd(int64_t now) { return kFirstMonday + ((now - kFirstMonday) / kRunSeconds + 1) * kRunSeconds; }

md::GameDataBackpack backpack::ModeRecord(Player& player, int function) {
    const BackpackProgress& progress = ProgressOf(player);
    const int64_t end = RunEnd(player.Now());
    md::GameDataBackpack record;
    record.set_id(function);
    record.set_gametype(md::InstanceTypeBackpack);
    record.set_isopen(true);
    record.set_starttime(end - kRunSeconds);
    record.set_endtime(end);
    record.set_level(progress.highestWon);
    const int current = std::min(progress.highestWon + 1, LastLevel());
    record.set_curlevel(current);
    record.set_highlevel(progress.highestWon);
    record.set_wave(ValueOr(progress.bestWave, current));
    record.set_keepgametime(ValueOr(progress.keepTime, current));
    record.set_isview(player.Daily<BackpackViewedToday>().viewed);
    return record;
}

int backpack::HighestLevelWon(Player& player) { return HighestWonThisRun(player); }

void backpack::MeetGoods(Player& player, const std::vector<int>& goodsIds) {
    for (const int goods : goodsIds) player.State<BackpackHandbook>().taken.try_emplace(goods, false);
}

bool backpack::RecordResult(Player& player, int level, const md::UpdateInstanceResult& result) {
    BackpackProgress& progress = ProgressOf(player);
    const auto data = DecodedOf<md::ResultDataBackpack>(result.resultdata(), "战斗数据有误");
    const int wave = Bounded(data.wave(), 0, StagesOf(level), "波次有误");
    progress.bestWave[level] = std::max(progress.bestWave[level], wave);
    progress.keepTime[level] = std::max(progress.keepTime[level], result.gametime());
    AddPassProgress(player, md::BATTLE_PASS_TYPE_BACKPACK, 1);
    if (result.battleoutcome() != md::BATTLE_OUTCOME_VICTORY || level <= progress.highestWon) return false;
    progress.highestWon = level;
    return true;
}

namespace {

/// Goods bought with the mode's tickets; those of condition 2 open once the level named is passed.
constexpr int kBackpackShop = ToInt(ShopEnum::ShopType::BackpackShop);
constexpr int kLevelCondition = 2;

/// The mode's board (6, rank id 15) places players by the highest level won in the run.
constexpr int kRankId = 15;

int64_t RankScore(Player& player) {
    if (player.IsSeeded()) return activity_ranks::SeededScore(player, kRankId, LastLevel());
    return HighestWonThisRun(player);
}

void CheckShopLevel(Player& player, const shop::Goods& goods, int) {
    if (goods.BuyCondition != kLevelCondition || goods.BuyConditionParam.empty()) return;
    Require(HighestWonThisRun(player) >= goods.BuyConditionParam[0], "背包关卡进度不足，尚未解锁");
}

}  // namespace

WK_STANDIN_FEATURE(Backpack) {
    shop::Page(kBackpackShop, {.checkBuy = CheckShopLevel});
    activity_ranks::Add(kRankId, RankScore);
    routes.Handle<md::CMD_VIEW_BACKPACK_DATA>(View);
    routes.Handle<md::CMD_GET_ITEM_REWARD_DATA>(GetHandbook);
    routes.Handle<md::CMD_TAKE_ITEM_REWARD>(TakeHandbookReward);
    routes.Handle<md::CMD_GET_REFRESH_DATA>(GetRefreshData);
    routes.Handle<md::CMD_REFRESH_BACKPACK_ITEM>(Refresh);
    routes.Handle<md::CMD_ADD_BACKPACK_SQUARE>(AddSquare);
    routes.Handle<md::CMD_UNLOCK_BACKPACK_ITEM>(Unlock);
    routes.Handle<md::CMD_EXCHANGE_BACKPACK_COIN>(Exchange);
    routes.Handle<md::CMD_UPDATE_BACKPACK_WAVE>(UpdateWave);
}

}  // namespace wk::standin
