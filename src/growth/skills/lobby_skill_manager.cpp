/*
 * Keeps the player's skill levels between battles and works out, from those levels, the config
 * tables and the worn chips, what a skill shows and adds. Init builds the level indexes before it
 * registers any handler, since the handlers look rows up in them. A server reply replaces all
 * records or sets one record's level, and an event then tells the views to read again. Attribute
 * and critical damage figures are computed afresh on each call, so a changed level or chip needs
 * no cache cleared. Until the first reply the records are null and levels read as 0.
 */
#include "growth/skills/lobby_skill_manager.h"

#include <algorithm>
#include <unordered_map>

#include "config/enums/default_ids.h"
#include "config/tables/skill_base.h"
#include "config/tables/skill_item.h"
#include "config/tables/skill_level.h"
#include "core/log/log.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "growth/equipment/lobby_chip_manager.h"
#include "growth/spending.h"
#include "lobby/player/func_type.h"
#include "lobby/player/func_unlock_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/profile/fight_value/combat_effect_detail_manager.h"
#include "net/session/socket_manager.h"
#include "proto/player/db_user.pb.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

using enum ELobbySkillAttriType;

// Level rows hold critical damage in percent points; dividing by this turns 15 into 0.15.
constexpr float kPercent = 100;

// Kinds whose base is a ratio of the player's attack. GetAttriValue multiplies these by the attack
// and leaves the other kinds as plain numbers.
bool IsDamageKind(int kind) {
    return kind == ToInt(DmgeRatio) || kind == ToInt(LevelUpDamage) || kind == ToInt(SkillDamage);
}

/// The value that a skill item gives to a kind of attribute, if the item is linked to it.
std::optional<float> ItemValue(const Configs::SkillItemItem& item, int kind) {
    switch (static_cast<ELobbySkillAttriType>(kind)) {
        case PierceCount: return static_cast<float>(item.PierceCount);
        case DmgeRange: return item.DmgeRange;
        // The three damage kinds share one ratio; they differ only in the id an item links to.
        case DmgeRatio:
        case LevelUpDamage:
        case SkillDamage: return item.DmgeRatio;
        case DmgeCount: return static_cast<float>(item.DmgeCount);
        case DmgeInterval: return item.DmgeInterval;
        case CatapultCount: return static_cast<float>(item.CatapultCount);
        // Empty rather than 0, so that GetSkillAttriValue goes on to the next link or item instead
        // of taking a false zero.
        default: return std::nullopt;
    }
}

// Adds up what the rows from level 0 to `level`, both included, give to one kind. Level 2 with
// gains of 0, 3 and 4 yields 7. Each of those rows must exist, because `at` throws on a gap.
float LevelSum(const LobbySkillManager::LevelRows& rows, int level, int kind) {
    float sum = 0;
    for (int lv = 0; lv <= level; ++lv) {
        for (const auto& pair : rows.at(lv)->SkillAttributeValue) {
            // A pair is the attribute id and the amount, both stored as floats; small whole ids
            // convert exactly, so the equality holds. A pair without an amount adds nothing.
            if (pair.ValueOr(0, 0) == static_cast<float>(kind)) sum += pair.ValueOr(1, 0);
        }
    }
    return sum;
}

// Read at each call, so a change of chips shows in the next figure asked for.
float PlayerAttack() { return static_cast<float>(LobbyChipManager::Instance().GetPlayerNowAct()); }

// The operations asked of the chip manager: an addend is added as it is, a factor multiplies the
// skill's base value.
enum ChipOperation { kAddend = 1, kFactor };

/// What the worn chips add to the attack types that the skill's items bring to this attribute.
float ChipTypeAdds(const Configs::SkillBaseItem& skill, int attriId) {
    float sum = 0;
    for (const int itemId : skill.DefaultSkillItem) {
        const Configs::SkillItemItem& item = Configs::SkillItem().At(itemId);
        // An item linked to the attribute twice counts twice, so its attack types add their chip
        // bonus once per link.
        const auto links = std::ranges::count(item.LinkLobbySkillAttribute, attriId);
        for (int i = 0; i < links; ++i) {
            for (const int type : item.AttackAttribute)
                sum += LobbyChipManager::Instance().GetNowChipAddTypeAttri(type);
        }
    }
    return sum;
}

}  // namespace

