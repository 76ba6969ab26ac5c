#include "growth/skills/active_skill_manager.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "activities/story/lobby_story_manager.h"
#include "config/enums/default_ids.h"
#include "config/tables/battle_skill_config.h"
#include "config/tables/battle_skill_level.h"
#include "config/tables/language_cn.h"
#include "config/tables/skill_item.h"
#include "core/format.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "growth/equipment/lobby_chip_manager.h"
#include "growth/skills/lobby_skill_manager.h"
#include "growth/spending.h"
#include "lobby/launch/battle_contributors.h"
#include "lobby/player/func_type.h"
#include "lobby/player/func_unlock_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/profile/fight_value/combat_effect_detail_manager.h"
#include "net/session/socket_manager.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

using enum ELobbySkillAttriType;

constexpr int kCommonAttribute = 10001;

/// The skill's own row of a star level, or null.
const Configs::BattleSkillLevelItem* StarRow(int skillId, int stars) {
    return Configs::BattleSkillLevel().Find(BattleSkillLevelRowId(skillId, stars));
}

/// The skill's row of the star level that describes `level`, or null when no star level does. The key is made of the
/// skill and its stars, so it finds the row a match on both would; a star level of 0 describes nothing.
const Configs::BattleSkillLevelItem* DescribingRow(int skillId, int level) {
    const int stars = ActiveSkillManager::GetStarsId(skillId, level);
    return stars >= 1 ? StarRow(skillId, stars) : nullptr;
}

bool Owns(const ActiveSkillManager::Costs& costs) {
    return std::ranges::all_of(costs, [](const auto& pair) {
        return LobbyPlayerDataManager::Instance().CheckIsEnough(pair.ValueOr(0, 0), pair.ValueOr(1, 0));
    });
}

// A text id without a row reads as empty: level rows that name no text (id 0) are common, and a skill's panel should
// show a blank line for one rather than stop its refresh.
std::string TextOf(int id) {
    const auto* row = Configs::Language_CN().Find(id);
    return row ? row->Text : "";
}

enum ChipOperation { kFactor = 2 };

/// What the worn chips add to the skill's damage ratio.
float ChipRatio(int skillId) {
    return LobbyChipManager::Instance().GetNowChipAddLobbySkillAttri(skillId, ToInt(DmgeRatio), kFactor);
}

/// What the worn chips add to the attack types of the skill's items that deal its damage.
float ChipTypeAdds(int skillId) {
    float sum = 0;
    for (const int itemId : Configs::BattleSkillConfig().At(skillId).DefaultSkillItem) {
        const Configs::SkillItemItem& item = Configs::SkillItem().At(itemId);
        const auto links = std::ranges::count(item.LinkLobbySkillAttribute, ToInt(DmgeRatio));
        for (int i = 0; i < links; ++i) {
            for (const int type : item.AttackAttribute)
                sum += LobbyChipManager::Instance().GetNowChipAddTypeAttri(type);
        }
    }
    return sum;
}

}  // namespace

int ActiveSkillData::GetBattleSkillID() const { return cfg->BattleSkillID; }
int ActiveSkillData::GetSkillQuality() const { return cfg->Quality; }
int ActiveSkillData::GetSkillOrder() const { return cfg->Order; }
const std::string& ActiveSkillData::GetNameKey() const { return cfg->NameKey; }
const std::string& ActiveSkillData::GetSkillIcon() const { return cfg->Icon; }
const Configs::Array<Configs::Array<int>>& ActiveSkillData::GetSkillUnlockConsume() const { return cfg->UnlockConsume; }
std::string ActiveSkillData::GetSkillCostNum() const { return std::to_string(cfg->ConsumeBattleSkillValue); }

void ActiveSkillManager::Init() {
    SocketManager::RegisteHandler<md::CMD_GET_BATTLE_SKILL_DATA>({this, &ActiveSkillManager::OnGetBattleSkillDataRsp});
    SocketManager::RegisteHandler<md::CMD_UNLOCK_BATTLE_SKILL>({this, &ActiveSkillManager::OnUnlockBattleSkillRsp});
    SocketManager::RegisteHandler<md::CMD_EQUIP_BATTLE_SKILL>({this, &ActiveSkillManager::OnEquipBattleSkillRsp});
    SocketManager::RegisteHandler<md::CMD_UPGRADE_BATTLE_SKILL>({this, &ActiveSkillManager::OnUpgradeBattleSkillRsp});
    EventDispatcher::Add(kOnBackToLogIn, {this, &ActiveSkillManager::Forget});
}

