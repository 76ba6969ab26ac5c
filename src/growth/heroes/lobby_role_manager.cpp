/*
 * Keeps the player's hero record in step with the server and answers questions about it: which
 * heroes are owned, shown or unlockable, what attributes they add and which red dots to light.
 * `Init` registers the reply handlers, and a request changes nothing in the record itself; the
 * handler of its reply stores the change, fires an event and recomputes what depends on it.
 * Ownership and stars come from `data`, the server's obtain routes from `configData`, and star
 * rows from two tables indexed once. The static queries take a record as an argument, so they
 * depend on the level tables but not on `data`.
 */
#include "growth/heroes/lobby_role_manager.h"

#include <algorithm>
#include <utility>

#include "activities/lottery/lucky_turntable_manager.h"
#include "config/enums/system_function.h"
#include "config/tables/attack_attribute.h"
#include "config/tables/global_base_config.h"
#include "config/tables/hero_config.h"
#include "config/tables/hero_levelconfig.h"
#include "config/tables/hero_skill_config.h"
#include "core/item/prop_helper.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "growth/equipment/lobby_chip_manager.h"
#include "growth/fragment_unlock.h"
#include "growth/spending.h"
#include "lobby/player/func_unlock_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/profile/fight_value/combat_effect_detail_manager.h"
#include "net/session/socket_manager.h"
#include "proto/map.h"
#include "proto/player/db_user.pb.h"
#include "proto/session/ctl.pb.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

/// A reply whose body is empty carries nothing to apply, so its handler does nothing at all.
bool SaysNothing(const google::protobuf::MessageLite& reply) { return reply.ByteSizeLong() == 0; }

constexpr int kHideUnobtainableRow = 50;
constexpr int kSkillSlotLevelsRow = 201;
constexpr int kSkillSlots = 3;
constexpr int kFragmentHeadIndex = 902;
constexpr int kUnlockWithItems = 5;
constexpr int kUnlockWithItemsInTable = 7;

void RefreshFightValue() { CombatEffectDetailManager::Instance().GetFightValueData(); }

// An entry in the hero map is not ownership by itself: one with `num` 0 counts as not owned.
bool Owns(const md::HeroData& hero) { return hero.num() > 0; }

/// The player holds the items that an obtain array of `kind` asks for: kind, item id, count.
bool HoldsObtainCost(std::span<const int> obtain, int kind) {
    // The route [5, 1203, 30] passes for kind 5 when 30 of item 1203 are held. A route without an
    // item id reads as item 0 and fails the check below; one without a count asks for 0.
    if (obtain.empty() || obtain[0] != kind) return false;
    const int itemId = obtain.size() > 1 ? obtain[1] : 0;
    const int count = obtain.size() > 2 ? obtain[2] : 0;
    return itemId >= 1 && LobbyPlayerDataManager::Instance().CheckIsEnough(itemId, count);
}

std::span<const int> ObtainOf(const md::HeroConfigData& config) {
    // The span points into `config`, so it must be given a stored entry, not a temporary, and
    // lasts only as long as that entry does.
    return {config.obtaintype().data(), static_cast<size_t>(config.obtaintype().size())};
}

int PlayerLevel() {
    const md::RoleInfo* role = LobbyPlayerDataManager::Instance().RoleInfo();
    // Before the player's record is there the level counts as 1, so only skill slots that open at
    // level 1 or lower are open.
    return role ? role->level() : 1;
}

}  // namespace

void LobbyRoleManager::Init() {
    // A second call would register every handler and listener twice; the level tables are built once all the same.
    if (std::exchange(initialised_, true)) return;
    SocketManager::RegisteHandler<md::CMD_GET_USER_HERO_DATA>({this, &LobbyRoleManager::OnData});
    SocketManager::RegisteHandler<md::CMD_UNLOCK_HERO>({this, &LobbyRoleManager::OnUnlock});
    SocketManager::RegisteHandler<md::CMD_EQUIP_HERO>({this, &LobbyRoleManager::OnEquip});
    SocketManager::RegisteHandler<md::CMD_UPGRADE_HERO>({this, &LobbyRoleManager::OnUpgrade});
    SocketManager::RegisteHandler<md::CMD_EQUIP_HERO_SKILL>({this, &LobbyRoleManager::OnEquipSkill});
    EventDispatcher::Add(kOnItemChangeByNotice, {this, &LobbyRoleManager::OnItemChange});
    EventDispatcher::Add(kOnBackToLogIn, {this, &LobbyRoleManager::Forget});
    BuildLevelTables();
}

