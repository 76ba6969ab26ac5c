// Guns: every player's copies with their quality levels, the equipped one, the weaponry level and the collection.
// Composing raises a copy by consuming others or fodder items, resetting returns a copy to the lowest level of its
// quality type with the fodder that was paid for the steps it undoes, and the weaponry level is bought level by level.

#include "standin/features/guns.h"

#include <algorithm>
#include <cmath>

#include "config/enums/default_ids.h"
#include "config/enums/item_id_range.h"
#include "config/tables/new_gun_quality.h"
#include "config/tables/new_weapon.h"
#include "config/tables/new_weapon_ability_config.h"
#include "config/tables/new_weapon_level_consumption.h"
#include "config/tables/new_weapon_quality_config.h"
#include "config/tables/new_weaponbasic.h"
#include "proto/growth/ctl_newweapon.pb.h"
#include "proto/map.h"
#include "standin/feature.h"
#include "standin/features/battles.h"

namespace wk::standin {
namespace {

// The weapon that HandOutStarter gives at quality 1, and the one GunAttackOf falls back to when no
// equipped copy is found.
constexpr int kStarterGun = kDefaultWeaponId;
// A gun item id is the weapon id times this factor plus the quality, so weapon 404002 at quality 3
// is item 40400203. NewGunQuality rows are looked up by the same number.
constexpr int kGunItemFactor = 100;
/// Copy ids are numbers, as a gun shared in chat carries its copy's id in a link that holds numbers alone, and stand
/// far above the small numbers that the client gives its fodder entries in the same lists.
constexpr int64_t kFirstCopyId = 100'000'000'000;

// Per-player gun state. Code outside AddCopy and HandOutStarter reaches `data` through GunsOf or
// ReadGunsOf, which make sure the starter has been handed out first.
struct GunStore {
    md::UserNewWeaponData data;
    // Counts the copies ever added, not those still held. It never goes down, so the id of a
    // consumed copy is not given to a later one.
    int lastCopy = 0;
    // Set once the starter has been handed out; it keeps HandOutStarter from running twice.
    bool created = false;
    /// The fodder items paid for each step of each copy, by copy id, the quality the step rose from, then item: a reset
    /// gives back what was paid for the steps it undoes.
    std::map<std::string, std::map<int, std::map<int, int>>> paidSteps;
    WK_STATE(GunStore, data, lastCopy, created, paidSteps)
};

using Copy = md::WeaponData;
using QualityRow = Configs::NewWeaponQualityConfigItem;

bool IsGunItem(int itemId) { return kNewGunIds.Contains(itemId); }
int GunItemOf(const Copy& copy) { return copy.weaponid() * kGunItemFactor + copy.quality(); }

GunStore& StoreOf(Player& player) { return player.State<GunStore>(); }

// Returns a pointer to the stored copy, so writes through it change the player's data; null when
// the player has no copy with that id.
Copy* FindCopy(Player& player, const std::string& uid) {
    auto* entry = MapFind(GunsOf(player).mutable_weapondatamap(), uid);
    return entry ? entry->mutable_value() : nullptr;
}

Copy& OwnedCopy(Player& player, const std::string& uid) {
    Copy* copy = FindCopy(player, uid);
    Require(copy != nullptr, "没有这把枪械");
    return *copy;
}

bool IsEquipped(Player& player, const Copy& copy) { return GunsOf(player).currentequipid() == copy.id(); }

// Lifts the best quality of the player and of this weapon, and never lowers either. Consuming or
// resetting a copy therefore leaves the weaponry level cap and the passive bonus in GunAttackOf as
// they were.
void RaiseBests(Player& player, const Copy& copy) {
    md::UserNewWeaponData& data = GunsOf(player);
    data.set_bestquality(std::max(data.bestquality(), copy.quality()));
    md::WeaponDetailData& detail = *MapEntry(data.mutable_weapondetaildatamap(), copy.weaponid()).mutable_value();
    detail.set_bestquality(std::max(detail.bestquality(), copy.quality()));
}

Copy& AddCopy(Player& player, int weaponId, int quality) {
    GunStore& store = StoreOf(player);
    Copy copy;
    // The counter rises before use, so a player's first copy gets id 100000000001.
    copy.set_id(std::to_string(kFirstCopyId + ++store.lastCopy));
    copy.set_weaponid(weaponId);
    copy.set_quality(quality);
    copy.set_num(1);
    copy.set_updatetime(player.Now());
    // The assignment runs first, then the reference binds to the stored entry, so callers get the
    // kept copy and not the local one.
    Copy& added = *MapEntry(store.data.mutable_weapondatamap(), copy.id()).mutable_value() = copy;
    RaiseBests(player, added);
    return added;
}

// Does nothing to the copies when the id is unknown. It doesn't touch the equipped id, so callers
// must not pass the equipped copy; MayConsume sees to that.
void RemoveCopy(Player& player, const std::string& uid) {
    auto& copies = *GunsOf(player).mutable_weapondatamap();
    const auto found = std::ranges::find_if(copies, [&](const auto& entry) { return entry.key() == uid; });
    if (found != copies.end()) copies.erase(found);
    // The payments go with the copy, so fodder once spent on a consumed copy can't be refunded.
    StoreOf(player).paidSteps.erase(uid);
}

// Tells whether the weapon has a row for that quality. Not every weapon need reach the same top,
// so this is checked per weapon as well as the shared quality table.
bool HasQuality(int weaponId, int quality) {
    return Configs::NewGunQuality().Contains(weaponId * kGunItemFactor + quality);
}

/// One compose step for `target`: the copies it consumes, and how many fodder items make up for the rest.
struct Step {
    std::vector<std::string> materials;
    // With a count of 0 the step is paid in copies alone, and ApplyStep takes and records no
    // fodder.
    int fodderItem = 0;
    int fodderCount = 0;
};

// The rule holds three numbers: whether materials must be the same weapon (1 means yes), the
// quality they must have, and how many are needed. A rule of 1, 3, 2 asks for two copies of the
// target's own weapon at quality 3.
const Configs::Array<int>& RuleOf(const QualityRow& row) {
    Require(!row.Consumption.empty() && row.Consumption[0].Count() >= 3, "这把枪械已到最高品质");
    return row.Consumption[0];
}

// Shared by single compose and compose-all, so both accept the same materials. The target itself
// and the equipped copy are refused, which keeps ApplyStep from removing either.
bool MayConsume(Player& player, const Copy& target, const Copy& material, const Configs::Array<int>& rule) {
    if (material.id() == target.id() || IsEquipped(player, material)) return false;
    if (rule[0] == 1 && material.weaponid() != target.weaponid()) return false;
    return material.quality() == rule[1];
}

// Carries out a step without checking it again; ComposeOne and PlanStep do the checking
// beforehand.
void ApplyStep(Player& player, Copy& target, const Step& step) {
    for (const std::string& uid : step.materials) RemoveCopy(player, uid);
    if (step.fodderCount > 0) {
        player.Take(step.fodderItem, step.fodderCount);
        // Recorded before the quality rises, because the key is the quality the step starts from.
        // A step from 4 to 5 that uses two fodder items is kept under 4.
        StoreOf(player).paidSteps[target.id()][target.quality()][step.fodderItem] += step.fodderCount;
    }
    // Looked up again by id because compose-all passes a detached copy as the target; raising that
    // one would leave the stored gun unchanged.
    Copy& raised = OwnedCopy(player, target.id());
    raised.set_quality(raised.quality() + 1);
    raised.set_updatetime(player.Now());
    RaiseBests(player, raised);
}

const QualityRow& StepRow(const Copy& target) {
    Require(HasQuality(target.weaponid(), target.quality() + 1), "这把枪械已到最高品质");
    return Found(Configs::NewWeaponQualityConfig().Find(target.quality()));
}

void ComposeOne(Player& player, const md::ComposeNewWeapon& request) {
    Copy& target = OwnedCopy(player, request.composeid());
    const QualityRow& row = StepRow(target);
    const Configs::Array<int>& rule = RuleOf(row);
    Step step{.materials = {request.selectweapons().begin(), request.selectweapons().end()}};
    // A repeated id would count twice towards the number needed but remove only one copy.
    RequireDistinct(step.materials, {}, "材料重复");
    for (const std::string& uid : step.materials) {
        Require(MayConsume(player, target, OwnedCopy(player, uid), rule), "材料不符合要求");
    }
    // Fodder replaces missing copies one for one. If the rule needs 3 and the player selected 1, 2
    // fodder items are taken; the amount comes from here, not from the request.
    const int missing = rule[2] - static_cast<int>(step.materials.size());
    Require(missing >= 0, "材料过多");
    if (request.materialid() != 0) {
        Require(!row.Consumption1.empty() && row.Consumption1[0].ValueOr(0, 0) == request.materialid(),
                "材料不符合要求");
        step.fodderItem = request.materialid();
        step.fodderCount = missing;
    } else {
        Require(missing == 0, "材料不足", Configs::ERROR_CODE_COMMON_ITEM_NOT_ENOUGH);
    }
    ApplyStep(player, target, step);
}

/// Copies in the order compose-all raises them: the equipped one, then the best, then the oldest.
std::vector<Copy> ComposeOrder(Player& player) {
    std::vector<Copy> copies;
    for (const auto& entry : GunsOf(player).weapondatamap()) copies.push_back(entry.value());
    // The stable sort leaves copies of equal quality in the order they are stored. The list holds
    // values, not references, so steps can change the store while it is in use.
    std::ranges::stable_sort(copies, [&](const Copy& a, const Copy& b) {
        if (IsEquipped(player, a) != IsEquipped(player, b)) return IsEquipped(player, a);
        return a.quality() > b.quality();
    });
    return copies;
}

/// The cheapest way to take the next step for `target`, or none.
std::optional<Step> PlanStep(Player& player, const Copy& target) {
    const auto* row = Configs::NewWeaponQualityConfig().Find(target.quality());
    if (!row || row->IsCanOneclickSynthesis != 1 || row->Consumption.empty() || row->Consumption[0].Count() < 3 ||
        !HasQuality(target.weaponid(), target.quality() + 1)) {
        return std::nullopt;
    }
    const Configs::Array<int>& rule = row->Consumption[0];
    std::vector<Copy> materials;
    for (const auto& entry : GunsOf(player).weapondatamap()) {
        if (MayConsume(player, target, entry.value(), rule)) materials.push_back(entry.value());
    }
    Step step;
    // Matching copies are used before fodder, in stored order, and no more than the rule asks for.
    for (const Copy& material : materials) {
        if (static_cast<int>(step.materials.size()) == rule[2]) break;
        step.materials.push_back(material.id());
    }
    const int missing = rule[2] - static_cast<int>(step.materials.size());
    if (missing == 0) return step;
    if (row->Consumption1.empty()) return std::nullopt;
    step.fodderItem = row->Consumption1[0].ValueOr(0, 0);
    step.fodderCount = missing;
    // A step that fodder can't complete is dropped whole, so compose-all never starts one it can't
    // pay for.
    if (player.Count(step.fodderItem) < missing) return std::nullopt;
    return step;
}

// Takes one step, then builds the order afresh, since that step may have consumed later candidates
// or changed the ranking. Each step raises one copy by one quality and adds none, so the loop ends
// once no candidate has a step left.
void ComposeAll(Player& player, md::ComposeNewWeaponRsp& response) {
    bool stepped = true;
    while (stepped) {
        stepped = false;
        for (Copy& candidate : ComposeOrder(player)) {
            const std::optional<Step> step = PlanStep(player, candidate);
            if (!step) continue;
            ApplyStep(player, candidate, *step);
            md::Reward& reward = *response.add_rewardlist();
            // Read from the store because the candidate still has its old quality. A 404002 raised
            // from 2 to 3 is reported as 40400203.
            reward.set_itemid(static_cast<uint32_t>(GunItemOf(OwnedCopy(player, candidate.id()))));
            reward.set_quantity(1);
            stepped = true;
            break;
        }
    }
    // One reward is added per step, so an empty list means that nothing was composed and nothing
    // was spent.
    Require(response.rewardlist_size() > 0, "没有可以合成的枪械");
}

void Compose(Player& player, const md::ComposeNewWeapon& request, md::ComposeNewWeaponRsp& response) {
    if (request.isall()) {
        ComposeAll(player, response);
    } else {
        ComposeOne(player, request);
    }
    *response.mutable_data() = GunsOf(player);
}

int TopWeaponryLevel() {
    int top = 0;
    for (const auto& row : Configs::NewWeaponQualityConfig()) top = std::max(top, row.MaxWeaponLevel);
    return top;
}

/// Takes one weaponry level when the cap and the purse allow it.
bool TakeWeaponryLevel(Player& player) {
    md::UserNewWeaponData& data = GunsOf(player);
    const auto* best = Configs::NewWeaponQualityConfig().Find(data.bestquality());
    if (!best || data.level() >= best->MaxWeaponLevel || data.level() >= TopWeaponryLevel()) return false;
    // The cost row is that of the current level: going from 5 to 6 is paid by row 5.
    const auto* cost = Configs::NewWeaponLevelConsumption().Find(data.level());
    if (!cost || cost->Consumption.Count() < 2) return false;
    if (player.Count(cost->Consumption[0]) < cost->Consumption[1]) return false;
    player.Take(cost->Consumption[0], cost->Consumption[1]);
    data.set_level(data.level() + 1);
    return true;
}

void UpgradeWeaponry(Player& player, const md::UpgradeNewWeaponLevel& request, md::UpgradeNewWeaponLevelRsp& response) {
    // Only the first level is required. When all levels are asked for, running out later simply
    // ends the loop and the levels already bought stand.
    Require(TakeWeaponryLevel(player), "材料不足或已达等级上限", Configs::ERROR_CODE_COMMON_ITEM_NOT_ENOUGH);
    while (request.isall() && TakeWeaponryLevel(player)) {
    }
    response.set_currentlevel(GunsOf(player).level());
}

/// Gives back the fodder paid for the steps from `lowest` on, merged by item, and forgets those payments; the steps
/// below stay taken, and what paid for them stays spent.
void RefundStepsFrom(Player& player, const std::string& uid, int lowest, md::ResetNewWeaponQualityRsp& response) {
    auto& steps = StoreOf(player).paidSteps;
    const auto paid = steps.find(uid);
    if (paid == steps.end()) return;
    std::map<int, int> refund;
    // Payments are keyed by starting quality, so a reset to 4 returns those under 4, 5 and up and
    // keeps those under 3. Erasing as it goes stops a later reset from paying them out again.
    for (auto step = paid->second.lower_bound(lowest); step != paid->second.end(); step = paid->second.erase(step)) {
        for (const auto& [item, count] : step->second) refund[item] += count;
    }
    for (const auto& [item, count] : refund) *response.add_rewardlist() = player.Grant(item, count);
}

/// Copies consumed as materials are gone for good; only the fodder paid for the undone steps comes back.
void Reset(Player& player, const md::ResetNewWeaponQuality& request, md::ResetNewWeaponQualityRsp& response) {
    Copy& copy = OwnedCopy(player, request.id());
    const QualityRow& own = Found(Configs::NewWeaponQualityConfig().Find(copy.quality()));
    // Finds the lowest level among the rows that share the copy's quality type. If levels 4, 5 and
    // 6 share a type, a copy at 6 goes back to 4, and one already at 4 is refused.
    int lowest = copy.quality();
    for (const auto& row : Configs::NewWeaponQualityConfig()) {
        if (row.Quality == own.Quality) lowest = std::min(lowest, row.QualityLevel);
    }
    Require(lowest != copy.quality(), "这把枪械无需重置");
    copy.set_quality(lowest);
    copy.set_updatetime(player.Now());
    RefundStepsFrom(player, copy.id(), lowest, response);
    *response.mutable_data() = copy;
}

void Equip(Player& player, const md::EquipNewWeapon& request, md::EquipNewWeaponRsp& response) {
    // Called only for its check: an id the player doesn't own ends the request before the equipped
    // id changes.
    OwnedCopy(player, request.id());
    GunsOf(player).set_currentequipid(request.id());
    response.set_id(request.id());
}

void Preview(Player& player, const md::PreviewNewWeapon& request, md::PreviewNewWeaponRsp& response) {
    // The window marks every copy that it showed as new, which may be more than a lookup's usual bound.
    Bounded(request.idlist_size(), 0, std::max(kMostLookedUpAtOnce, GunsOf(player).weapondatamap_size()));
    std::vector<std::string> uids(request.idlist().begin(), request.idlist().end());
    if (!request.id().empty()) uids.push_back(request.id());
    for (const std::string& uid : uids) {
        // Ids that match no copy are skipped, so one that has been consumed meanwhile doesn't fail
        // the rest.
        if (Copy* copy = FindCopy(player, uid)) copy->set_isviewed(true);
    }
    response.set_id(request.id());
    if (const Copy* copy = FindCopy(player, request.id())) *response.mutable_data() = *copy;
}

void GetData(Player& player, const md::GetUserNewWeaponData&, md::GetUserNewWeaponDataRsp& response) {
    *response.mutable_data() = ReadGunsOf(player);
}

void GetOthersGuns(Player& player, const md::GetUserNewWeaponDataByUid& request,
                   md::GetUserNewWeaponDataByUidRsp& response) {
    Player& other = Found(player.GetWorld().FindPlayer(request.uid()));
    response.set_id(request.id());
    response.set_isall(request.isall());
    response.set_uid(other.Uid());
    const md::UserNewWeaponData& guns = ReadGunsOf(other);
    if (request.isall()) {
        *response.mutable_data() = guns;
        return;
    }
    // A single gun is sent with its owner's level and best quality, but without the equipped id or
    // the per-weapon details.
    const auto* copy = MapFind(guns.weapondatamap(), request.id());
    Require(copy != nullptr, "没有这把枪械");
    md::UserNewWeaponData& one = *response.mutable_data();
    one.set_uid(guns.uid());
    one.set_level(guns.level());
    one.set_bestquality(guns.bestquality());
    *one.add_weapondatamap() = *copy;
}

/// A gun item becomes a copy of that weapon at that quality, never a stash entry.
void TakeGunItem(Player& player, const ItemGranted& granted) {
    if (!IsGunItem(granted.itemId)) return;
    const auto* row = Configs::NewGunQuality().Find(granted.itemId);
    if (!row) return;
    // One copy per item granted: two of item 40400203 add two separate copies of 404002 at quality
    // 3, each with its own id.
    for (int i = 0; i < granted.count; ++i) AddCopy(player, row->WeaponID, row->QualityLevel);
    // Clears the stash count, since the copies now stand for the item. An item without a quality
    // row returns earlier and keeps its count.
    player.Item(granted.itemId).set_num(0);
}

/// Seeded players hold more and better guns the further they have come.
void SeedArsenal(Player& player) {
    constexpr int kWeapons[] = {404002, 404003, 404004, 404005, 404006, 404007, 404008, 404101};
    const int strength = player.Role().battlelevel();
    // At battle level 12 this gives 4 guns, asked for at qualities 5, 4, 3 and 2: 404006, 404101,
    // 404004 and 404007. Steps of 3 through 8 weapons don't repeat within the limit of 5.
    const int extra = std::min(1 + strength / 4, 5);
    for (int i = 0; i < extra; ++i) {
        const int weaponId = kWeapons[(strength + i * 3) % std::size(kWeapons)];
        int quality = std::clamp(1 + strength / 3 - i, 1, 10);
        while (!HasQuality(weaponId, quality)) ++quality;
        const Copy& copy = AddCopy(player, weaponId, quality);
        if (i == 0) GunsOf(player).set_currentequipid(copy.id());
    }
    const auto* best = Configs::NewWeaponQualityConfig().Find(GunsOf(player).bestquality());
    // Relies on AddCopy having raised the best quality. With a cap of 20 and battle level 12 the
    // level is 18; it is never below 1.
    GunsOf(player).set_level(std::max(1, best ? best->MaxWeaponLevel - strength % 5 : 1));
}

void HandOutStarter(Player& player, const RoleCreated&) {
    GunStore& store = StoreOf(player);
    // The flag must be set before any copy is added: AddCopy reaches GunsOf through RaiseBests,
    // and GunsOf would call back into this function if the flag were still false.
    if (std::exchange(store.created, true)) return;
    store.data.set_uid(player.Uid());
    store.data.set_level(1);
    const Copy& starter = AddCopy(player, kStarterGun, 1);
    store.data.set_currentequipid(starter.id());
    if (player.IsSeeded()) SeedArsenal(player);
}

void Arm(Player& player, const LinkDataWanted& wanted) {
    *wanted.link->mutable_usernewweapondata() = ReadGunsOf(player);
}

float Para(int row, float fallback) {
    const auto* found = Configs::NewWeaponbasic().Find(row);
    return found ? found->Para : fallback;
}

}  // namespace

md::UserNewWeaponData& GunsOf(Player& player) {
    GunStore& store = StoreOf(player);
    // Players made before guns were kept start with the starter, as new ones do.
    if (!store.created) HandOutStarter(player, {});
    return store.data;
}

// Reads without asking for mutable state unless the starter is still to be handed out, in which
// case it falls through to GunsOf.
const md::UserNewWeaponData& ReadGunsOf(Player& player) {
    const GunStore& store = player.Read<GunStore>();
    return store.created ? store.data : GunsOf(player);
}

// The result is the base damage plus a level part scaled by bonuses, rounded down. With the
// fallback parameters, quality 3, level 10, base 100, no special or ability bonus and a passive
// sum of 0.05, a is 1.95, b is 39.5, and 100 + 39.5 * 1.05 gives 141.
int GunAttackOf(Player& player) {
    const md::UserNewWeaponData& data = ReadGunsOf(player);
    const auto* entry = MapFind(data.weapondatamap(), data.currentequipid());
    const int weaponId = entry ? entry->value().weaponid() : kStarterGun;
    const int quality = entry ? entry->value().quality() : 1;
    const auto* weapon = Configs::NewWeapon().Find(weaponId);
    const float special = weapon && weapon->Type == 2 ? Para(2, 0) : 0;
    float rate = 0;
    for (int slot = 0; weapon && slot < weapon->WeaponAbilityConfig.Count(); ++slot) {
        // An ability counts once the gun's quality reaches its unlock value, so one unlocked at 4
        // is skipped at quality 3. A slot without an unlock entry is skipped too.
        if (weapon->WeaponAbilityConfig2.Count() <= slot || quality < weapon->WeaponAbilityConfig2[slot].ValueOr(0, 0))
            continue;
        const auto* ability = Configs::NewWeaponAbilityConfig().Find(weapon->WeaponAbilityConfig[slot]);
        for (const auto& row : ability ? ability->WeaponAbility : Configs::Array<Configs::Array<float>>{}) {
            if (row.Count() >= 3 && row[0] == kAttackRateCondition && row[1] == kAttackRateAttribute) rate += row[2];
        }
    }
    float passive = 0;
    // Sums over the best quality each weapon has reached, so weapons whose copies were consumed or
    // reset still add their bonus.
    for (const auto& detail : data.weapondetaildatamap()) {
        if (const auto* row = Configs::NewWeaponQualityConfig().Find(detail.value().bestquality()))
            passive += row->PassiveAttribute;
    }
    // Rounds to two decimals before cutting to a whole percent, so a float sum that lands at
    // 6.999999 counts as 7, while 7.46 also gives 7.
    const float percent = std::trunc(static_cast<float>(std::nearbyint(double{passive * 100} * 100) / 100));
    const auto* base = Configs::NewGunQuality().Find(weaponId * kGunItemFactor + quality);
    const float a = (special + static_cast<float>(quality)) * Para(1, 0.65f);
    const float b = (Para(3, 2) + a) * static_cast<float>(data.level());
    return static_cast<int>(std::floor((base ? base->DamageValue : 0) + b * ((rate + 1) + percent / 100)));
}

WK_STANDIN_FEATURE(Guns) {
    routes.Handle<md::CMD_GET_USER_NEW_WEAPON_DATA>(GetData);
    routes.Handle<md::CMD_COMPOSE_NEW_WEAPON>(Compose);
    routes.Handle<md::CMD_UPGRADE_NEW_WEAPON_LEVEL>(UpgradeWeaponry);
    routes.Handle<md::CMD_RESET_NEW_WEAPON_QUALITY>(Reset);
    routes.Handle<md::CMD_EQUIP_NEW_WEAPON>(Equip);
    routes.Handle<md::CMD_PREVIEW_NEW_WEAPON>(Preview);
    routes.Handle<md::CMD_GET_USER_NEW_WEAPON_DATA_BY_UID>(GetOthersGuns);
    routes.On<RoleCreated>(HandOutStarter);
    routes.On<ItemGranted>(TakeGunItem);
    routes.On<LinkDataWanted>(Arm);
}

}  // namespace wk::standin