void ActiveSkillManager::Forget() {
    battleSkillDataMap.reset();
    equipActiveSkillList.reset();
    activeSkillDataList.clear();
    openActiveSkillDataList.clear();
    RedDotManager::setRedDotCount(RedDotID::activeSkill_entrance, 0);
}

void ActiveSkillManager::GetBattleSkillDataReq() const {
    SocketManager::SendPbMsg<md::CMD_GET_BATTLE_SKILL_DATA>(md::GetBattleSkillData());
}

Task<bool> ActiveSkillManager::ReqGetBattleSkillData() {
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_BATTLE_SKILL_DATA>(md::GetBattleSkillData());
    if (!reply) co_return false;
    Store(*reply);
    co_return true;
}

void ActiveSkillManager::UnlockBattleSkill(int Id) {
    md::UnlockBattleSkill request;
    request.set_id(Id);
    const Costs* costs = GetActiveSkillUnLockCost(Id);
    changing_.Send<md::CMD_UNLOCK_BATTLE_SKILL>(
        Id, request,
        HoldingCosts<md::CMD_UNLOCK_BATTLE_SKILL>(costs ? *costs : Costs{},
                                                  {this, &ActiveSkillManager::ReadAgainIfUndecoded}));
}

void ActiveSkillManager::UpgradeBattleSkill(int skillId, bool IsAll) {
    md::UpgradeBattleSkill request;
    request.set_id(skillId);
    request.set_isall(IsAll);
    // Raising all the levels the items cover spends at least the first level's price, which is what is held.
    const Costs* costs = GetActiveSkillUpLevCost(skillId, GetActiveSkillLevel(skillId));
    changing_.Send<md::CMD_UPGRADE_BATTLE_SKILL>(
        skillId, request,
        HoldingCosts<md::CMD_UPGRADE_BATTLE_SKILL>(costs ? *costs : Costs{},
                                                   {this, &ActiveSkillManager::ReadAgainIfUndecoded}));
}

void ActiveSkillManager::ReadAgainIfUndecoded(const AnyReply& reply) {
    if (reply.StatusWithReply() != kStatusUndecoded) return;
    // Mends a level-up offered past the skill's top: left open, the window would send its next level as it was.
    UIManager::CloseWindow(WindowModel::ActiveSkillUpLevView);
    GetBattleSkillDataReq();
}

void ActiveSkillManager::EquipBattleSkill(int skillId, int index, Action endCallback) {
    std::vector<int> slots = equipActiveSkillList.value_or(std::vector<int>(kSlots, 0));
    if (std::ranges::count(slots, skillId) > 0) {
        UIManager::OpenWindow(WindowModel::CommonMsgView, {"该技能已装备!"});
        return;
    }
    // A short list from the server still offers each slot; a longer one is sent back whole.
    if (std::ssize(slots) < kSlots) slots.resize(kSlots, 0);
    slots.at(index) = skillId;
    SendEquip(std::move(slots), std::move(endCallback));
}

Task<> ActiveSkillManager::SendEquip(std::vector<int> slots, Action endCallback) {
    md::EquipBattleSkill request;
    request.mutable_equiplist()->Assign(slots.begin(), slots.end());
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_EQUIP_BATTLE_SKILL>(request);
    if (reply && endCallback) endCallback();
}

void ActiveSkillManager::SetBattleSkillDataMap(
    const google::protobuf::RepeatedPtrField<md::Int32SkillBaseDataEntry>& records) {
    // A skill that the reply lists twice takes its later record, as a map would keep it.
    std::map<int, const md::SkillBaseData*> latest;
    for (const auto& entry : records) latest[entry.key()] = &entry.value();
    Records installed;
    for (const auto& skill : Configs::BattleSkillConfig()) {
        md::SkillBaseData record;
        if (const auto given = latest.find(skill.BattleSkillID); given != latest.end()) record = *given->second;
        // Filed under its key: the unlock and level-up replies find a record by the skill's id.
        record.set_id(skill.BattleSkillID);
        installed[skill.BattleSkillID] = record;
    }
    battleSkillDataMap = std::move(installed);
}