void LobbyRoleManager::BuildLevelTables() {
    // Filling again would append every row to `heroLevelDic` a second time and double each
    // attribute sum made from it.
    if (!heroLevelDic.empty()) return;
    for (const auto& row : Configs::HeroLevelconfig()) {
        heroLevelDic[row.HeroID].push_back(&row);
        // Should two rows share a hero and a star, the later one wins here, while `heroLevelDic`
        // keeps both.
        heroLevelKeyDic[row.HeroID][row.Stars] = &row;
    }
    for (auto& [hero, rows] : heroLevelDic) std::ranges::stable_sort(rows, {}, &Configs::HeroLevelconfigItem::Stars);
}

// Runs on the return to the login screen. The level tables stay, as they come from the
// configuration and not from the account.
void LobbyRoleManager::Forget() {
    data.reset();
    configData.clear();
    allRoleList.clear();
    for (const char* dot : {RedDotID::equipView_role_can_synthesis, RedDotID::equipView_role_can_lv_up_star,
                            RedDotID::equipView_role_rest_skill_slot}) {
        // The dots are cleared directly: recomputing them would leave two of them as they were
        // while the hero function is locked.
        RedDotManager::setRedDotCount(dot, 0);
    }
}

// --- Requests ---

void LobbyRoleManager::GetUserRoleDataReq() { SocketManager::SendPbMsg<md::CMD_GET_USER_HERO_DATA>(); }

Task<bool> LobbyRoleManager::ReqUserRoleData() {
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_USER_HERO_DATA>();
    // The registered handler has already stored the reply and rebuilt the list and dots; a reply without data keeps
    // the heroes stored, as the handler does, rather than leaving none.
    co_return static_cast<bool>(reply);
}

void LobbyRoleManager::UpgradeRoleReq(int Id, bool UseCommonFragment, ReplyCallback callback) {
    md::UpgradeHero request;
    request.set_id(Id);
    request.set_usecommonfragment(UseCommonFragment);
    // A second star tapped before the first's reply would be priced on the stars as they were: nothing is sent for
    // a hero whose star is on its way.
    changing_.Send<md::CMD_UPGRADE_HERO>(
        Id, request,
        HoldingCosts<md::CMD_UPGRADE_HERO>(StarCosts(Id, UseCommonFragment),
                                           [callback](const ReplyOf<md::CMD_UPGRADE_HERO>& reply) {
                                               if (callback) callback(static_cast<bool>(reply));
                                           }));
}

void LobbyRoleManager::EquipHeroReq(int Id, ReplyCallback callback) {
    md::EquipHero request;
    request.set_id(Id);
    SocketManager::SendPbMsg<md::CMD_EQUIP_HERO>(request, [callback](const ReplyOf<md::CMD_EQUIP_HERO>& reply) {
        if (callback) callback(static_cast<bool>(reply));
    });
}

// The slot is not changed here; it takes the new skill only when `OnEquipSkill` gets the reply.
void LobbyRoleManager::EquipHeroSkillReq(int skillId, int slot) {
    md::EquipHeroSkill request;
    request.set_skillid(skillId);
    request.set_slot(slot);
    SocketManager::SendPbMsg<md::CMD_EQUIP_HERO_SKILL>(request);
}

void LobbyRoleManager::UnlockRoleReq(int roleId) {
    md::UnlockHero request;
    request.set_id(roleId);
    // What the hero's route, [kind, item, count], asks is held until the reply.
    const auto obtain = Obtain(roleId);
    // A route [5, 1203, 30] holds 30 of item 1203. A route with fewer than three values names no
    // complete price, so nothing is held, but the request still goes out. `changing_` is shared
    // with the star-up request and keyed by hero id.
    const auto price = obtain.size() >= 3 ? Costs{Cost{obtain[1], obtain[2]}} : Costs{};
    // Tapped again before the reply, the unlock would ask for a hero the first one gives.
    changing_.Send<md::CMD_UNLOCK_HERO>(roleId, request, HoldingCosts<md::CMD_UNLOCK_HERO>(price));
}

// --- Replies ---