void LobbySkillManager::Init() {
    BuildLevelIndexes();
    SocketManager::RegisteHandler<md::CMD_GET_USER_SKILL_DATA>({this, &LobbySkillManager::OnGetUserSkillDataRsp});
    SocketManager::RegisteHandler<md::CMD_UPGRADE_SKILL>({this, &LobbySkillManager::OnUpgradeSkillRsp});
    SocketManager::RegisteHandler<md::CMD_RANDOM_UPGRADE_SKILL>({this, &LobbySkillManager::OnRandomUpgradeSkillRsp});
    EventDispatcher::Add(kOnItemChangeByNotice, {this, &LobbySkillManager::OnItemChange});
    EventDispatcher::Add(kOnBackToLogIn, {this, &LobbySkillManager::Forget});
}

// Groups the level rows by skill and derives the top level. Levels start at 0, so the top level is
// the row count less one: the first row creates the entry at 0 and each further row adds one,
// which makes six rows, 0 to 5, give 5.
void LobbySkillManager::BuildLevelIndexes() {
    for (const auto& row : Configs::SkillLevel()) {
        auto [group, isFirst] = skillLevelDic.try_emplace(row.SkillID);
        // On a repeated level the first row stays in the index and the later one is only logged.
        if (!group->second.try_emplace(row.Levels, &row).second) {
            Log::LogError("重复配置了技能{0}的等级{1}级配置", row.SkillID, row.Levels);
        }
        int& maxLevel = skillMaxLevelDic[row.SkillID];
        if (!isFirst) ++maxLevel;
        // Only rows with a text are kept here, in table order; the detail window makes one list
        // entry for each.
        if (!row.LevelDesc.empty()) skillLevelDescDic[row.SkillID].push_back(&row);
    }
}

// Kept, the next account would see this one's levels, and its dot, until its own data came.
void LobbySkillManager::Forget() {
    // Back to null and not to an empty map: null is what makes UpdateRedDot wait for the next
    // records.
    skillDataMap.reset();
    RedDotManager::setRedDotCount(RedDotID::skillLvUp, 0);
}

void LobbySkillManager::GetUserSKillDataReq() const {
    SocketManager::SendPbMsg<md::CMD_GET_USER_SKILL_DATA>(md::GetUserSKillData());
}

void LobbySkillManager::UpgradeSkillReq(int skillId) {
    md::UpgradeSkill request;
    request.set_id(skillId);
    // A second tap before the answer came would level the skill as it was, and be refused at its top level or for the
    // price that the first one spent.
    const auto* row = LevelRow(skillId, LevelOf(skillId));
    // The price of the present level goes along with the request; a level without a row goes with
    // an empty price.
    upgrading.Send<md::CMD_UPGRADE_SKILL>(skillId, request,
                                          HoldingCosts<md::CMD_UPGRADE_SKILL>(row ? row->LevelUpConsume : Costs{}));
}

void LobbySkillManager::SetSkillDataMap(
    const google::protobuf::RepeatedPtrField<md::Int32SkillBaseDataEntry>* records) {
    // A key sent twice holds its later value, as it would in a decoded map.
    std::unordered_map<int, const md::SkillBaseData*> sent;
    if (records) {
        for (const auto& entry : *records) sent[entry.key()] = &entry.value();
    }
    // Built aside and moved in whole. Going by SkillBase drops sent records of unknown skills and
    // gives unsent ones a default record at level 0, so null `records` puts every skill at 0.
    SkillRecords installed;
    for (const auto& skill : Configs::SkillBase()) {
        const auto given = sent.find(skill.ID);
        md::SkillBaseData record;
        if (given != sent.end()) record = *given->second;
        // Filed under its row's id, the record carries that id too, so a look-up by key and one by `Id` agree.
        record.set_id(skill.ID);
        installed[skill.ID] = record;
    }
    skillDataMap = std::move(installed);
}

int LobbySkillManager::LevelOf(int skillId) const {
    if (!skillDataMap) return 0;
    const auto record = skillDataMap->find(skillId);
    return record != skillDataMap->end() ? record->second.level() : 0;
}

int LobbySkillManager::MaxLevel(int skillId) const {
    const auto max = skillMaxLevelDic.find(skillId);
    return max != skillMaxLevelDic.end() ? max->second : 1;
}

const Configs::SkillLevelItem* LobbySkillManager::LevelRow(int skillId, int level) const {
    const auto group = skillLevelDic.find(skillId);
    if (group == skillLevelDic.end()) return nullptr;
    const auto row = group->second.find(level);
    return row != group->second.end() ? row->second : nullptr;
}