void ActiveSkillManager::SetBattleSkillEquipList(const google::protobuf::RepeatedField<int32_t>& list) {
    if (!list.empty()) equipActiveSkillList = std::vector<int>(list.begin(), list.end());
}

void ActiveSkillManager::Store(const md::GetBattleSkillDataRsp& reply) {
    SetBattleSkillDataMap(reply.battleskillmap());
    SetBattleSkillEquipList(reply.battleskillequiplist());
    UpdateActiveSkillEntranceRed();
}

void ActiveSkillManager::OnGetBattleSkillDataRsp(const md::GetBattleSkillDataRsp& reply) {
    Store(reply);
    EventDispatcher::Fire(kOnActiveSkillDataRefresh);
}

void ActiveSkillManager::SetLevel(int skillId, int level) {
    // Without records there is nothing to raise, and the next data reply brings the level; the fight value has
    // changed all the same.
    if (battleSkillDataMap) {
        if (const auto record = battleSkillDataMap->find(skillId); record != battleSkillDataMap->end()) {
            record->second.set_level(level);
        }
    }
    CombatEffectDetailManager::Instance().GetFightValueData();
}

void ActiveSkillManager::OnUnlockBattleSkillRsp(const md::UnlockBattleSkillRsp& reply) {
    if (reply.id() <= 0) return;
    UIManager::CloseWindow(WindowModel::ActiveSkillUnLockView);
    SetLevel(reply.id(), 1);
    EventDispatcher::Fire(kUnLockActiveSkill);
    UIManager::OpenWindow(WindowModel::ActiveSkillGetView, {reply.data()});
    UpdateActiveSkillEntranceRed();
}

void ActiveSkillManager::OnUpgradeBattleSkillRsp(const md::UpgradeBattleSkillRsp& reply) {
    UIManager::CloseWindow(WindowModel::ActiveSkillUpLevView);
    SetLevel(reply.id(), reply.level());
    EventDispatcher::Fire(kActiveSkillUpLev);
    UIManager::OpenWindow(WindowModel::ActiveSkillUpSuccessfulView, {reply.data()});
    UpdateActiveSkillEntranceRed();
}

void ActiveSkillManager::OnEquipBattleSkillRsp(const md::EquipBattleSkillRsp& reply) {
    SetBattleSkillEquipList(reply.equiplist());
    EventDispatcher::Fire(kEquipActiveSkill);
    UIManager::OpenWindow(WindowModel::CommonMsgView, {"装备成功!"});
    UpdateActiveSkillEntranceRed();
}

int ActiveSkillManager::GetActiveSkillLevel(int id) const { return battleSkillDataMap.value().at(id).level(); }

bool ActiveSkillManager::GetActiveSkillLockStatus(int id) const {
    return battleSkillDataMap && battleSkillDataMap->at(id).level() > 0;
}

std::vector<const Configs::BattleSkillConfigItem*> ActiveSkillManager::GetOpenActiveSkillDataList() {
    openActiveSkillDataList.clear();
    if (!battleSkillDataMap) return openActiveSkillDataList;
    for (const auto& skill : Configs::BattleSkillConfig()) {
        const auto record = battleSkillDataMap->find(skill.BattleSkillID);
        if (skill.IsOpen == 1 && record != battleSkillDataMap->end() && record->second.level() >= 1) {
            openActiveSkillDataList.push_back(&skill);
        }
    }
    return openActiveSkillDataList;
}

std::vector<const Configs::BattleSkillConfigItem*> ActiveSkillManager::GetNoEquipActiveSkillList() {
    auto open = GetOpenActiveSkillDataList();
    if (!equipActiveSkillList) return open;
    std::erase_if(open, [this](const auto* skill) {
        return std::ranges::count(*equipActiveSkillList, skill->BattleSkillID) > 0;
    });
    return open;
}

