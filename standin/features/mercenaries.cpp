// Mercenaries: unlocked with their contract, raised in level with gold and manuals and in quality with their own
// fragments (common ones make up what is missing when the player allows it); two at most go into battle.

#include "standin/features/mercenaries.h"

#include <algorithm>

#include "config/tables/mercenary_config.h"
#include "config/tables/mercenary_level_config.h"
#include "config/tables/mercenary_star_config.h"
#include "proto/growth/ctl_mercenary.pb.h"
#include "proto/map.h"
#include "standin/feature.h"
#include "standin/features/battles.h"
#include "standin/features/star_fragments.h"

namespace wk::standin {
namespace {

// Shared by `Equip`, which refuses a longer list, and by seeding, which stops adding there, so
// both keep to the same limit.
constexpr int kMaxLineUp = 2;
// `Unlock` reads columns 1 and 2 of `ObtainType`, so a shorter row has no price to take.
constexpr int kObtainColumns = 3;

// Holds the very message the client receives: the mercenaries by id, the line-up and the uid.
// Handlers change it in place and copy it or its entries into responses, so there is no second
// copy to keep in step.
struct MercenaryStore {
    md::UserMercenaryData data;
    WK_STATE(MercenaryStore, data)
};

using MercenaryRow = Configs::MercenaryConfigItem;

const MercenaryRow& RowOf(int id) { return Opened(Configs::MercenaryConfig().Find(id), "没有这个佣兵"); }

md::MercenaryData* FindOwned(Player& player, int id) {
    auto* entry = MapFind(MercenariesOf(player).mutable_mercenarydatamap(), id);
    return entry ? entry->mutable_value() : nullptr;
}

// The reference points into the player's map, so changes made through it need no writing back.
md::MercenaryData& Owned(Player& player, int id) {
    md::MercenaryData* mercenary = FindOwned(player, id);
    Require(mercenary != nullptr, "尚未拥有该佣兵");
    return *mercenary;
}

// Checks neither ownership nor payment; callers see to that. The entry is looked up again after
// the put because the local one dies on return.
md::MercenaryData& Own(Player& player, const MercenaryRow& row, int level, int quality) {
    md::MercenaryData mercenary;
    mercenary.set_id(row.ID);
    mercenary.set_num(1);
    mercenary.set_level(level);
    mercenary.set_quality(quality);
    mercenary.set_updatetime(player.Now());
    MapPut(MercenariesOf(player).mutable_mercenarydatamap(), row.ID, mercenary);
    return *FindOwned(player, row.ID);
}

/// Fragments for the step from `quality`, by the mercenary's cost class; 0 when the step costs none.
int StarCost(const MercenaryRow& row, const Configs::MercenaryStarConfigItem& star) {
    // The class picks the column, the current quality the row: class 2 at quality 3 costs
    // `StarUpConsume2` of row 3.
    switch (row.QuailtyEnum) {
        case 1: return star.StarUpConsume1;
        case 2: return star.StarUpConsume2;
        case 3: return star.StarUpConsume3;
        default: return 0;
    }
}

// Each cost is [item, count]; shorter entries count as free, and so does an empty list. Nothing is
// taken here.
bool CanPay(Player& player, const Configs::Array<Configs::Array<int>>& costs) {
    return std::ranges::all_of(
        costs, [&player](const auto& cost) { return cost.Count() < 2 || player.Count(cost[0]) >= cost[1]; });
}

void GetData(Player& player, const md::GetUserMercenaryData&, md::GetUserMercenaryDataRsp& response) {
    *response.mutable_data() = MercenariesOf(player);
    for (const auto& row : Configs::MercenaryConfig()) {
        if (row.IsOpen != 1) continue;
        md::MercenaryConfigData& config = *MapEntry(response.mutable_configdata(), row.ID).mutable_value();
        config.set_id(row.ID);
        config.mutable_obtaintype()->Assign(row.ObtainType.begin(), row.ObtainType.end());
    }
}

void Unlock(Player& player, const md::UnlockMercenary& request, md::UnlockMercenaryRsp& response) {
    const MercenaryRow& row = RowOf(request.id());
    // Ownership and the row's shape are checked before `Take`, so a repeated unlock costs nothing.
    Require(!FindOwned(player, row.ID), "已经拥有该佣兵");
    Require(row.ObtainType.Count() >= kObtainColumns, "该佣兵无法解锁");
    player.Take(row.ObtainType[1], row.ObtainType[2]);
    response.set_id(row.ID);
    *response.mutable_data() = Own(player, row, 1, row.Quailty);
}

void Upgrade(Player& player, const md::UpgradeMercenary& request, md::UpgradeMercenaryRsp& response) {
    const MercenaryRow& row = RowOf(request.id());
    md::MercenaryData& mercenary = Owned(player, row.ID);
    const auto* star = Configs::MercenaryStarConfig().Find(mercenary.quality());
    // The current quality's row holds the price and the next row must exist. With rows 1 to 5,
    // quality 5 finds its own row but no row 6, and is refused before paying.
    Require(star != nullptr && Configs::MercenaryStarConfig().Contains(mercenary.quality() + 1), "已达最高品质");
    PayStarFragments(player, {row.MaterialID, StarCost(row, *star), row.CommonChipId}, request.usecommonfragment(),
                     "碎片不足");
    mercenary.set_quality(mercenary.quality() + 1);
    mercenary.set_updatetime(player.Now());
    response.set_id(row.ID);
    *response.mutable_data() = mercenary;
}

/// One level, or with `IsAll` as many as the items pay for. A step that nothing pays is answered, not refused.
void UpgradeLevel(Player& player, const md::UpgradeMercenaryLevel& request, md::UpgradeMercenaryLevelRsp& response) {
    const MercenaryRow& row = RowOf(request.id());
    md::MercenaryData& mercenary = Owned(player, row.ID);
    bool raised = false;
    // Runs at least once, and again only with `isall`. Each pass reads the price of the level just
    // reached: at level 3 with items for two steps it goes to 4, then 5, then stops unpaid and
    // answers level 5 with `isupgrade` true.
    do {
        const auto* level = Configs::MercenaryLevelConfig().Find(mercenary.level());
        if (!level || !Configs::MercenaryLevelConfig().Contains(mercenary.level() + 1)) break;
        // Asking first lets a shortage end the loop quietly, so levels already paid for are still
        // answered.
        if (!CanPay(player, level->LevelUpConsume)) break;
        player.Take(level->LevelUpConsume);
        mercenary.set_level(mercenary.level() + 1);
        raised = true;
    } while (request.isall());
    response.set_id(row.ID);
    response.set_isupgrade(raised);
    *response.mutable_data() = mercenary;
}

void Equip(Player& player, const md::EquipMercenary& request, md::EquipMercenaryRsp& response) {
    Require(request.id_size() <= kMaxLineUp, "最多只能上阵两名佣兵");
    RequireDistinct(request.id(), {}, "同一名佣兵不能上阵两次");
    // Called only for its refusal. All ids are checked before the list is replaced, so a bad one
    // leaves the old line-up standing; an empty request clears it.
    for (const int id : request.id()) Owned(player, id);
    *MercenariesOf(player).mutable_equipidlist() = request.id();
    *response.mutable_id() = request.id();
}

/// Seeded players have taken on more mercenaries, and raised them further, the further they have come.
void SeedMercenaries(Player& player) {
    const int strength = player.Role().battlelevel();
    int index = 0;
    for (const auto& row : Configs::MercenaryConfig()) {
        // `index` counts mercenaries taken, not rows passed, so the thresholds are 4, 12, 20 and
        // so on: strength 30 takes up to four.
        if (row.IsOpen != 1 || strength < 4 + index * 8) continue;
        // Strength 30 adds 2 to the row's starting quality and gives level 15. Both are capped by
        // the row counts, which relies on the tables being numbered from 1 without gaps.
        const int quality = std::min(row.Quailty + strength / 12, Configs::MercenaryStarConfig().Count());
        Own(player, row, std::clamp(strength / 2, 1, Configs::MercenaryLevelConfig().Count()), quality);
        if (index < kMaxLineUp) MercenariesOf(player).add_equipidlist(row.ID);
        ++index;
    }
}

// Every new role gets its uid here; those not seeded start without mercenaries.
void HandOutStart(Player& player, const RoleCreated&) {
    MercenariesOf(player).set_uid(player.Uid());
    if (player.IsSeeded()) SeedMercenaries(player);
}

void Accompany(Player& player, const LinkDataWanted& wanted) {
    *wanted.link->mutable_mercenarydata() = MercenariesOf(player);
}

}  // namespace

md::UserMercenaryData& MercenariesOf(Player& player) { return player.State<MercenaryStore>().data; }

// Counts all owned mercenaries, not just the line-up. One whose level or quality has no row adds
// nothing at all, not half its value.
int MercenaryAttackOf(Player& player) {
    int attack = 0;
    for (const auto& entry : MercenariesOf(player).mercenarydatamap()) {
        const auto* level = Configs::MercenaryLevelConfig().Find(entry.value().level());
        const auto* star = Configs::MercenaryStarConfig().Find(entry.value().quality());
        if (level && star) attack += level->AddAttackValue + star->AddValue;
    }
    return attack;
}

WK_STANDIN_FEATURE(Mercenaries) {
    routes.Handle<md::CMD_GET_USER_MERCENARY_DATA>(GetData);
    routes.Handle<md::CMD_UNLOCK_MERCENARY>(Unlock);
    routes.Handle<md::CMD_UPGRADE_MERCENARY>(Upgrade);
    routes.Handle<md::CMD_UPGRADE_MERCENARY_LEVEL>(UpgradeLevel);
    routes.Handle<md::CMD_EQUIP_MERCENARY>(Equip);
    routes.On<RoleCreated>(HandOutStart);
    routes.On<LinkDataWanted>(Accompany);
}

}  // namespace wk::standin