void LobbyRoleManager::ApplyDataReply(const md::GetUserHeroDataRsp& reply) { OnData(reply); }

void LobbyRoleManager::OnData(const md::GetUserHeroDataRsp& reply) {
    if (SaysNothing(reply)) return;
    // A reply without data keeps what is stored.
    if (reply.has_data()) {
        data = reply.data();
        // Emptied first, so that a hero missing from the new reply falls back to the table's route
        // instead of keeping an old one.
        configData.clear();
        for (const auto& entry : reply.configdata()) configData[entry.key()] = entry.value();
    }
    // The order matters: the list is built from the ownership just stored, and the unlock and star
    // dots walk that list. Listeners of the event therefore find the new record and the new list,
    // though the dots follow after it.
    RebuildRoleList();
    EventDispatcher::Fire(kUserRoleAvatarDataGet);
    UpdateRedDotDatas();
}

// This reply and the upgrade, skill and use replies change the stored record, so before the first data reply has
// brought one they store nothing: that data reply holds the change.
void LobbyRoleManager::OnUnlock(const md::UnlockHeroRsp& reply) {
    if (SaysNothing(reply)) return;
    if (reply.has_data()) {
        if (data) MapPut(data->mutable_herodatamap(), reply.id(), reply.data());
        // Opened after the record is stored, because the window reads the hero's stars from it.
        // The second argument, 1, selects the title `title1`; without it the window shows
        // `title0`, the star-up one.
        if (reply.id() > 0) UIManager::OpenWindow(WindowModel::RoleLvUpSuccessView, {reply.id(), 1});
    }
    EventDispatcher::Fire(kUserRoleUnlocked);
    RefreshFightValue();
    UpdateRedDotDatas();
}

void LobbyRoleManager::OnUpgrade(const md::UpgradeHeroRsp& reply) {
    if (SaysNothing(reply)) return;
    // The skill slots are replaced as a whole by the reply's, not merged, so a slot that the reply
    // leaves out becomes empty here.
    if (data) {
        // A reply without the hero's record keeps the one held: storing an empty record would disown the hero.
        if (reply.has_data()) MapPut(data->mutable_herodatamap(), reply.id(), reply.data());
        *data->mutable_equipskilllist() = reply.equipskilllist();
    }
    EventDispatcher::Fire(kUserRoleAvatarUpdate);
    RefreshFightValue();
    UpdateRedDotDatas();
}

void LobbyRoleManager::OnEquipSkill(const md::EquipHeroSkillRsp& reply) {
    if (SaysNothing(reply)) return;
    if (data) MapPut(data->mutable_equipskilllist(), reply.slot(), reply.skillid());
    EventDispatcher::Fire(kUserRoleEquipSkillChange);
    // Placing a skill changes neither stars nor items, so only the slot dot is recomputed.
    UpdateSkillSlotDot();
}

// No red dot depends on which hero is in use, so none is recomputed here.
void LobbyRoleManager::OnEquip(const md::EquipHeroRsp& reply) {
    if (SaysNothing(reply)) return;
    if (data) data->set_currentheroid(reply.id());
    EventDispatcher::Fire(kEquipedRoleAvatarChange);
    UIManager::OpenWindow(WindowModel::CommonMsgView, {"准备完成"});
    RefreshFightValue();
}

void LobbyRoleManager::OnItemChange(int itemId, int) {
    // The unlock and star dots are worked out again only for items with the fragment head index,
    // which spares a walk over all heroes on other item changes. The slot dot depends on no item.
    if (PropHelper::GetItemHeadIndex(itemId) == kFragmentHeadIndex) UpdateUnlockAndStarDots();
}

// --- Hero list ---

bool LobbyRoleManager::IsShown(const Configs::HeroConfigItem& row, bool hideUnobtainable) const {
    // With hiding on, a hero stays listed if it is owned, if at least one of its route's item is
    // held, or if a turntable offers that item. One piece is enough: for [7, 1203, 30] a single
    // 1203 shows the hero, though unlocking needs 30.
    if (!hideUnobtainable) return true;
    if (IsOwn(Data(), row.ID)) return true;
    if (row.ObtainType.Count() < 2) return false;
    const int item = row.ObtainType[1];
    // A hero that a turntable offers as its big reward can be had, so it stays in the list.
    return LobbyPlayerDataManager::Instance().GetItemOwnNums(item) >= 1 ||
           LuckyTurntableManager::Instance().CheckHasDataByItemId(item);
}

