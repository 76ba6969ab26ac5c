// The guards: a new role has the default guard unlocked at its first stars and on duty.

#include "standin/features/guards.h"

#include <algorithm>

#include "config/tables/guard_config.h"
#include "config/tables/guard_level_config.h"
#include "proto/growth/ctl_guard.pb.h"
#include "proto/map.h"
#include "standin/features/battles.h"

namespace wk::standin {
namespace {

/// Unlock routes that the server takes a price for; the others are granted by the feature that sells or awards them.
enum ObtainKind { kByItem = 2, kByLevel = 4, kByItemOnly = 5 };

// The last open row marked as default wins if several are. The result is 0 when there is none, and
// Record then looks up id 0 and hands back the record as it stands if no such row exists.
int DefaultGuard() {
    int id = 0;
    for (const auto& guard : Configs::GuardConfig()) {
        if (guard.IsOpen == 1 && guard.IsDefault == 1) id = guard.ID;
    }
    return id;
}

bool IsUnlocked(const md::UserGuardData& record, int id) {
    return MapGet(record.guarddatamap(), id).guardstatus() == md::GUARD_STATUS_UNLOCK;
}

/// A guard joins at its first stars.
md::GuardData& Unlock(md::UserGuardData& record, const Configs::GuardConfigItem& guard) {
    // The returned reference points at the stored entry, so UnlockByItems can copy it straight
    // into its reply. Calling this for a guard already held would set its stars back to the first
    // ones, which is why the callers test IsUnlocked first, apart from the first set-up in Record.
    md::GuardData& entry = *MapEntry(record.mutable_guarddatamap(), guard.ID).mutable_value();
    entry.set_id(guard.ID);
    entry.set_guardstatus(md::GUARD_STATUS_UNLOCK);
    // Star rows are looked up by this number, so a table value of 0 still starts the guard at 1.
    entry.set_level(std::max(guard.OrginStar, 1));
    entry.set_num(1);
    return entry;
}

/// Guards that clearing a campaign level brings come with the level.
void GrantLevelGuards(Player& player, md::UserGuardData& record) {
    // ObtainType holds the kind first and then the campaign level: with {4, 30} the guard joins
    // once battlelevel is 30 or more. Skipping guards already unlocked keeps their upgraded stars.
    for (const auto& guard : Configs::GuardConfig()) {
        const auto& obtain = guard.ObtainType;
        if (guard.IsOpen != 1 || obtain.ValueOr(0, 0) != kByLevel || IsUnlocked(record, guard.ID)) continue;
        if (player.Role().battlelevel() >= obtain.ValueOr(1, 0)) Unlock(record, guard);
    }
}

// The handlers and listeners here reach the guards through this method, so level guards are
// granted lazily on the next access and need no hook on battles. A current guard id above 0 marks
// a record that has had its default guard.
md::UserGuardData& Record(Player& player) {
    md::UserGuardData& record = player.State<Guards>().record;
    if (record.currentguardid() > 0) {
        GrantLevelGuards(player, record);
        return record;
    }
    const auto* guard = Configs::GuardConfig().Find(DefaultGuard());
    if (!guard) return record;
    Unlock(record, *guard);
    record.set_currentguardid(guard->ID);
    record.set_lastequipguardid(guard->ID);
    GrantLevelGuards(player, record);
    return record;
}

const Configs::GuardConfigItem& OpenGuard(int id) {
    const auto& guard = Found(Configs::GuardConfig().Find(id));
    Require(guard.IsOpen == 1, "该护卫尚未开放");
    return guard;
}

// All checks come before Take, so a refused request costs nothing. ObtainType reads as kind, item,
// amount: {2, 500, 30} takes 30 of item 500.
void UnlockByItems(Player& player, const md::UnlockGuard& request, md::UnlockGuardRsp& response) {
    const auto& guard = OpenGuard(request.id());
    md::UserGuardData& record = Record(player);
    Require(!IsUnlocked(record, guard.ID), "已拥有该护卫");
    const auto& obtain = guard.ObtainType;
    const int kind = obtain.ValueOr(0, 0);
    Require((kind == kByItem || kind == kByItemOnly) && obtain.Count() >= 3, "该护卫不能这样解锁");
    player.Take(obtain[1], obtain[2]);
    response.set_id(guard.ID);
    *response.mutable_data() = Unlock(record, guard);
}

void Equip(Player& player, const md::EquipGuard& request, md::EquipGuardRsp& response) {
    md::UserGuardData& record = Record(player);
    Require(IsUnlocked(record, OpenGuard(request.id()).ID), "尚未拥有该护卫");
    record.set_currentguardid(request.id());
    record.set_lastequipguardid(request.id());
    response.set_id(request.id());
}

const Configs::GuardLevelConfigItem* StarRow(int id, int stars) {
    return Configs::GuardLevelConfig().FindIf([&](const auto& row) { return row.HeroID == id && row.Stars == stars; });
}

/// The regular price when it is covered, else the alternative one.
void PayStar(Player& player, const Configs::GuardLevelConfigItem& row) {
    // A price counts as covered only if the list has a first entry of item and amount and the
    // player holds that much. With a regular price of 20 and 15 held, the alternative is chosen
    // and then tested again, so the refusal comes when neither can be paid.
    const auto covered = [&player](const auto& costs) {
        return !costs.empty() && costs[0].Count() >= 2 && player.Count(costs[0][0]) >= costs[0][1];
    };
    const auto& cost = covered(row.StarLevelUpConsume) ? row.StarLevelUpConsume : row.SpecialLevelUpConsume;
    Require(covered(cost), "升星材料不足", Configs::ERROR_CODE_COMMON_ITEM_NOT_ENOUGH);
    player.Take(cost[0][0], cost[0][1]);
}

void Upgrade(Player& player, const md::UpgradeGuard& request, md::UpgradeGuardRsp& response) {
    const auto& guard = OpenGuard(request.id());
    md::UserGuardData& record = Record(player);
    Require(IsUnlocked(record, guard.ID), "尚未拥有该护卫");
    md::GuardData& entry = *MapFind(record.mutable_guarddatamap(), guard.ID)->mutable_value();
    const auto* row = StarRow(guard.ID, entry.level());
    // The row for the present stars holds the price of the next step, and a row for the next stars
    // must exist too. Going from 3 to 4 needs a star limit above 3 and both rows.
    Require(entry.level() < guard.Star && row && StarRow(guard.ID, entry.level() + 1), "已达到最高星级");
    PayStar(player, *row);
    entry.set_level(entry.level() + 1);
    response.set_id(guard.ID);
    *response.mutable_data() = entry;
}

/// A guard's own item, however it was had (a paid offer, a reward), becomes the guard.
void TakeGuardItem(Player& player, const ItemGranted& granted) {
    // A guard's item shares the guard's id, so other items fall out here. The item count is zeroed
    // even when the guard is already held, so a duplicate changes neither its stars nor the bag.
    const auto* guard = Configs::GuardConfig().Find(granted.itemId);
    if (!guard || guard->IsOpen != 1) return;
    md::UserGuardData& record = Record(player);
    if (!IsUnlocked(record, guard->ID)) Unlock(record, *guard);
    player.Item(granted.itemId).set_num(0);
}

void GetData(Player& player, const md::GetUserGuardData&, md::GetUserGuardDataRsp& response) {
    *response.mutable_data() = Record(player);
    // The uid is written on the reply's copy only; the stored record does not carry it from here.
    response.mutable_data()->set_uid(player.Uid());
}

}  // namespace

WK_STANDIN_FEATURE(Guards) {
    routes.Handle<md::CMD_GET_USER_GUARD_DATA>(GetData);
    routes.Handle<md::CMD_UNLOCK_GUARD>(UnlockByItems);
    routes.Handle<md::CMD_EQUIP_GUARD>(Equip);
    routes.Handle<md::CMD_UPGRADE_GUARD>(Upgrade);
    routes.On<ItemGranted>(TakeGuardItem);
    routes.On<LinkDataWanted>(
        [](Player& player, const LinkDataWanted& wanted) { *wanted.link->mutable_guarddata() = Record(player); });
}

}  // namespace wk::standin