void ActiveSkillManager::PrepareAllSkillsDataDic() {
    for (const auto& skill : Configs::BattleSkillConfig()) allSkillDataDic.try_emplace(skill.BattleSkillID, &skill);
}

int ActiveSkillManager::GetUnLockSortValue(const ActiveSkillData& data) const {
    return GetLevelSortValue(data) > 0 ? 1 : 0;
}

int ActiveSkillManager::GetQualitySortValue(const ActiveSkillData& data) { return data.GetSkillQuality(); }

int ActiveSkillManager::GetOrderSortValue(const ActiveSkillData& data) { return data.GetSkillOrder(); }

int ActiveSkillManager::GetLevelSortValue(const ActiveSkillData& data) const {
    const int id = data.GetBattleSkillID();
    // Before the records come every skill sorts as locked, so that a list drawn early does not fail.
    return id < 1 || !battleSkillDataMap ? 0 : GetActiveSkillLevelMap(id);
}

std::vector<ActiveSkillData> ActiveSkillManager::GettAllSkillsDataList() {
    std::vector<ActiveSkillData> list;
    for (const auto& skill : Configs::BattleSkillConfig()) {
        const auto data = allSkillDataDic.find(skill.BattleSkillID);
        if (data != allSkillDataDic.end() && skill.IsOpen == 1) list.push_back(data->second);
    }
    std::ranges::stable_sort(list, [this](const ActiveSkillData& a, const ActiveSkillData& b) {
        // Unlocked first, then higher quality, then higher level, then the lower order.
        const auto key = [this](const ActiveSkillData& data) {
            return std::tuple(GetUnLockSortValue(data), GetQualitySortValue(data), GetLevelSortValue(data),
                              -GetOrderSortValue(data));
        };
        return key(a) > key(b);
    });
    activeSkillDataList = list;
    return list;
}

const ActiveSkillManager::Costs* ActiveSkillManager::GetActiveSkillUpLevCost(int skillid, int level) {
    const auto* row = skillid < 1 ? nullptr : StarRow(skillid, level);
    return row ? &row->StarLevelUpConsume : nullptr;
}

const ActiveSkillManager::Costs* ActiveSkillManager::GetActiveSkillUnLockCost(int skillid) {
    const auto* row = skillid < 1 ? nullptr : Configs::BattleSkillConfig().Find(skillid);
    return row ? &row->UnlockConsume : nullptr;
}

bool ActiveSkillManager::GetActiveSkillUpLevIsEnough(int skillid, int level) const {
    if (GetSkillIsMaxStar(skillid)) return false;
    const Costs* cost = GetActiveSkillUpLevCost(skillid, std::max(level, 1));
    return !cost || Owns(*cost);
}

bool ActiveSkillManager::GetActiveSkillUnLockIsEnough(int skillid) {
    const Costs* cost = GetActiveSkillUnLockCost(skillid);
    return !cost || Owns(*cost);
}

int ActiveSkillManager::GetMaxStars(int skillid) {
    if (skillid < 1) return 0;
    return static_cast<int>(
        std::ranges::count(Configs::BattleSkillLevel(), skillid, &Configs::BattleSkillLevelItem::BattleSkillID));
}

bool ActiveSkillManager::GetSkillIsMaxStar(int skillid) const {
    return GetActiveSkillLevelMap(skillid) >= GetMaxStars(skillid);
}

int ActiveSkillManager::GetFirstCanUnlockIndex() {
    // The guide asks right after its data request, before any view or dot may have prepared the wrappers.
    PrepareAllSkillsDataDic();
    const auto list = GettAllSkillsDataList();
    for (size_t i = 0; i < list.size(); ++i) {
        const int id = list[i].GetBattleSkillID();
        if (GetActiveSkillUnLockIsEnough(id) && !GetActiveSkillIsLock(id)) return static_cast<int>(i);
    }
    return -1;
}