void LobbyRoleManager::RebuildRoleList() {
    allRoleList.clear();
    const auto* hideRow = Configs::GlobalBaseConfig().Find(kHideUnobtainableRow);
    // Without the row, or with any value but 1, no hero is hidden for being out of reach.
    const bool hideUnobtainable = hideRow && hideRow->IntPara == 1;
    const std::vector<int>* open = FuncUnlockManager::Instance().GetNowConfigDataList(md::CONFIG_NAME_HERO);
    // The list was cleared above, so without the open heroes' ids it stays empty, and both dots
    // computed from it go out.
    if (!open) return;
    for (const auto& row : Configs::HeroConfig()) {
        // A hero without a route needs no obtaining, so it is listed without asking whether it is
        // open or within reach.
        if (row.ObtainType.IsNull()) {
            allRoleList.push_back(&row);
        } else if (std::ranges::find(*open, row.ID) != open->end() && IsShown(row, hideUnobtainable)) {
            allRoleList.push_back(&row);
        }
    }
    // Heroes with the same `Order` keep the table's order, so the list does not shuffle between
    // rebuilds.
    std::ranges::stable_sort(allRoleList, {}, &Configs::HeroConfigItem::Order);
}

// --- Queries ---

int LobbyRoleManager::GetCurUseRoleId(const md::UserHeroData* record) {
    // A record that names no hero in use still fields the default one: a battle cannot draw hero 0.
    if (!record || record->currentheroid() == 0) return DefaultRole();
    return record->currentheroid();
}

int LobbyRoleManager::DefaultRole() {
    for (const auto& hero : Configs::HeroConfig()) {
        // The first such row in table order wins if there are several.
        if (hero.ObtainType.IsNull()) return hero.ID;
    }
    return 0;
}

bool LobbyRoleManager::IsOwn(const md::UserHeroData* record, int roleId) {
    if (!record || roleId < 0) return false;
    const auto* entry = MapFind(record->herodatamap(), roleId);
    return entry && Owns(entry->value());
}

int LobbyRoleManager::GetHeroLevel(const md::UserHeroData* record, int roleId) {
    // `IsOwn` comes first: it rules out a null record and a missing hero before the map is read.
    return IsOwn(record, roleId) ? MapGet(record->herodatamap(), roleId).level() : 0;
}

int LobbyRoleManager::GetOneCanUnlockId() const {
    if (!data) return -1;
    // The search follows the list, so the hero with the lowest `Order` is returned, and one that
    // the list hides is not offered.
    for (const auto* row : allRoleList) {
        if (CheckIsCanUnlock(row->ID)) return row->ID;
    }
    return -1;
}

std::span<const int> LobbyRoleManager::Obtain(int id) const {
    const auto config = configData.find(id);
    // This span points into `configData`, which `OnData` and `Forget` clear. Use it at once and do
    // not keep it across a reply.
    if (config != configData.end() && !config->second.obtaintype().empty()) return ObtainOf(config->second);
    const auto* row = Configs::HeroConfig().Find(id);
    return row ? std::span<const int>(row->ObtainType) : std::span<const int>();
}

bool LobbyRoleManager::CheckIsCanUnlock(int id) const {
    // Before the first data reply ownership is unknown, so no hero counts as unlockable.
    if (!data || IsOwn(Data(), id)) return false;
    return HoldsObtainCost(Obtain(id), kUnlockWithItems);
}

namespace {

struct QualityLook {
    const char* name;
    const char* colour;
};

/// By quality from 1; below and above the ends take the end rows.
constexpr QualityLook kQualityLooks[] = {{"普通", "#b5cded"}, {"罕见", "#39ec27"}, {"稀有", "#2f80d2"},
                                         {"史诗", "#b34de3"}, {"传说", "#e57c00"}, {"神话", "#ff0101"}};

const QualityLook& LookOf(int quality) {
    // Quality 3 gives index 2, the third row. Quality 0 is raised to 1 and takes the first row; 9
    // is lowered to 6 and takes the last.
    return kQualityLooks[std::clamp(quality, 1, static_cast<int>(std::size(kQualityLooks))) - 1];
}

}  // namespace

std::string LobbyRoleManager::GetQualityName(int quality) { return LookOf(quality).name; }

