// The turntables. Every open `Turntable` row runs in periods of `TurntableTime` days from the day the role was made.
// A draw picks among the slots by the `FakeWeight` of the round, so the rates that the windows show are the rates
// drawn; a guaranteed row comes at the latest on its `Guaranteed`-th draw. `Type` 1 wheels lose each prize drawn and
// are done after eight draws, until the next period. `Type` 3 wheels are floors of eggs: each draw opens the egg the
// player tapped, and the floor's grand prize leads to the next floor. `Type` 4 wheels are the shop's rotating chests
// (rotating_chests.cpp). See docs/STANDIN.md.

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "config/tables/activity.h"
#include "config/tables/shop_config.h"
#include "config/tables/turntable.h"
#include "config/tables/turntable_reward_content.h"
#include "engine/base/random.h"
#include "proto/activity/ctl_lucky.pb.h"
#include "proto/map.h"
#include "standin/clock.h"
#include "standin/feature.h"
#include "standin/features/activity_ranks.h"
#include "standin/features/rotating_chests.h"
#include "standin/features/turntables.h"

namespace wk::standin {
namespace {

using Row = Configs::TurntableRewardContentItem;

constexpr int kEliminating = 1;
/// Rings drawn one after the other: a ring's big reward opens the next, and the final ring's ends a round.
constexpr int kRings = 2;
constexpr int kFinalRing = 4;
/// Floors of eggs, one floor per `MultiWheel`; the egg tapped is the draw's position.
constexpr int kFloors = 3;
constexpr int kWheelDraws = 8;
constexpr int kDefaultPeriodDays = 7;
/// `RisingPrice` entries are [-, item, count]; `MultPrice` entries [draws, item, -, total].
constexpr int kPriceItem = 1, kSingleCount = 2, kMultDraws = 0, kMultTotal = 3;

struct Wheel {
    int64_t period = 0;
    int total = 0;
    std::vector<int> drawn;
    std::set<int> claimed;
    int chosen = 0;
    /// Draws since each guaranteed row last came.
    std::map<int, int> sinceGuaranteed;
    /// Ring wheels: the ring drawn on now, from 1, and the rounds completed.
    /// Egg floors use them for the floor reached and the floors completed.
    int ring = 1;
    int rounds = 0;
    /// Egg floors: the row opened at each position of the current floor, from 1.
    std::map<int, int> eggs;
    /// The points of every prize drawn this period (`GrandPrizePoints`).
    int score = 0;
    WK_STATE_PART(Wheel, period, total, drawn, claimed, chosen, sinceGuaranteed, ring, rounds, eggs, score)
};

struct Turntables {
    std::map<int, Wheel> wheels;
    WK_STATE(Turntables, wheels)
};

struct TurntableDays {
    std::map<int, int> draws;
    /// Turntables whose missing draw items are bought without asking, for the rest of the day.
    std::set<int> directBuy;
    /// The draw items that the last refused draw of each turntable lacked.
    std::map<int, md::Reward> missing;
    /// Today's points of each turntable.
    std::map<int, int> scores;
    WK_STATE(TurntableDays, draws, directBuy, missing, scores)
};

struct Period {
    int64_t start = 0, end = 0;
};

Period PeriodOf(Player& player, const Configs::TurntableItem& turntable) {
    if (turntable.Type == rotating_chests::kType) {
        const auto rotation = rotating_chests::RotationOf(player, turntable);
        return {rotation.start, rotation.end};
    }
    const int64_t days = turntable.TurntableTime > 0 ? turntable.TurntableTime : kDefaultPeriodDays;
    const int64_t firstDay = player.GetClock().Today() - (player.DayNumber() - 1);
    const int64_t index = (player.DayNumber() - 1) / days;
    const int64_t start = Clock::StartOfDay(firstDay + index * days);
    return {start, start + days * kSecondsPerDay};
}

const Configs::TurntableItem& OpenTurntable(int id) {
    return Opened(Configs::Turntable().Find(id), "活动暂未开放", Configs::ERROR_CODE_LUCKY_NOT_OPEN);
}

/// The player's wheel of this period; a new period starts a fresh one.
Wheel& WheelOf(Player& player, const Configs::TurntableItem& turntable) {
    Wheel& wheel = player.State<Turntables>().wheels[turntable.TurntableID];
    const int64_t period = PeriodOf(player, turntable).start;
    if (wheel.period != period) wheel = Wheel{.period = period};
    return wheel;
}

std::vector<const Row*> RowsOf(int turntableId) {
    std::vector<const Row*> rows;
    for (const auto& row : Configs::TurntableRewardContent()) {
        if (row.TurntableID == turntableId) rows.push_back(&row);
    }
    return rows;
}

/// Ring and egg wheels draw on one layer at a time.
bool IsLayered(const Configs::TurntableItem& turntable) {
    return turntable.Type == kRings || turntable.Type == kFloors;
}

bool IsAlternative(const Row& row) { return row.GrandPrize == 1 && row.ChangeGrandPrize == 1; }

/// The slots of the wheel: the chosen big reward stands in for the alternatives.
std::vector<const Row*> SlotsOf(const Wheel& wheel, int turntableId) {
    std::vector<const Row*> slots;
    for (const Row* row : RowsOf(turntableId)) {
        if (!IsAlternative(*row) || (wheel.chosen == 0 ? row->DefaultGrandPrize == 1 : row->ID == wheel.chosen)) {
            slots.push_back(row);
        }
    }
    return slots;
}

std::vector<const Row*> GuaranteedRows(int turntableId) {
    std::vector<const Row*> rows;
    for (const Row* row : RowsOf(turntableId)) {
        if (row->Guaranteed > 0) rows.push_back(row);
    }
    return rows;
}

/// A guaranteed alternative stands for the big-reward slot, whichever reward that holds.
bool Hits(const Row& guaranteed, const Row& drawn) {
    return guaranteed.ID == drawn.ID || (IsAlternative(guaranteed) && IsAlternative(drawn));
}

int LeftUntil(const Wheel& wheel, const Row& guaranteed) {
    const auto since = wheel.sinceGuaranteed.find(guaranteed.ID);
    return guaranteed.Guaranteed - (since == wheel.sinceGuaranteed.end() ? 0 : since->second);
}

int WeightOf(const Row& row, int round) {
    for (const auto& entry : row.FakeWeight) {
        if (entry.ValueOr(1, 1) == round) return std::max(entry.ValueOr(0, 0), 0);
    }
    return row.FakeWeight.empty() ? 1 : 0;
}

const Row& Pick(const std::vector<const Row*>& slots, int round) {
    int sum = 0;
    for (const Row* row : slots) sum += WeightOf(*row, round);
    if (sum == 0) return *slots[Random::Global().Range(0, std::ssize(slots))];
    int roll = Random::Global().Range(0, sum);
    for (const Row* row : slots) {
        roll -= WeightOf(*row, round);
        if (roll < 0) return *row;
    }
    return *slots.back();
}

const Row& DrawOne(Wheel& wheel, const Configs::TurntableItem& turntable) {
    std::vector<const Row*> slots = SlotsOf(wheel, turntable.TurntableID);
    if (turntable.Type == kEliminating) {
        std::erase_if(slots, [&](const Row* row) { return std::ranges::count(wheel.drawn, row->ID) > 0; });
    }
    if (IsLayered(turntable)) std::erase_if(slots, [&](const Row* row) { return row->MultiWheel != wheel.ring; });
    if (turntable.Type == kFloors) {
        std::erase_if(slots, [&](const Row* row) {
            return std::ranges::any_of(wheel.eggs, [&](const auto& egg) { return egg.second == row->ID; });
        });
    }
    Require(!slots.empty(), "奖励已抽完", Configs::ERROR_CODE_LUCKY_DRAW_ALL);
    const int round = IsLayered(turntable) ? wheel.ring : static_cast<int>(wheel.drawn.size()) + 1;
    const Row* drawn = &Pick(slots, round);
    for (const Row* guaranteed : GuaranteedRows(turntable.TurntableID)) {
        if (LeftUntil(wheel, *guaranteed) > 1) continue;
        const auto forced = std::ranges::find_if(slots, [&](const Row* slot) { return Hits(*guaranteed, *slot); });
        if (forced != slots.end()) drawn = *forced;
        break;
    }
    for (const Row* guaranteed : GuaranteedRows(turntable.TurntableID)) {
        int& since = wheel.sinceGuaranteed[guaranteed->ID];
        since = Hits(*guaranteed, *drawn) ? 0 : since + 1;
    }
    if (turntable.Type == kEliminating) wheel.drawn.push_back(drawn->ID);
    return *drawn;
}

/// Moves a ring wheel on after a draw: past the ring's big reward to the next ring, and round again after the last.
void AdvanceRing(Wheel& wheel, const Row& drawn) {
    if (drawn.GrandPrize != 1) return;
    if (wheel.ring < kFinalRing) {
        ++wheel.ring;
        return;
    }
    wheel.ring = 1;
    ++wheel.rounds;
}

/// The eggs of a floor: one per slot of that floor's `MultiWheel`, the big reward's alternatives sharing one.
int FloorSize(int turntableId, int floor) {
    return static_cast<int>(
        std::ranges::count_if(SlotsOf(Wheel{}, turntableId), [&](const Row* row) { return row->MultiWheel == floor; }));
}

int TopFloor(int turntableId) {
    int top = 1;
    for (const Row* row : RowsOf(turntableId)) top = std::max(top, row->MultiWheel);
    return top;
}

/// Past the floor's grand prize come a fresh floor above and a fresh choice of big reward; after the top floor the
/// floors begin again.
void AdvanceFloor(Wheel& wheel, int turntableId, const Row& drawn) {
    if (drawn.GrandPrize != 1) return;
    wheel.eggs.clear();
    wheel.chosen = 0;
    wheel.ring = wheel.ring < TopFloor(turntableId) ? wheel.ring + 1 : 1;
    ++wheel.rounds;
}

void FillEggs(const Wheel& wheel, google::protobuf::RepeatedPtrField<md::Int32LuckyRewardPosDataEntry>* eggs) {
    for (const auto& [pos, rowId] : wheel.eggs) {
        md::LuckyRewardPosData egg;
        egg.set_pos(pos);
        egg.set_rewardid(rowId);
        egg.set_isopen(true);
        MapPut(eggs, pos, egg);
    }
}

void FillGuarantees(const Wheel& wheel, int turntableId,
                    google::protobuf::RepeatedPtrField<md::Int32Int32Entry>* left) {
    for (const Row* guaranteed : GuaranteedRows(turntableId))
        MapPut(left, guaranteed->ID, LeftUntil(wheel, *guaranteed));
}

/// Ring wheels count their rewards in rounds, the others in draws.
md::REWARD_STATUS StatusOf(const Wheel& wheel, const Configs::TurntableItem& turntable, int threshold) {
    if (wheel.claimed.contains(threshold)) return md::REWARD_STATUS_RECEIVED;
    const int progress = IsLayered(turntable) ? wheel.rounds : wheel.total;
    return progress >= threshold ? md::REWARD_STATUS_UNCLAIMED : md::REWARD_STATUS_DISABLE;
}

/// What one missing draw item costs in the turntable's `ReplaceProp`: the price of the goods that sells it.
std::optional<int> ReplacePrice(const Configs::TurntableItem& turntable) {
    const auto* goods = Configs::ShopConfig().Find(turntable.BuyPriceItem);
    if (turntable.ReplaceProp <= 0 || !goods || goods->MultiplePrice.empty()) return std::nullopt;
    return goods->MultiplePrice[0].ValueOr(2, 0);
}

/// Short of the draw item, a turntable that may be paid otherwise names the price, or pays it when told to today.
/// True when the draw can go on.
bool PayShortfall(Player& player, const Configs::TurntableItem& turntable, int item, int count,
                  md::TryLuckyRsp& response) {
    const int missing = count - player.Count(item);
    const auto price = ReplacePrice(turntable);
    if (missing <= 0 || !price) return true;
    auto& today = player.Daily<TurntableDays>();
    if (today.directBuy.contains(turntable.TurntableID)) {
        player.Take(turntable.ReplaceProp, *price * missing);
        player.Grant(item, missing);
        return true;
    }
    md::LuckyPriceData& offer = *response.mutable_pricedata();
    offer.mutable_needcost()->set_itemid(item);
    offer.mutable_needcost()->set_quantity(missing);
    today.missing[turntable.TurntableID] = offer.needcost();
    offer.mutable_replaceitem()->set_itemid(turntable.ReplaceProp);
    offer.mutable_replaceitem()->set_quantity(*price * missing);
    offer.set_id(turntable.TurntableID);
    response.set_id(turntable.TurntableID);
    return false;
}

void GetOpenList(Player& player, const md::GetOpenLuckyList&, md::GetOpenLuckyListRsp& response) {
    for (const auto& turntable : Configs::Turntable()) {
        if (turntable.IsOpen != 1) continue;
        const Period period = PeriodOf(player, turntable);
        md::OpenLuckyData& open = *response.add_openlist();
        open.set_id(turntable.TurntableID);
        open.set_funcid(turntable.FunctionID);
        open.set_starttime(period.start);
        open.set_endtime(period.end);
    }
}

void GetData(Player& player, const md::GetLuckyData& request, md::GetLuckyDataRsp& response) {
    const auto& turntable = OpenTurntable(request.id());
    const Wheel& wheel = WheelOf(player, turntable);
    response.set_id(turntable.TurntableID);
    response.set_isopen(true);
    if (turntable.Type == rotating_chests::kType) return rotating_chests::FillData(player, turntable, response);
    for (const int id : wheel.drawn) response.add_eliminatehaddrawid(id);
    response.set_totaldrawcount(wheel.total);
    response.set_maxdrawcount(turntable.Type == kEliminating ? kWheelDraws : 0);
    for (const auto& reward : turntable.TotalRewards) {
        MapPut(response.mutable_extrarewardstatusmap(), reward.ValueOr(0, 0),
               StatusOf(wheel, turntable, reward.ValueOr(0, 0)));
    }
    FillGuarantees(wheel, turntable.TurntableID, response.mutable_guaranteedleftcountmap());
    response.set_selectbigpricerewardid(wheel.chosen);
    if (turntable.Type == kRings) {
        response.set_sequencebigrewardcurrentround(wheel.ring);
        response.set_maxsequencebigrewardcurrentround(kFinalRing);
        response.set_sequencebigrewardhaddrawround(wheel.rounds);
    }
    if (turntable.Type == kFloors) {
        response.set_sequencebigrewardcurrentround(wheel.ring);
        response.set_maxsequencebigrewardcurrentround(TopFloor(turntable.TurntableID));
        response.set_sequencebigrewardhaddrawround(wheel.rounds);
        response.set_currentlayermaxshowrewardcount(FloorSize(turntable.TurntableID, wheel.ring));
        FillEggs(wheel, response.mutable_currentroundrewardposdatamap());
    }
    response.set_canstartselectbigpricerewardid(true);
    response.set_dayrefreshtime(player.GetClock().NextMidnight());
    response.set_daydrawcount(player.Daily<TurntableDays>().draws[turntable.TurntableID]);
    response.set_totalscore(wheel.score);
    response.set_todayscore(player.Daily<TurntableDays>().scores[turntable.TurntableID]);
}

void Draw(Player& player, const md::TryLucky& request, md::TryLuckyRsp& response) {
    const auto& turntable = OpenTurntable(request.id());
    if (turntable.Type == rotating_chests::kType) return rotating_chests::Draw(player, turntable, request, response);
    Wheel& wheel = WheelOf(player, turntable);
    const bool single = request.count() == 1;
    const auto& prices = single ? turntable.RisingPrice : turntable.MultPrice;
    Require(!prices.empty(), "抽奖次数不正确");
    const auto& price = prices[std::min<int>(static_cast<int>(wheel.drawn.size()), prices.Count() - 1)];
    Require(single || request.count() == price.ValueOr(kMultDraws, 0), "抽奖次数不正确");
    Require(turntable.Type != kEliminating || std::ssize(wheel.drawn) + request.count() <= kWheelDraws, "奖励已抽完",
            Configs::ERROR_CODE_LUCKY_DRAW_ALL);
    if (turntable.Type == kFloors) {
        Require(single && request.selectpos() >= 1 &&
                    request.selectpos() <= FloorSize(turntable.TurntableID, wheel.ring) &&
                    !wheel.eggs.contains(request.selectpos()),
                "请选择未砸开的金蛋");
    }
    const int item = price.ValueOr(kPriceItem, 0), cost = price.ValueOr(single ? kSingleCount : kMultTotal, 0);
    if (!PayShortfall(player, turntable, item, cost, response)) return;
    player.Take(item, cost);
    for (int i = 0; i < request.count(); ++i) {
        const int ring = wheel.ring;
        const Row& drawn = DrawOne(wheel, turntable);
        response.add_haddrawidlist(drawn.ID);
        if (turntable.Type == kRings) {
            md::SequenceBigRewardDrawData& step = *response.add_sequencebigrewarddrawdatalist();
            step.set_id(drawn.ID);
            step.set_round(ring);
            step.set_rewardid(drawn.RewardID);
            AdvanceRing(wheel, drawn);
        }
        if (turntable.Type == kFloors) {
            // The reply shows the floor as it was smashed; the next floor comes with the data asked for after.
            wheel.eggs[request.selectpos()] = drawn.ID;
            response.set_sequencebigrewardcurrentround(wheel.ring);
            FillEggs(wheel, response.mutable_currentroundrewardposdatamap());
            AdvanceFloor(wheel, turntable.TurntableID, drawn);
        }
        *response.add_rewardlist() = player.Grant(drawn.RewardID, drawn.ItemCount);
        wheel.score += drawn.GrandPrizePoints;
        player.Daily<TurntableDays>().scores[turntable.TurntableID] += drawn.GrandPrizePoints;
    }
    wheel.total += request.count();
    player.Daily<TurntableDays>().draws[turntable.TurntableID] += request.count();
    response.set_id(turntable.TurntableID);
    response.set_haddrawid(response.haddrawidlist(response.haddrawidlist_size() - 1));
    FillGuarantees(wheel, turntable.TurntableID, response.mutable_guaranteedleftcountmap());
    response.set_daydrawcount(player.Daily<TurntableDays>().draws[turntable.TurntableID]);
}

void BuyItems(Player& player, const md::BuyLuckyItem& request, md::BuyLuckyItemRsp&) {
    const auto& turntable = OpenTurntable(request.id());
    auto& today = player.Daily<TurntableDays>();
    const auto price = ReplacePrice(turntable);
    const md::Reward missing = today.missing[turntable.TurntableID];
    Require(price && missing.quantity() > 0, "无需购买");
    player.Take(turntable.ReplaceProp, *price * static_cast<int>(missing.quantity()));
    player.Grant(static_cast<int>(missing.itemid()), static_cast<int>(missing.quantity()));
    today.missing.erase(turntable.TurntableID);
    if (request.todaydirectbuy()) today.directBuy.insert(turntable.TurntableID);
}

/// Pays the reward of the progress named, or every one due for 0.
void TakeExtraReward(Player& player, const md::TakeLuckyExtraReward& request, md::TakeLuckyExtraRewardRsp& response) {
    const auto& turntable = OpenTurntable(request.id());
    Wheel& wheel = WheelOf(player, turntable);
    for (const auto& reward : turntable.TotalRewards) {
        const int threshold = reward.ValueOr(0, 0);
        if (request.progress() != 0 && threshold != request.progress()) continue;
        if (StatusOf(wheel, turntable, threshold) != md::REWARD_STATUS_UNCLAIMED) continue;
        wheel.claimed.insert(threshold);
        *response.add_rewardlist() = player.Grant(reward.ValueOr(1, 0), reward.ValueOr(2, 0));
    }
    Require(!response.rewardlist().empty(), "暂无可领取的奖励", Configs::ERROR_CODE_LUCKY_NO_REWARD);
    response.set_id(turntable.TurntableID);
    for (const auto& reward : turntable.TotalRewards) {
        MapPut(response.mutable_extrarewardstatusmap(), reward.ValueOr(0, 0),
               StatusOf(wheel, turntable, reward.ValueOr(0, 0)));
    }
}

void SelectBigReward(Player& player, const md::LuckySelectBigReward& request, md::LuckySelectBigRewardRsp& response) {
    const auto& turntable = OpenTurntable(request.id());
    const auto* row = Configs::TurntableRewardContent().Find(request.rewardid());
    Require(row && row->TurntableID == turntable.TurntableID && IsAlternative(*row), "请选择大奖");
    WheelOf(player, turntable).chosen = row->ID;
    response.set_id(turntable.TurntableID);
    response.set_rewardid(row->ID);
}

/// Rank kinds of an activity's boards (`SpecificType`): today's points and the period's.
constexpr int kTodayBoard = 101, kTotalBoard = 102;
/// Seeded players' scores reach about this much: a day's points, a period's beyond it, and eggs smashed.
constexpr int64_t kSeededTodayMost = 400, kSeededTotalMost = 2400, kSeededEggsMost = 80;

const Configs::TurntableItem* TurntableOfFunction(int functionId) {
    if (functionId <= 0) return nullptr;
    for (const auto& turntable : Configs::Turntable()) {
        if (turntable.FunctionID == functionId && turntable.IsOpen == 1) return &turntable;
    }
    return nullptr;
}

int64_t TodayPoints(Player& player, int rankId, const Configs::TurntableItem& turntable) {
    if (player.IsSeeded()) return activity_ranks::SeededScore(player, rankId, kSeededTodayMost);
    return player.Daily<TurntableDays>().scores[turntable.TurntableID];
}

/// A seeded player's period holds at least today's points of the day board beside it.
int64_t PeriodPoints(Player& player, int rankId, int todayRankId, const Configs::TurntableItem& turntable) {
    if (player.IsSeeded()) {
        return activity_ranks::SeededScore(player, rankId, kSeededTotalMost) +
               activity_ranks::SeededScore(player, todayRankId, kSeededTodayMost);
    }
    return WheelOf(player, turntable).score;
}

int64_t EggsSmashed(Player& player, int rankId, const Configs::TurntableItem& turntable) {
    if (player.IsSeeded()) return activity_ranks::SeededScore(player, rankId, kSeededEggsMost);
    return WheelOf(player, turntable).total;
}

/// The id of the function's day board, 0 without one.
int TodayBoardOf(int functionId) {
    for (const auto& row : Configs::Activity()) {
        if (row.FunctionId == functionId && row.SpecificType == kTodayBoard) return row.ID;
    }
    return 0;
}

/// The lotteries' boards: a day or period board of a function with a turntable ranks its points; the game-play
/// activity of floors of eggs (the one naming that turntable in `IntParam`) ranks the eggs smashed under its own id.
void AddBoards() {
    for (const auto& row : Configs::Activity()) {
        const Configs::TurntableItem* turntable = TurntableOfFunction(row.FunctionId);
        if (!turntable) continue;
        const int id = row.ID;
        if (row.SpecificType == kTodayBoard) {
            activity_ranks::Add(
                id, [id, turntable](Player& player) { return TodayPoints(player, id, *turntable); },
                activity_ranks::Period::Day);
        } else if (row.SpecificType == kTotalBoard) {
            activity_ranks::Add(id, [id, day = TodayBoardOf(row.FunctionId), turntable](Player& player) {
                return PeriodPoints(player, id, day, *turntable);
            });
        } else if (row.IntParam == turntable->TurntableID && turntable->Type == kFloors) {
            activity_ranks::Add(id, [id, turntable](Player& player) { return EggsSmashed(player, id, *turntable); });
        }
    }
}

}  // namespace

void DrawOnTurntable(Player& player, int functionId, int count, int times) {
    const Configs::TurntableItem* turntable = TurntableOfFunction(functionId);
    if (!turntable) return;
    md::TryLucky request;
    request.set_id(turntable->TurntableID);
    request.set_count(count);
    for (int i = 0; i < times; ++i) {
        md::TryLuckyRsp response;
        Draw(player, request, response);
    }
}

WK_STANDIN_FEATURE(Turntables) {
    AddBoards();
    routes.Handle<md::CMD_GET_OPEN_LUCKY_LIST>(GetOpenList);
    routes.Handle<md::CMD_GET_LUCKY_DATA>(GetData);
    routes.Handle<md::CMD_TRY_LUCKY>(Draw);
    routes.Handle<md::CMD_BUY_LUCKY_ITEM>(BuyItems);
    routes.Handle<md::CMD_TAKE_LUCKY_EXTRA_REWARD>(TakeExtraReward);
    routes.Handle<md::CMD_LUCKY_SELECT_BIG_REWARD>(SelectBigReward);
    routes.On<LobbyPushWanted>(rotating_chests::AnnounceRotation);
}

}  // namespace wk::standin