bool ActiveSkillManager::SlotsWantAttention() {
    const size_t open = GetOpenActiveSkillDataList().size();
    const auto& slots = equipActiveSkillList;
    if (open == 1) return !slots || std::ranges::none_of(*slots, [](int id) { return id >= 1; });
    if (open == 2) return slots && std::ranges::any_of(*slots, [](int id) { return id <= 0; });
    return false;
}

void ActiveSkillManager::UpdateActiveSkillEntranceRed() {
    // Before the first data reply no skill has a level to weigh: the dot is first worked out with that reply.
    if (!battleSkillDataMap || !FuncUnlockManager::Instance().IsUnlock(EFuncType::BattleSkill).open) return;
    bool lit = SlotsWantAttention();
    PrepareAllSkillsDataDic();
    for (const ActiveSkillData& data : GettAllSkillsDataList()) {
        if (lit) break;
        const int id = data.GetBattleSkillID();
        const int level = GetActiveSkillLevelMap(id);
        lit = level < 1 ? GetActiveSkillUnLockIsEnough(id) : GetActiveSkillUpLevIsEnough(id, level);
    }
    RedDotManager::setRedDotCount(RedDotID::activeSkill_entrance, lit ? 1 : 0);
}

int ActiveSkillManager::GetStarsId(int /*skillid*/, int level) {
    const bool described = level >= 1 && Configs::BattleSkillLevel().FindIf(
                                             [level](const auto& row) { return row.Stars == level; }) != nullptr;
    return described ? level : 0;
}

int ActiveSkillManager::GetSkillDesId(int skillid, int level) {
    const auto* row = DescribingRow(skillid, level);
    return row ? row->Des : 0;
}

std::string ActiveSkillManager::GetSkillDes(int skillid, int level) {
    const int textId = GetSkillDesId(skillid, level);
    return textId != 0 ? TextOf(textId) : "";
}

std::string ActiveSkillManager::GetSkillShowDes(int skillid, int level, bool isNext) const {
    const int lvl = std::max(level, 1);
    std::string text = GetSkillDes(skillid, lvl);
    if (isNext) text = "<color=#FF8C00>" + text + "</color>";
    return Format(text, static_cast<int64_t>(std::floor(CalculateShowDmg(skillid, lvl))));
}

std::vector<float> ActiveSkillManager::GetStarLevelUpAttributeShow(int skillid, int level) {
    const auto* row = DescribingRow(skillid, level);
    return row ? std::vector<float>(row->StarLevelUpAttributeShow.begin(), row->StarLevelUpAttributeShow.end())
               : std::vector<float>();
}

std::string ActiveSkillManager::GetSkillPassiveDesc(int skillid, int level) {
    const int lvl = std::max(level, 1);
    // The skill's own row: another skill's row of the same stars may tell of another attribute.
    const auto* row = DescribingRow(skillid, lvl);
    std::string text = row ? TextOf(row->StarValueDesc) : "";
    if (text.empty()) text = " ";
    for (const float value : GetStarLevelUpAttributeShow(skillid, lvl)) text = Format(text, value);
    return text;
}

float ActiveSkillManager::GetDmgSkillAttriValue(int skillId, int attriType, int Lv) {
    const auto& skill = Configs::BattleSkillConfig().At(skillId);
    switch (static_cast<ELobbySkillAttriType>(attriType)) {
        case CD: return skill.CD;
        case LevelUpDamageCount:
            return Configs::BattleSkillLevel().At(BattleSkillLevelRowId(skillId, Lv)).LevelUpDamage;
        case LevelUpDamageRatio: return Lv >= 1 ? kDamageRatioPerLevel : 0;
        default: break;
    }
    if (skill.DefaultSkillItem.empty()) return 0;
    const auto& item = Configs::SkillItem().At(skill.DefaultSkillItem[0]);
    switch (static_cast<ELobbySkillAttriType>(attriType)) {
        case PierceCount: return static_cast<float>(item.PierceCount);
        case DmgeRange: return item.DmgeRange;
        case DmgeCount: return static_cast<float>(item.DmgeCount);
        case DmgeInterval: return item.DmgeInterval;
        case CatapultCount: return static_cast<float>(item.CatapultCount);
        case DmgeRatio:
        case LevelUpDamage:
        case SkillDamage: return item.DmgeRatio;
        default: return 0;
    }
}