// Finds the base value from the tables alone, without attack or chips. Cooldown comes from the
// skill row and the level-up damage from the level row; the rest comes from the first default item
// linked to the kind, so further linked items are not added. With no such item the result is 0.
float LobbySkillManager::GetSkillAttriValue(int skillId, ELobbySkillAttriType attriType, int Lv) {
    const Configs::SkillBaseItem& skill = Configs::SkillBase().At(skillId);
    if (attriType == CD) return skill.CD;
    if (attriType == LevelUpDamageCount) return Configs::SkillLevel().At(SkillLevelRowId(skillId, Lv)).LevelUpDamage;
    // A flat ratio and not one that grows: levels 1 and 5 both give 0.08, level 0 gives 0. The
    // growth comes from LevelUpDamage in the level row.
    if (attriType == LevelUpDamageRatio) return Lv >= 1 ? kDamageRatioPerLevel : 0;
    for (const int itemId : skill.DefaultSkillItem) {
        const Configs::SkillItemItem& item = Configs::SkillItem().At(itemId);
        for (const int kind : item.LinkLobbySkillAttribute) {
            if (kind != ToInt(attriType)) continue;
            if (const auto value = ItemValue(item, kind)) return *value;
        }
    }
    return 0;
}

// Gives one part of a shown value, and the caller adds the parts up. With attack 100, base ratio 2
// and a LevelUpDamage of 5, the base part is 200 and the level part 0.08 * 100 * 5 * 2 = 80. An
// unknown part gives 0.
float LobbySkillManager::GetAttriValue(int skillId, int Lv, int attriId, int subType) const {
    const auto kind = static_cast<ELobbySkillAttriType>(attriId);
    const float base = GetSkillAttriValue(skillId, kind, Lv);
    const float attack = PlayerAttack();
    const bool isDamage = IsDamageKind(attriId);
    switch (static_cast<ELobbyAttriSubType>(subType)) {
        case ELobbyAttriSubType::Base: return isDamage ? base * attack : base;
        case ELobbyAttriSubType::LvUp: {
            if (isDamage) {
                return GetSkillAttriValue(skillId, LevelUpDamageRatio, Lv) * attack *
                       GetSkillAttriValue(skillId, LevelUpDamageCount, Lv) * base;
            }
            const float levelSum = LevelSum(skillLevelDic.at(skillId), Lv, attriId);
            // For the range the level gains are shares of the base: gains of 0.2 on a base of 3
            // add 0.6. For other kinds they are amounts.
            return kind == DmgeRange ? levelSum * base : levelSum;
        }
        case ELobbyAttriSubType::Chip: {
            const LobbyChipManager& chips = LobbyChipManager::Instance();
            const float chipRatio = chips.GetNowChipAddLobbySkillAttri(skillId, attriId, kFactor);
            if (!isDamage) return base * chipRatio + chips.GetNowChipAddLobbySkillAttri(skillId, attriId, kAddend);
            // For damage, the skill's own chip factor and the bonuses of its attack types are
            // summed before multiplying, so they do not compound: 0.1 and 0.2 on a base damage of
            // 200 add 60.
            return base * attack * (chipRatio + ChipTypeAdds(Configs::SkillBase().At(skillId), attriId));
        }
        default: return 0;
    }
}

float LobbySkillManager::GetCriticalDamageAdd(int skillId) const {
    return GetCriticalDamageAdd(skillDataMap ? &*skillDataMap : nullptr, skillId);
}

// Sums the rows from level 0 up to the recorded level. Null records or a missing record mean level
// 0, whose row still counts.
float LobbySkillManager::GetCriticalDamageAdd(const SkillRecords* records, int skillId) const {
    const auto group = skillLevelDic.find(skillId);
    if (group == skillLevelDic.end()) return 0;
    int level = 0;
    if (records) {
        const auto record = records->find(skillId);
        if (record != records->end()) level = record->second.level();
    }
    float sum = 0;
    for (int lv = 0; lv <= level; ++lv) {
        // Looked up with `find`, so a gap in the levels is passed over, unlike in LevelSum.
        if (const auto row = group->second.find(lv); row != group->second.end())
            sum += row->second->LevelUpCriticalDamage;
    }
    return sum / kPercent;
}

float LobbySkillManager::GetAllSkillsCriticalDamageAdd(const SkillRecords* records) const {
    float sum = 0;
    // Goes by the skills that have level rows and not by the records, so a skill without a record
    // still brings its level 0 bonus.
    for (const auto& [skillId, rows] : skillLevelDic) sum += GetCriticalDamageAdd(records, skillId);
    return sum;
}