std::string LobbyRoleManager::GetQualityHexColorStr(int quality) { return LookOf(quality).colour; }

std::string LobbyRoleManager::GetQualityColorStr(int quality) {
    // The `{0}` stays in the result for the caller to fill: quality 5 gives
    // `<color=#e57c00>{0}</color>`.
    return "<color=" + GetQualityHexColorStr(quality) + ">{0}</color>";
}

// --- Attribute sums ---

namespace {

/// The hero's level rows up to `stars`, ascending; empty for a hero without rows.
template <class Visit>
void ForReachedRows(int roleId, int stars, Visit&& visit) {
    // The static queries have no object of their own, so the table is reached through the
    // singleton. Before `Init` it is empty, and sums and lists built from it come out as 0 or
    // empty.
    const auto& dic = LobbyRoleManager::Instance().heroLevelDic;
    const auto rows = dic.find(roleId);
    if (rows == dic.end()) return;
    // Every row up to the star counts, not just the current one: at 3 stars the rows of stars 1, 2
    // and 3 are all visited, along with one for star 0 if there is one.
    for (const auto* row : rows->second) {
        if (row->Stars <= stars) visit(*row);
    }
}

}  // namespace

float LobbyRoleManager::GetOneRoleAddCommonAttri(int roleId, int lv, ESkillAttribute type) {
    float sum = 0;
    ForReachedRows(roleId, lv, [&](const Configs::HeroLevelconfigItem& row) {
        for (const auto& entry : row.StarLevelUpAttribute) {
            // A short entry names no value, so it adds nothing rather than failing the whole sum.
            if (entry.Count() >= 3 && entry[0] == static_cast<float>(EChipAttriType::Common) &&
                entry[1] == static_cast<float>(type))
                sum += entry[2];
        }
    });
    return sum;
}

float LobbyRoleManager::GetOneRoleAddCommonAttri(const md::HeroData* hero, ESkillAttribute type) {
    // The check on ownership keeps an entry with `num` 0 from adding its rows, whatever level it
    // carries.
    if (!hero || !Owns(*hero)) return 0;
    return GetOneRoleAddCommonAttri(hero->id(), hero->level(), type);
}

float LobbyRoleManager::GetAllRoleAddCommonAttri(const md::UserHeroData* record, ESkillAttribute type) {
    if (!record) return 0;
    float sum = 0;
    for (const auto& entry : record->herodatamap()) sum += GetOneRoleAddCommonAttri(&entry.value(), type);
    return sum;
}

// Collects the raw entries of one kind from every reached row of every owned hero. Entries for the
// same attribute stay separate; adding them up is left to the caller, as `GetActAttriBuff` does.
ConditionRows LobbyRoleManager::GetAllRoleAbilitys(const md::UserHeroData* record, EChipAttriType kind) {
    ConditionRows rows;
    if (!record) return rows;
    for (const auto& entry : record->herodatamap()) {
        const md::HeroData& hero = entry.value();
        if (!Owns(hero)) continue;
        ForReachedRows(hero.id(), hero.level(), [&](const Configs::HeroLevelconfigItem& row) {
            for (const auto& attribute : row.StarLevelUpAttribute) {
                // An empty entry has no kind, so it belongs to none.
                if (!attribute.empty() && attribute[0] == static_cast<float>(kind)) rows.push_back(attribute);
            }
        });
    }
    return rows;
}

ConditionRows LobbyRoleManager::GetAbilitysContiditionArry(const md::UserHeroData* record, EChipAttriType kind) {
    return LobbyChipManager::ChipAttriToContiditionAttri(GetAllRoleAbilitys(record, kind));
}

ConditionRows LobbyRoleManager::GetAbilitysContiditionArry(const md::UserHeroData* record,
                                                           const std::vector<EChipAttriType>& kinds) {
    ConditionRows rows;
    // The result is grouped by kind in the order given, and a kind listed twice would add its rows
    // twice.
    for (const EChipAttriType kind : kinds)
        std::ranges::move(GetAbilitysContiditionArry(record, kind), std::back_inserter(rows));
    return rows;
}