float ActiveSkillManager::GetDmgAttriValue(int skillId, int Lv, int subType) const {
    const auto act = static_cast<float>(GetPlayerNowAct(skillId, Lv));
    const float ratio = GetDmgSkillAttriValue(skillId, ToInt(DmgeRatio), Lv);
    switch (static_cast<ELobbyAttriSubType>(subType)) {
        case ELobbyAttriSubType::Base: return act * ratio;
        case ELobbyAttriSubType::LvUp:
            return act * GetDmgSkillAttriValue(skillId, ToInt(LevelUpDamageRatio), Lv) *
                   GetDmgSkillAttriValue(skillId, ToInt(LevelUpDamageCount), Lv) * ratio;
        case ELobbyAttriSubType::Chip: return ratio * act * (ChipRatio(skillId) + ChipTypeAdds(skillId));
        default: return 0;
    }
}

float ActiveSkillManager::CalculateShowDmg(int skillId, int lv) const {
    return GetDmgAttriValue(skillId, lv, ToInt(ELobbyAttriSubType::Base)) +
           GetDmgAttriValue(skillId, lv, ToInt(ELobbyAttriSubType::LvUp)) +
           GetDmgAttriValue(skillId, lv, ToInt(ELobbyAttriSubType::Chip));
}

float ActiveSkillManager::GetPlayerBattleSkillAct() const {
    return GetAllAddCommonAttri(battleSkillDataMap ? &*battleSkillDataMap : nullptr, ESkillAttribute::RoleAct);
}

int ActiveSkillManager::GetPlayerNowAct(int skillId, int Lv) const {
    // Before the first reply there are no records: the figure is the attack without any skill's share.
    Records copy = battleSkillDataMap.value_or(Records());
    if (const auto record = copy.find(skillId); record != copy.end()) record->second.set_level(Lv);
    const LobbyChipManager& chips = LobbyChipManager::Instance();
    // The copied records change only the active skills' attack share, so the chip manager is handed that share and
    // reads every other source (stash, guns, heroes, mercenaries, armour, collection, artifacts) itself.
    const float base = chips.GetPlayerNowEquipActWithSkills(GetAllAddCommonAttri(&copy, ESkillAttribute::RoleAct));
    const auto& story = LobbyStoryManager::Instance().data;
    // Without an assisting character's record there is no story share to add.
    const float storyAdd = story ? LobbyStoryManager::GetStoryAttriAdd(*story, EChipSkillType::Act, base) : 0;
    return static_cast<int>(std::floor(base + chips.GetPlayerNowChipActAdd(chips.equipData.get(), base, 0) + storyAdd));
}

float ActiveSkillManager::GetOneAddCommonAttri(int Id, int lv, ESkillAttribute attriType) {
    const auto* row = StarRow(Id, lv);
    if (!row) return 0;
    float sum = 0;
    for (const auto& entry : row->StarLevelUpAttribute) {
        const bool matches = entry.ValueOr(0, 0) == static_cast<float>(kCommonAttribute) &&
                             entry.ValueOr(1, 0) == static_cast<float>(ToInt(attriType));
        if (matches) sum += entry.ValueOr(2, 0);
    }
    return sum;
}

float ActiveSkillManager::GetAllAddCommonAttri(const Records* records, ESkillAttribute attriType) {
    float sum = 0;
    if (!records) return sum;
    // One record's share is worked out here by its key: a battle's records may leave their own id unset, so no
    // `GetOneAddCommonAttri` of a record (data, attriType) is kept, which would read that id.
    for (const auto& [id, record] : *records) {
        if (record.level() >= 1) sum += GetOneAddCommonAttri(id, record.level(), attriType);
    }
    return sum;
}

float ActiveSkillManager::GetAllAddCommonAttri(
    const google::protobuf::RepeatedPtrField<md::Int32SkillBaseDataEntry>& records, ESkillAttribute attriType) {
    Records byId;
    for (const auto& entry : records) byId[entry.key()] = entry.value();
    return GetAllAddCommonAttri(&byId, attriType);
}

}  // namespace wk