float LobbySkillManager::GetAllSkillsCriticalDamageAdd(
    const google::protobuf::RepeatedPtrField<md::Int32SkillBaseDataEntry>& records) const {
    SkillRecords byId;
    // For a key sent twice the later value stays, as in SetSkillDataMap.
    for (const auto& entry : records) byId[entry.key()] = entry.value();
    return GetAllSkillsCriticalDamageAdd(&byId);
}

bool LobbySkillManager::CheckIsUnlock(int skillId) const {
    const md::RoleInfo* role = LobbyPlayerDataManager::Instance().RoleInfo();
    // Before the role data has come, the player counts as level 1 with no campaign level passed.
    return CheckIsUnlock(skillId, role ? role->level() : 1, role ? role->battlelevel() : 0);
}

bool LobbySkillManager::CheckIsUnlock(int skillId, int playerLv, int playerPassLevel) {
    enum UnlockKind { kByPlayerLevel = 1, kByCampaignLevel };
    const auto* skill = Configs::SkillBase().Find(skillId);
    // A rule that names no value unlocks nothing, as an unknown kind does.
    if (!skill || skill->UnlockLevel.Count() < 2) return false;
    // The rule is a kind and a threshold, and reaching the threshold is enough: {1, 5} opens at
    // player level 5, {2, 10} once campaign level 10 is passed.
    const int kind = skill->UnlockLevel[0];
    const int needed = skill->UnlockLevel[1];
    return (kind == kByPlayerLevel && playerLv >= needed) || (kind == kByCampaignLevel && playerPassLevel >= needed);
}

bool LobbySkillManager::CheckEnough(int costId, int costNum) {
    return LobbyPlayerDataManager::Instance().CheckIsEnough(costId, costNum);
}

bool LobbySkillManager::CheckEnough(const Configs::SkillLevelItem& row) {
    // Each pair is checked by itself against what is held; amounts of the same item in two pairs
    // are not added together.
    return std::ranges::all_of(row.LevelUpConsume,
                               [](const auto& pair) { return CheckEnough(pair.ValueOr(0, 0), pair.ValueOr(1, 0)); });
}

// While the skill tab is still locked its dot is left alone: it would light a tab that cannot be opened.
void LobbySkillManager::UpdateRedDot() const {
    if (!skillDataMap || !FuncUnlockManager::Instance().IsUnlock(EFuncType::Armory).open) return;
    const bool any = std::ranges::any_of(Configs::SkillBase(), [this](const Configs::SkillBaseItem& skill) {
        // The gun is levelled elsewhere, so it must not light this dot.
        if (skill.ID == kGunSkill || !skillDataMap->contains(skill.ID)) return false;
        const int level = LevelOf(skill.ID);
        // The row of the present level holds the price of the next one, so the top level is ruled
        // out separately.
        const auto* row = LevelRow(skill.ID, level);
        return level < MaxLevel(skill.ID) && row && CheckEnough(*row);
    });
    RedDotManager::setRedDotCount(RedDotID::skillLvUp, any ? 1 : 0);
}

void LobbySkillManager::OnItemChange(int, int) const { UpdateRedDot(); }

void LobbySkillManager::OnGetUserSkillDataRsp(const md::GetUserSKillDataRsp& reply) {
    // The records go in before the dot and the event, since both the check and the listeners read
    // them.
    SetSkillDataMap(&reply.skillmap());
    UpdateRedDot();
    EventDispatcher::Fire(kOnSkillDataRefresh);
}

/// The event fires for the skill named even when no record of it is held.
void LobbySkillManager::SetLevel(int skillId, int level) {
    if (skillDataMap) {
        // Written before the event fires, because SkillDetailView reads the level back from here
        // when it hears it.
        if (const auto record = skillDataMap->find(skillId); record != skillDataMap->end())
            record->second.set_level(level);
    }
    EventDispatcher::Fire(kOnUpgradeSkill, skillId);
}

void LobbySkillManager::OnUpgradeSkillRsp(const md::UpgradeSkillRsp& reply) {
    // The level is taken from the reply and not counted up, so the record follows the server.
    if (reply.id() > 0) SetLevel(reply.id(), reply.level());
    // The text alone: the toast keeps its window's own time.
    UIManager::OpenWindow(WindowModel::CommonMsgView, {std::string("升级成功")});
    CombatEffectDetailManager::Instance().GetFightValueData();
}

void LobbySkillManager::OnRandomUpgradeSkillRsp(const md::RandomUpgradeSkillRsp& reply) {
    if (!reply.has_skilldata() || reply.skilldata().id() <= 0) return;
    SetLevel(reply.skilldata().id(), reply.skilldata().level());
    CombatEffectDetailManager::Instance().GetFightValueData();
}

}  // namespace wk