ConditionRows LobbyRoleManager::GetEquipedSkillsAbilitysArry(const md::UserHeroData* record) {
    ConditionRows rows;
    if (!record) return rows;
    for (const auto& slot : record->equipskilllist()) {
        // A slot holding -1 or 0 is empty. A skill id that the table does not know is passed over
        // as well.
        if (slot.value() < 1) continue;
        if (const auto* skill = Configs::HeroSkillConfig().Find(slot.value()))
            rows.insert(rows.end(), skill->SkillAttributeID.begin(), skill->SkillAttributeID.end());
    }
    return rows;
}

ConditionRows LobbyRoleManager::GetBattleAbilitysContiditionArry(const md::UserHeroData* record) {
    // Joins two sources: the star rows of all owned heroes, and the skills placed in slots. The
    // second part is still raw after collection, so it needs the same conversion that the first
    // has already had.
    ConditionRows rows = GetAbilitysContiditionArry(record, {EChipAttriType::Contidition, EChipAttriType::Skill});
    std::ranges::move(LobbyChipManager::ChipAttriToContiditionAttri(GetEquipedSkillsAbilitysArry(record)),
                      std::back_inserter(rows));
    return rows;
}

OrderedMap<AttackAttr, float> LobbyRoleManager::GetActAttriBuff(const md::UserHeroData* record) {
    OrderedMap<AttackAttr, float> bonuses;
    // Every attack attribute in the table starts at 0, so a caller finds a key for each one even
    // when no hero adds to it.
    for (const auto& row : Configs::AttackAttribute()) bonuses[static_cast<AttackAttr>(row.ID)] = 0;
    for (const auto& entry : GetAllRoleAbilitys(record, EChipAttriType::DmgType)) {
        if (entry.Count() < 3) continue;
        // The attribute id is stored as a float and cut to a whole number to serve as the key.
        // Entries {4, 3, 0.1} and {4, 3, 0.05} together make 0.15 for attribute 3.
        bonuses[static_cast<AttackAttr>(Truncate(entry[1]))] += entry[2];
    }
    return bonuses;
}

// --- Skill slots ---

std::vector<int> LobbyRoleManager::GetNowOwnRoleSkills() const {
    std::vector<int> skills;
    if (!data) return skills;
    const auto reached = [this](const Configs::HeroSkillConfigItem& skill) {
        const auto* hero = MapFind(data->herodatamap(), skill.HeroID);
        return hero && hero->value().level() >= skill.HeroStar;
    };
    // Two passes are needed, because the highest reached step of a chain is known only once all
    // skills have been seen. If steps 1 and 2 of a chain are reached and 3 is not, the mark is 2
    // and the second pass adds only the skill of step 2. Skills outside a chain are added at once,
    // so they come first in the result.
    std::map<int, int> topStep;
    for (const auto& skill : Configs::HeroSkillConfig()) {
        if (!reached(skill)) continue;
        if (skill.SkillAdvanced.empty()) {
            skills.push_back(skill.ID);
        } else {
            // The chain's first reached skill sets the mark and later ones can only raise it, so
            // the steps may stand in any order in the table.
            int& top = topStep.try_emplace(skill.SkillAdvanced[0], skill.SkillAdvanced.ValueOr(1, 0)).first->second;
            top = std::max(top, skill.SkillAdvanced.ValueOr(1, 0));
        }
    }
    for (const auto& skill : Configs::HeroSkillConfig()) {
        if (skill.SkillAdvanced.empty()) continue;
        const auto top = topStep.find(skill.SkillAdvanced[0]);
        // A chain without a reached step has no mark and adds nothing.
        if (top != topStep.end() && top->second == skill.SkillAdvanced.ValueOr(1, 0)) skills.push_back(skill.ID);
    }
    return skills;
}

// --- Red dots ---

void LobbyRoleManager::UpdateRedDotDatas() {
    UpdateUnlockAndStarDots();
    UpdateSkillSlotDot();
}

