// The rotating weapon chests: each `Type` 4 turntable shows one goods of its `RotationList` at a time, the same for
// everyone, for `TurntableTime` days; a draw opens that goods' box. See docs/STANDIN.md.

#include "standin/features/rotating_chests.h"

#include <algorithm>
#include <map>
#include <set>

#include "config/enums/error_code.h"
#include "config/enums/interstitial_pop_behavior.h"
#include "config/tables/shop_config.h"
#include "proto/lobby/ctl_lobbypush.pb.h"
#include "proto/map.h"
#include "standin/clock.h"
#include "standin/feature.h"
#include "standin/features/shop.h"

namespace wk::standin::rotating_chests {
namespace {

constexpr int kDefaultRotationDays = 3;
constexpr int kDefaultDayLimit = 50;
constexpr int kFreeDrawsADay = 1;
/// `MultPrice` [0] is [draws, price item, price of one draw, total].
constexpr int kPriceItem = 1, kUnitPrice = 2;
/// `Minimum` is [minor cycle, minor quality, major cycle, major quality].
constexpr int kMinorCycle = 0, kMinorQuality = 1, kMajorCycle = 2, kMajorQuality = 3;
/// Keys of the pity counters as the client reads them.
constexpr int kMinorKey = 1, kMajorKey = 2;

struct RotatingChestPity {
    /// The rotation the counts belong to: a new rotation starts them again.
    int64_t rotation = 0;
    int sinceMinor = 0;
    int sinceMajor = 0;
    WK_STATE_PART(RotatingChestPity, rotation, sinceMinor, sinceMajor)
};

struct RotatingChests {
    std::map<int, RotatingChestPity> pity;
    WK_STATE(RotatingChests, pity)
};

struct RotatingChestDays {
    std::map<int, int> draws;
    std::set<int> freeUsed;
    WK_STATE(RotatingChestDays, draws, freeUsed)
};

/// The rotation each chest was last announced with; a chest not yet in the map has not been heard of.
struct RotatingChestAnnounced {
    std::map<int, int64_t> rotation;
    WK_STATE(RotatingChestAnnounced, rotation)
};

struct Pity {
    int minorCycle, minorQuality, majorCycle, majorQuality;
};

Pity PityOf(const Configs::TurntableItem& turntable) {
    const auto& m = turntable.Minimum;
    return {m.ValueOr(kMinorCycle, 0), m.ValueOr(kMinorQuality, 0), m.ValueOr(kMajorCycle, 0),
            m.ValueOr(kMajorQuality, 0)};
}

int DayLimit(const Configs::TurntableItem& turntable) {
    return turntable.IntParam > 0 ? turntable.IntParam : kDefaultDayLimit;
}

RotatingChestPity& PityState(Player& player, const Configs::TurntableItem& turntable) {
    RotatingChestPity& pity = player.State<RotatingChests>().pity[turntable.TurntableID];
    const int64_t rotation = RotationOf(player, turntable).start;
    if (pity.rotation != rotation) pity = {.rotation = rotation};
    return pity;
}

int FreeLeft(Player& player, const Configs::TurntableItem& turntable) {
    return player.Daily<RotatingChestDays>().freeUsed.contains(turntable.TurntableID) ? 0 : kFreeDrawsADay;
}

void FillPity(const RotatingChestPity& state, const Pity& pity,
              google::protobuf::RepeatedPtrField<md::Int32Int32Entry>* left) {
    if (pity.minorCycle > 0) MapPut(left, kMinorKey, pity.minorCycle - state.sinceMinor);
    if (pity.majorCycle > 0) MapPut(left, kMajorKey, pity.majorCycle - state.sinceMajor);
}

/// Free once a day for a single draw; then a ticket a draw when the player holds enough of them; else the price.
void Pay(Player& player, const Configs::TurntableItem& turntable, int count) {
    auto& today = player.Daily<RotatingChestDays>();
    if (count == 1 && FreeLeft(player, turntable) > 0) {
        today.freeUsed.insert(turntable.TurntableID);
        return;
    }
    if (turntable.ReplaceProp > 0 && player.Count(turntable.ReplaceProp) >= count) {
        return player.Take(turntable.ReplaceProp, count);
    }
    Require(!turntable.MultPrice.empty(), "抽取价格有误");
    const int item = turntable.MultPrice[0].ValueOr(kPriceItem, 0);
    const int64_t cost = CheckedProduct(turntable.MultPrice[0].ValueOr(kUnitPrice, 0), count);
    Require(player.Count(item) >= cost, "钻石不足", Configs::ERROR_CODE_COMMON_CURRENCY_NOT_ENOUGH);
    player.Take(item, ItemCount(cost));
}

/// The quality this draw must reach: the major pity's when it is due, else the minor's, else none.
int GuaranteedNow(const RotatingChestPity& state, const Pity& pity) {
    if (pity.majorCycle > 0 && state.sinceMajor >= pity.majorCycle) return pity.majorQuality;
    if (pity.minorCycle > 0 && state.sinceMinor >= pity.minorCycle) return pity.minorQuality;
    return 0;
}

/// A drop at a pity's quality starts that pity again.
void CountDrop(RotatingChestPity& state, const Pity& pity, const Rewards& drop) {
    int best = 0;
    for (const md::Reward& reward : drop) best = std::max(best, shop::QualityOfItem(static_cast<int>(reward.itemid())));
    if (pity.majorQuality > 0 && best >= pity.majorQuality) state.sinceMajor = 0;
    if (pity.minorQuality > 0 && best >= pity.minorQuality) state.sinceMinor = 0;
}

}  // namespace

Rotation RotationOf(const Player& player, const Configs::TurntableItem& turntable) {
    const int64_t days = turntable.TurntableTime > 0 ? turntable.TurntableTime : kDefaultRotationDays;
    const int64_t today = player.GetClock().Today();
    const int64_t index = today >= 0 ? today / days : (today - days + 1) / days;
    Rotation rotation{.start = Clock::StartOfDay(index * days), .end = Clock::StartOfDay((index + 1) * days)};
    if (const int count = turntable.RotationList.Count(); count > 0)
        rotation.goodsId = turntable.RotationList[static_cast<int>(index % count)];
    return rotation;
}

void FillData(Player& player, const Configs::TurntableItem& turntable, md::GetLuckyDataRsp& response) {
    response.set_currenttimerotationid(RotationOf(player, turntable).goodsId);
    response.set_canfreeusecount(FreeLeft(player, turntable));
    response.set_daydrawcount(player.Daily<RotatingChestDays>().draws[turntable.TurntableID]);
    response.set_daydrawlimit(DayLimit(turntable));
    FillPity(PityState(player, turntable), PityOf(turntable), response.mutable_guaranteedleftcountmap());
}

void Draw(Player& player, const Configs::TurntableItem& turntable, const md::TryLucky& request,
          md::TryLuckyRsp& response) {
    const auto* goods = Configs::ShopConfig().Find(RotationOf(player, turntable).goodsId);
    Require(goods, "宝箱暂未开放", Configs::ERROR_CODE_LUCKY_NOT_OPEN);
    int& drawsToday = player.Daily<RotatingChestDays>().draws[turntable.TurntableID];
    CountOf(request.count(), kMaxItemCount, "抽取次数不正确");
    Require(FitsUnder(drawsToday, request.count(), DayLimit(turntable)), "今日抽取次数已用完");
    Pay(player, turntable, request.count());
    RotatingChestPity& state = PityState(player, turntable);
    const Pity pity = PityOf(turntable);
    for (int i = 0; i < request.count(); ++i) {
        ++state.sinceMinor;
        ++state.sinceMajor;
        const Rewards drop = shop::OpenBox(player, goods->ItemID, GuaranteedNow(state, pity));
        CountDrop(state, pity, drop);
        for (const md::Reward& reward : drop) *response.add_rewardlist() = reward;
    }
    drawsToday += request.count();
    response.set_id(turntable.TurntableID);
    response.set_daydrawcount(drawsToday);
    response.set_daydrawlimit(DayLimit(turntable));
    FillPity(state, pity, response.mutable_guaranteedleftcountmap());
}

void AnnounceRotation(Player& player, const LobbyPushWanted& wanted) {
    if (wanted.push->id() != Configs::INTERSTITIAL_POP_BEHAVIOR_ROTATINGWEAPONCHEST) return;
    *wanted.withheld = true;
    auto& announced = player.State<RotatingChestAnnounced>().rotation;
    for (const auto& turntable : Configs::Turntable()) {
        if (turntable.Type != kType || turntable.IsOpen != 1) continue;
        const Rotation rotation = RotationOf(player, turntable);
        if (rotation.goodsId == 0) continue;
        const auto [known, first] = announced.try_emplace(turntable.TurntableID, rotation.start);
        // A player meeting the chests for the first time has seen no rotation change.
        if (first || known->second == rotation.start) continue;
        known->second = rotation.start;
        md::NoticeNewTimeRotation notice;
        notice.set_id(turntable.TurntableID);
        notice.set_currentrandomid(rotation.goodsId);
        notice.set_starttime(rotation.start);
        notice.set_endtime(rotation.end);
        notice.mutable_data()->set_id(turntable.TurntableID);
        notice.mutable_data()->set_isopen(true);
        FillData(player, turntable, *notice.mutable_data());
        wanted.push->set_data(notice.SerializeAsString());
        *wanted.withheld = false;
        return;
    }
}

}  // namespace wk::standin::rotating_chests
