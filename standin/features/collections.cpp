// Collections: every open collectible is unlocked with its own card at level 1 and star 1, levelled with the level
// row of its quality (lower cards merged up when the player allows it) and starred with its star row and own cards.

#include "standin/features/collections.h"

#include <algorithm>

#include "config/enums/error_code.h"
#include "config/tables/collectibles.h"
#include "config/tables/collectibles_level.h"
#include "config/tables/collectibles_star.h"
#include "config/tables/prop_synthesis.h"
#include "config/tables/shop_config.h"
#include "proto/commerce/ctl_shop.pb.h"
#include "proto/growth/ctl_collectsystem.pb.h"
#include "proto/map.h"
#include "standin/feature.h"
#include "standin/features/battles.h"
#include "standin/features/reward_tags.h"
#include "standin/features/shop.h"

namespace wk::standin {
namespace {

// The first number of a level row's `UpgradeConditions` names the kind of condition, the second
// its threshold. This kind asks for a minimum star; it is the one kind that `LevelUp` checks.
constexpr int kStarCondition = 1;

struct Collections {
    md::UserCollectSystemData data;
    WK_STATE(Collections, data)
};

/// The treasure's big-reward score, by goods.
struct TreasureScores {
    // Keyed by `GoodsId`, so goods on the same page build their scores separately. Readers use
    // `operator[]`, which starts goods never drawn from at 0.
    std::map<int, int> score;
    WK_STATE(TreasureScores, score)
};

// The shop page whose draws earn score. `TakeBigReward` accepts goods of this page alone, so the
// value must match the page registered at the end.
constexpr int kTreasurePage = 307;
// Positions within `BuyExtraPram`: column 0 is the score that one big reward costs, column 1 the
// score that one draw earns. The order of the names must follow the table.
enum ScoreColumn { kScoreNeeded, kScorePerDraw };

using Row = Configs::CollectiblesItem;

const Row& OpenRow(int id) { return Opened(Configs::Collectibles().Find(id), "没有这个藏品"); }

// Null when the player does not own the collectible. Otherwise it points into the stored state, so
// a level or star set through it is kept without writing the record back.
md::CollectData* Owned(Player& player, int id) {
    auto* entry = MapFind(CollectionsOf(player).mutable_datamap(), id);
    return entry ? entry->mutable_value() : nullptr;
}

// The level and star tables are both keyed by quality plus a running number; `field` is the member
// pointer that says which number to match. Null when the table has no such row.
template <class Rows>
const auto* RowOf(const Rows& rows, int quality, int value, auto field) {
    return rows.FindIf([&](const auto& row) { return row.CollectiblesQuality == quality && row.*field == value; });
}

// The search starts at 1, so a quality without rows has top 1 and its collectibles, which begin at
// 1, are refused as already at the maximum.
int TopOf(const auto& rows, int quality, auto field) {
    int top = 1;
    for (const auto& row : rows) {
        if (row.CollectiblesQuality == quality) top = std::max(top, row.*field);
    }
    return top;
}

/// Covers a shortfall of a card by merging the cards below it, bottom up; false when even that is not enough.
bool MergeUp(Player& player, int card, int needed) {
    // In the row of a card, `NextItem` is the card below it, the one consumed, and
    // `SynthesisRatio` is how many of those make one. With 5 needed, 2 held and a ratio of 3, 3
    // are missing and 9 of the lower card must be available.
    const auto* row = Configs::PropSynthesis().Find(card);
    const int missing = needed - player.Count(card);
    if (missing <= 0) return true;
    // The chain ends at a card without a recipe, or with one that names itself, which would
    // otherwise recurse forever.
    if (!row || row->NextItem <= 0 || row->SynthesisRatio < 1 || row->NextItem == card) return false;
    // The lower cards are secured before anything is taken here. Takes and grants happen only as
    // the recursion returns successfully, so a chain that falls short at its lowest card has
    // changed nothing.
    if (!MergeUp(player, row->NextItem, missing * row->SynthesisRatio)) return false;
    player.Take(row->NextItem, missing * row->SynthesisRatio);
    player.Grant(card, missing);
    return true;
}

/// One level more for an owned collectible; false, taking nothing, when it cannot go up.
bool LevelUp(Player& player, md::CollectData& record, bool autoMerge, int* refusal) {
    const Row& row = OpenRow(record.id());
    if (record.level() >=
        TopOf(Configs::CollectiblesLevel(), row.CollectiblesQuality, &Configs::CollectiblesLevelItem::Level)) {
        *refusal = Configs::ERROR_CODE_COLLECT_SYSTEM_MAX_LEVEL;
        return false;
    }
    // The row of the current level holds the price of leaving it: going from 3 to 4 reads row 3.
    const auto* level = RowOf(Configs::CollectiblesLevel(), row.CollectiblesQuality, record.level(),
                              &Configs::CollectiblesLevelItem::Level);
    // Without a row, the condition is an empty array. The conditional yields a temporary, which
    // the reference keeps alive to the end of the function; the same holds for `costs`.
    const auto& condition = level ? level->UpgradeConditions : Configs::Array<int>{};
    // A condition of {1, 3} refuses a collectible at star 2 and lets one at star 3 pass.
    if (condition.Count() > 1 && condition[0] == kStarCondition && record.star() < condition[1]) {
        *refusal = Configs::ERROR_CODE_COLLECT_SYSTEM_UPGRADE_STAR;
        return false;
    }
    const auto& costs = level ? level->UpgradeConsumption : Configs::Array<Configs::Array<int>>{};
    for (const auto& cost : costs) {
        if (cost.Count() < 2) continue;
        // `MergeUp` is reached only for a real shortfall and with the player's consent, as it
        // spends lower cards right away.
        if (player.Count(cost[0]) < cost[1] && !(autoMerge && MergeUp(player, cost[0], cost[1]))) {
            *refusal = Configs::ERROR_CODE_COMMON_ITEM_NOT_ENOUGH;
            return false;
        }
    }
    player.Take(costs);
    record.set_level(record.level() + 1);
    return true;
}

Configs::Array<Configs::Array<int>> StarCosts(const Row& row, int star) {
    const auto* rowOfStar =
        RowOf(Configs::CollectiblesStar(), row.CollectiblesQuality, star, &Configs::CollectiblesStarItem::Star);
    Configs::Array<Configs::Array<int>> costs =
        rowOfStar ? rowOfStar->AdditionalStarConsumption : Configs::Array<Configs::Array<int>>{};
    // The collectible's own consumption is the same at every star and comes on top of the star
    // row's. It is appended to a copy, so the shared table row stays as configured.
    costs.insert(costs.end(), row.StarConsumption.begin(), row.StarConsumption.end());
    return costs;
}

// Unlike levelling, a shortfall here is refused without trying to merge lower cards. `refusal` is
// written only when the result is false.
bool StarUp(Player& player, md::CollectData& record, int* refusal) {
    const Row& row = OpenRow(record.id());
    if (record.star() >=
        TopOf(Configs::CollectiblesStar(), row.CollectiblesQuality, &Configs::CollectiblesStarItem::Star)) {
        *refusal = Configs::ERROR_CODE_COLLECT_SYSTEM_MAX_STAR;
        return false;
    }
    const auto costs = StarCosts(row, record.star());
    for (const auto& cost : costs) {
        if (cost.Count() >= 2 && player.Count(cost[0]) < cost[1]) {
            *refusal = Configs::ERROR_CODE_COMMON_ITEM_NOT_ENOUGH;
            return false;
        }
    }
    player.Take(costs);
    record.set_star(record.star() + 1);
    return true;
}

void GetData(Player& player, const md::GetUserCollectData&, md::GetUserCollectDataRsp& response) {
    *response.mutable_data() = CollectionsOf(player);
    // Lists every open collectible by id, owned or not; the player's own levels and stars travel
    // in `data`.
    for (const Row& row : Configs::Collectibles()) {
        if (row.IsOpen == 1)
            MapEntry(response.mutable_configdata(), row.CollectiblesID).mutable_value()->set_id(row.CollectiblesID);
    }
}

md::CollectData& Own(Player& player, int id) {
    md::CollectData record;
    record.set_id(id);
    record.set_num(1);
    record.set_level(1);
    record.set_star(1);
    record.set_updatetime(player.Now());
    MapPut(CollectionsOf(player).mutable_datamap(), id, record);
    // Looked up again because `record` is a local copy: callers need a reference to the stored
    // one.
    return *Owned(player, id);
}

void Unlock(Player& player, const md::UnlockCollect& request, md::UnlockCollectRsp& response) {
    const Row& row = OpenRow(request.id());
    // Ownership is checked before the cost is taken, so a repeated unlock costs nothing and cannot
    // reset a levelled record to 1.
    Require(!Owned(player, row.CollectiblesID), "已经拥有该藏品", Configs::ERROR_CODE_COLLECT_SYSTEM_OWN);
    player.Take(row.ActivateConsumption);
    response.set_id(row.CollectiblesID);
    *response.mutable_data() = Own(player, row.CollectiblesID);
}

/// Repeats single steps over every owned collectible until none goes further.
template <class Step>
bool RaiseAll(Player& player, Step step) {
    bool any = false;
    // Each pass gives a collectible at most one step, so shared cards are spread instead of spent
    // on the first. Two at level 1 with cards for three equally priced steps both gain one, then
    // one gains another. It ends because every step moves a record towards its table's top.
    for (bool moved = true; moved;) {
        moved = false;
        for (auto& entry : *CollectionsOf(player).mutable_datamap()) {
            // Discarded on purpose: one collectible that cannot go up must not stop the others.
            int refusal = 0;
            if (step(*entry.mutable_value(), &refusal)) moved = any = true;
        }
    }
    return any;
}

void UpgradeLevel(Player& player, const md::UpgradeCollectLevel& request, md::UpgradeCollectLevelRsp& response) {
    response.set_isall(request.isall());
    // Only `isall` without an id raises everything; with an id it is a single upgrade. The bulk
    // reply carries no records, just the flag.
    if (request.isall() && request.id() == 0) {
        const bool any = RaiseAll(player, [&](md::CollectData& record, int* refusal) {
            return LevelUp(player, record, request.autochangeprop(), refusal);
        });
        Require(any, "没有可以升级的藏品", Configs::ERROR_CODE_COLLECT_SYSTEM_NONE_LEVEL_UP);
        return;
    }
    OpenRow(request.id());
    md::CollectData* record = Owned(player, request.id());
    Require(record != nullptr, "尚未拥有该藏品", Configs::ERROR_CODE_COLLECT_SYSTEM_LOCK);
    int refusal = 0;
    Require(LevelUp(player, *record, request.autochangeprop(), &refusal), "藏品无法升级", refusal);
    response.set_id(request.id());
    *response.mutable_data() = *record;
}

void UpgradeStar(Player& player, const md::UpgradeCollectStar& request, md::UpgradeCollectStarRsp& response) {
    response.set_isall(request.isall());
    if (request.isall() && request.id() == 0) {
        const bool any =
            RaiseAll(player, [&](md::CollectData& record, int* refusal) { return StarUp(player, record, refusal); });
        Require(any, "没有可以升星的藏品", Configs::ERROR_CODE_COLLECT_SYSTEM_NONE_STAR_UP);
        return;
    }
    OpenRow(request.id());
    md::CollectData* record = Owned(player, request.id());
    Require(record != nullptr, "尚未拥有该藏品", Configs::ERROR_CODE_COLLECT_SYSTEM_LOCK);
    int refusal = 0;
    Require(StarUp(player, *record, &refusal), "藏品无法升星", refusal);
    response.set_id(request.id());
    *response.mutable_data() = *record;
}

/// A collectible item is owned at once, or, once owned, becomes its card; the client hears which.
void TakeCollectible(Player& player, const ItemGranted& granted) {
    const Row* row = Configs::Collectibles().Find(granted.itemId);
    if (!row || row->IsOpen != 1) return;
    // The collectible lives in the records, not among the items, so its item count is cleared on
    // every grant.
    player.Item(granted.itemId).set_num(0);
    const bool isNew = !Owned(player, row->CollectiblesID);
    if (isNew) {
        Own(player, row->CollectiblesID);
    } else if (!row->ActivateConsumption.empty() && row->ActivateConsumption[0].Count() >= 1) {
        // A duplicate gives the first item of the unlock cost, one per copy granted: two copies
        // give two cards, whatever quantity unlocking asks for.
        player.Grant(row->ActivateConsumption[0][0], granted.count);
    }
    PushRewardTag(player, granted.itemId, granted.count, isNew);
}

// A column missing from the goods' row reads as 0.
int ScoreParam(const shop::Goods& goods, ScoreColumn column) { return goods.BuyExtraPram.ValueOr(column, 0); }

/// Each draw adds to the big-reward score; the draws themselves open the goods' box.
Rewards DrawTreasure(Player& player, const shop::Goods& goods, int count) {
    player.State<TreasureScores>().score[goods.GoodsId] += ScoreParam(goods, kScorePerDraw) * count;
    return shop::OpenBoxes(player, goods, count);
}

void ShowScore(Player& player, const shop::Goods& goods, md::ShopGoods& shown) {
    shown.set_currentextrascore(player.State<TreasureScores>().score[goods.GoodsId]);
    shown.set_extrarewardscore(ScoreParam(goods, kScoreNeeded));
    shown.set_extrarewardbuyonegetscore(ScoreParam(goods, kScorePerDraw));
    *shown.mutable_extrarewardlist() = ToRewards(goods.BuyExtraReward);
}

void TakeBigReward(Player& player, const md::TakeBuyGoodsExtraReward& request,
                   md::TakeBuyGoodsExtraRewardRsp& response) {
    const auto* goods = Configs::ShopConfig().Find(request.goodsid());
    Require(goods && goods->ShopIndex == kTreasurePage, "没有这个商品");
    const int needed = ScoreParam(*goods, kScoreNeeded);
    int& score = player.State<TreasureScores>().score[goods->GoodsId];
    // Requiring at least 1 keeps goods without a configured threshold from paying out at a score
    // of 0.
    Require(needed >= 1 && score >= needed, "积分不足");
    // Only the price is deducted and the rest carries over: at 100 needed, a score of 250 pays for
    // two claims and leaves 50.
    score -= needed;
    response.set_goodsid(goods->GoodsId);
    *response.mutable_rewardlist() = player.Grant(goods->BuyExtraReward);
}

}  // namespace

md::UserCollectSystemData& CollectionsOf(Player& player) {
    md::UserCollectSystemData& data = player.State<Collections>().data;
    // Set on every access, so even a newly created state names its owner before it is sent.
    data.set_uid(player.Uid());
    return data;
}

WK_STANDIN_FEATURE(Collections) {
    routes.Handle<md::CMD_GET_USER_COLLECT_DATA>(GetData);
    routes.Handle<md::CMD_UNLOCK_COLLECT>(Unlock);
    routes.Handle<md::CMD_UPGRADE_COLLECT_LEVEL>(UpgradeLevel);
    routes.Handle<md::CMD_UPGRADE_COLLECT_STAR>(UpgradeStar);
    routes.Handle<md::CMD_TAKE_BUY_GOODS_EXTRA_REWARD>(TakeBigReward);
    routes.On<ItemGranted>(TakeCollectible);
    // Drawing and showing the score hook into the shop's page, while claiming the big reward has
    // its own command above; all three share `TreasureScores`.
    shop::Page(kTreasurePage, {.grant = DrawTreasure, .decorate = ShowScore});
    routes.On<LinkDataWanted>([](Player& player, const LinkDataWanted& wanted) {
        *wanted.link->mutable_collectmap() = CollectionsOf(player).datamap();
    });
}

}  // namespace wk::standin