void LobbyRoleManager::UpdateSkillSlotDot() {
    // Lights the dot when an open slot is empty and a skill is left to fill it. With opening
    // levels [1, 20, 40], player level 25, skills 11 and 12, and 11 in slot 0, slot 1 is open and
    // empty and 12 is waiting, so the dot shows. Without a record no skill is waiting and the dot
    // goes out.
    std::vector<int> waiting = GetNowOwnRoleSkills();
    bool emptySlot = false;
    // A slot without its opening level in the table counts as closed; once every waiting skill is placed, no later
    // slot can change the answer.
    const auto* levels = Configs::GlobalBaseConfig().Find(kSkillSlotLevelsRow);
    for (int slot = 0; !waiting.empty() && levels && slot < kSkillSlots; ++slot) {
        if (slot >= levels->IntArrayPara.Count() || PlayerLevel() < levels->IntArrayPara[slot]) continue;
        const auto* placed = data ? MapFind(data->equipskilllist(), slot) : nullptr;
        if (placed && placed->value() > 0) {
            // A placed skill no longer waits. Skills in closed slots are not struck off, since
            // those slots are skipped before this point.
            std::erase(waiting, placed->value());
        } else {
            // The loop must go on after an empty slot: a later slot may hold the only remaining
            // skill, and then there is nothing to place.
            emptySlot = true;
        }
    }
    RedDotManager::setRedDotCount(RedDotID::equipView_role_rest_skill_slot, emptySlot && !waiting.empty() ? 1 : 0);
}

void LobbyRoleManager::UpdateUnlockAndStarDots() {
    // While the hero function is locked both dots keep what they showed.
    if (!FuncUnlockManager::Instance().IsUnlock(Configs::SYSTEM_FUNCTION_ROLE).open) return;
    bool canUnlock = false;
    bool canStarUp = false;
    // Only listed heroes can light a dot, so `allRoleList` has to be up to date before this runs.
    for (const auto* row : allRoleList) {
        const auto* entry = data ? MapFind(data->herodatamap(), row->ID) : nullptr;
        if (entry && Owns(entry->value())) {
            // Once one hero can gain a star the price check is skipped for the rest, as the dot
            // needs just one.
            canStarUp = canStarUp || CanStarUp(*row, entry->value().level());
        } else if (!canUnlock) {
            const auto config = configData.find(row->ID);
            // The server's route takes precedence when it has one, as in `Obtain`. The two sources
            // are matched against different kinds, 5 for the server's and 7 for the table's, so
            // the source has to be known here and `Obtain` alone would not tell it.
            canUnlock = config != configData.end() && !config->second.obtaintype().empty()
                            ? HoldsObtainCost(ObtainOf(config->second), kUnlockWithItems)
                            : HoldsObtainCost(row->ObtainType, kUnlockWithItemsInTable);
        }
    }
    // Both dots are written on each pass, 0 included, so that one goes out once its fragments are
    // spent.
    RedDotManager::setRedDotCount(RedDotID::equipView_role_can_synthesis, canUnlock ? 1 : 0);
    RedDotManager::setRedDotCount(RedDotID::equipView_role_can_lv_up_star, canStarUp ? 1 : 0);
}

const Configs::HeroLevelconfigItem* LobbyRoleManager::LevelRow(int roleId, int stars) const {
    const auto* levels = FindValue(heroLevelKeyDic, roleId);
    const auto* row = levels ? FindValue(*levels, stars) : nullptr;
    return row ? *row : nullptr;
}

Costs LobbyRoleManager::StarCosts(int roleId, bool useCommon) const {
    const auto* hero = Configs::HeroConfig().Find(roleId);
    // The price of the next star stands in the row of the current one: a hero at 2 stars pays what
    // row 2 names. A hero that is not owned is looked up at star 0. An unknown hero or a missing
    // row gives empty costs.
    const auto* row = hero ? LevelRow(roleId, GetHeroLevel(roleId)) : nullptr;
    if (!row || row->StarLevelUpConsume.empty()) return {};
    return StarFragmentCosts(row->StarLevelUpConsume[0], hero->CommonChipId, useCommon);
}

bool LobbyRoleManager::CanStarUp(const Configs::HeroConfigItem& hero, int stars) const {
    // `Star` is the hero's limit. With a limit of 5, a hero at 4 stars is checked against the
    // price in row 4, and at 5 it has nothing left to gain.
    if (stars >= hero.Star) return false;
    const auto* row = LevelRow(hero.ID, stars);
    // A row that names no price, or a price without its count, offers no star.
    if (!row || row->StarLevelUpConsume.empty()) return false;
    const auto& cost = row->StarLevelUpConsume[0];
    // `CheckEnoughTip` returns a text, and an empty one is taken to mean that the player can pay.
    // The count is checked first, so that `cost[1]` is not read from a shorter entry.
    return cost.Count() >= 2 && LobbyPlayerDataManager::Instance().CheckEnoughTip(cost[0], cost[1]).empty();
}

}  // namespace wk
