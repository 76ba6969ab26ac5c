#include "growth/fortress/lobby_fort_manager.h"

#include <algorithm>

#include "config/tables/fortress.h"
#include "config/tables/fortress_level.h"
#include "config/tables/fortress_skill.h"
#include "config/tables/fortress_special_skill.h"
#include "config/tables/fortress_star.h"
#include "core/item/prop_helper.h"
#include "core/log/log.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "growth/default_row.h"
#include "growth/equipment/lobby_chip_manager.h"
#include "lobby/player/func_type.h"
#include "lobby/player/func_unlock_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/profile/fight_value/combat_effect_detail_manager.h"
#include "net/session/socket_manager.h"
#include "proto/map.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

constexpr int kWallRow = 20001;
constexpr int kHpPerLevel = 29999;
constexpr int kDefencePerLevel = 29998;
/// Fortress skins and their fragments.
constexpr int kFortressItems = 701;
constexpr int kFortressFragments = 702;
enum UnlockKind { kByItem = 5 };

/// The skins in their display order.
std::vector<const Configs::FortressItem*> OpenFortresses() {
    std::vector<const Configs::FortressItem*> rows;
    for (const auto& fort : Configs::Fortress()) {
        if (fort.IsOpen == 1) rows.push_back(&fort);
    }
    std::ranges::stable_sort(rows, {}, &Configs::FortressItem::Sort);
    return rows;
}

int StarOf(const md::GetFortressDataRsp& data, int fortId) { return MapGet(data.fortressmap(), fortId).star(); }

/// What the stars that a skin has reached add to the wall.
void AddStarRows(int fortId, int stars, ConditionRows& rows) {
    for (const auto& star : Configs::FortressStar()) {
        if (star.FortressId != fortId || star.Stars > stars || star.StarLevelUpAttribute.IsNull()) continue;
        const ConditionRows attributes(star.StarLevelUpAttribute.begin(), star.StarLevelUpAttribute.end());
        for (ConditionRow& row : LobbyChipManager::ChipAttriToContiditionAttri(attributes)) {
            if (!row.empty()) rows.push_back(std::move(row));
        }
    }
}

}  // namespace

void LobbyFortManager::Init() {
    SocketManager::RegisteHandler<md::CMD_GET_FORTRESS_DATA>({this, &LobbyFortManager::OnGetFortressDataRsp});
    SocketManager::RegisteHandler<md::CMD_UPGRADE_FORTRESS>({this, &LobbyFortManager::OnUpgradeFortressRsp});
    SocketManager::RegisteHandler<md::CMD_UPGRADE_FORTRESS_SKILL>({this, &LobbyFortManager::OnUpgradeFortressSkillRsp});
    EventDispatcher::Add(kOnItemChangeByNotice, {this, &LobbyFortManager::OnItemChange});
    EventDispatcher::Add(kOnBackToLogIn, {this, &LobbyFortManager::Forget});
}

const LobbyFortManager::SkillLevels& LobbyFortManager::SkillLevelDic() const {
    if (skillLevelDic) return *skillLevelDic;
    skillLevelDic.emplace();
    for (const auto& skill : Configs::FortressSkill()) {
        if (!(*skillLevelDic)[skill.FortressSkillId].try_emplace(skill.Level, &skill).second) {
            Log::LogError("重复配置了堡垒技能{0}的等级{1}级配置", skill.FortressSkillId, skill.Level);
        }
    }
    return *skillLevelDic;
}

int LobbyFortManager::GetFortMaxLv() {
    int top = 0;
    for (const auto& level : Configs::FortressLevel()) top = std::max(top, level.Level);
    return top;
}

void LobbyFortManager::Forget() {
    mFortData.reset();
    RedDotManager::setRedDotCount(RedDotID::militarybase_fort_can_synthesis, 0);
    RedDotManager::setRedDotCount(RedDotID::militarybase_fort_can_lv_up_star, 0);
}

const md::GetFortressDataRsp& LobbyFortManager::Record() const {
    static const md::GetFortressDataRsp kNone;
    return mFortData ? *mFortData : kNone;
}

void LobbyFortManager::GetFortDataReq() const {
    SocketManager::SendPbMsg<md::CMD_GET_FORTRESS_DATA>(md::GetFortressData());
}

void LobbyFortManager::UpgradeFortressReq(int fortId) const {
    md::UpgradeFortress request;
    request.set_id(fortId);
    SocketManager::SendPbMsg<md::CMD_UPGRADE_FORTRESS>(request);
}

void LobbyFortManager::UpgradeFortressSkillReq(int skillId) const {
    md::UpgradeFortressSkill request;
    request.set_id(skillId);
    SocketManager::SendPbMsg<md::CMD_UPGRADE_FORTRESS_SKILL>(request);
}

const Configs::FortressSkillItem* LobbyFortManager::SkillRow(int skillId, int level) const {
    const auto skill = SkillLevelDic().find(skillId);
    if (skill == SkillLevelDic().end()) return nullptr;
    const auto row = skill->second.find(level);
    return row != skill->second.end() ? row->second : nullptr;
}

int LobbyFortManager::SkillUnlockLevel(int skillId) {
    const auto* level =
        Configs::FortressLevel().FindIf([skillId](const auto& row) { return row.UnlockSkill == skillId; });
    return level ? level->Level : 0;
}

std::vector<int> LobbyFortManager::LevelSkills() {
    std::vector<int> skills;
    for (const auto& level : Configs::FortressLevel()) {
        if (level.UnlockSkill > 0) skills.push_back(level.UnlockSkill);
    }
    return skills;
}

int LobbyFortManager::DefaultFortress() { return DefaultRowId(Configs::Fortress()); }

int LobbyFortManager::GetNowUseFort(const md::GetFortressDataRsp& data) {
    return data.currentusefortress() > 0 ? data.currentusefortress() : DefaultFortress();
}

int LobbyFortManager::GetFortNowLv(const md::GetFortressDataRsp& data, int fortId) {
    return MapGet(data.fortressmap(), fortId >= 1 ? fortId : GetNowUseFort(data)).level();
}

bool LobbyFortManager::CheckFortIsUnlocked(const md::GetFortressDataRsp& data, int fortId) {
    const auto* entry = MapFind(data.fortressmap(), fortId);
    return entry && entry->value().isunlock();
}

ConditionRows LobbyFortManager::GetNowFortAllBattleConditions(const md::GetFortressDataRsp& data) const {
    ConditionRows rows;
    const int level = GetFortNowLv(data, -1);
    if (level >= 1) {
        const auto* levelRow = Configs::FortressLevel().Find(level);
        ConditionRow base{static_cast<float>(kWallRow), 0, static_cast<float>(levelRow ? levelRow->Dmgdef : 0)};
        const auto L = static_cast<float>(level);
        for (const auto& entry : data.fortressskillmap()) {
            const auto skill = SkillLevelDic().find(entry.value().id());
            if (skill == SkillLevelDic().end()) continue;
            const auto row = skill->second.find(entry.value().level());
            if (row == skill->second.end()) continue;
            for (const auto& param : row->second->Params) {
                const int id = static_cast<int>(param.ValueOr(0, 0));
                if (id == kWallRow) {
                    base[1] += param.ValueOr(1, 0);
                    base[2] += param.ValueOr(2, 0);
                } else if (id == kHpPerLevel) {
                    base[1] += param.ValueOr(1, 0) * L;
                } else if (id == kDefencePerLevel) {
                    base[2] += param.ValueOr(1, 0) * L;
                } else {
                    rows.push_back(param);
                }
            }
        }
        rows.push_back(base);
    }
    for (const auto* fort : OpenFortresses()) {
        if (CheckFortIsUnlocked(data, fort->Id)) AddStarRows(fort->Id, StarOf(data, fort->Id), rows);
    }
    for (const auto& slot : data.equipskilllist()) {
        const auto* special = Configs::FortressSpecialSkill().Find(slot.value());
        if (!special) {
            if (slot.value() > 0) Log::LogError("堡垒技能ID错误{0}", slot.value());
            continue;
        }
        rows.insert(rows.end(), special->Params.begin(), special->Params.end());
    }
    return rows;
}

int LobbyFortManager::GetFortIdByItemId(int itemId) {
    const auto* fort = Configs::Fortress().FindIf([itemId](const auto& row) { return row.LinkItem == itemId; });
    return fort ? fort->Id : -1;
}

void LobbyFortManager::UpdateRoleUnlockAndLvUpRedDot() const {
    const FuncUnlockManager& functions = FuncUnlockManager::Instance();
    if (!mFortData || !functions.IsUnlock(EFuncType::Fortress).open ||
        !functions.IsUnlock(EFuncType::FortressSkin).open)
        return;
    const LobbyPlayerDataManager& items = LobbyPlayerDataManager::Instance();
    bool canUnlock = false, canStarUp = false;
    for (const auto* fort : OpenFortresses()) {
        if (!CheckFortIsUnlocked(*mFortData, fort->Id)) {
            const auto& condition = fort->UnlockCondition;
            canUnlock = canUnlock || (condition.ValueOr(0, 0) == kByItem && condition.ValueOr(1, 0) >= 1 &&
                                      items.CheckIsEnough(condition.ValueOr(1, 0), condition.ValueOr(2, 0)));
            continue;
        }
        if (canStarUp) continue;
        const int stars = StarOf(*mFortData, fort->Id);
        const auto* next = Configs::FortressStar().FindIf(
            [fort, stars](const auto& row) { return row.FortressId == fort->Id && row.Stars == stars; });
        canStarUp =
            stars < fort->Star && next && !next->StarLevelUpConsume.empty() &&
            items.CheckIsEnough(next->StarLevelUpConsume[0].ValueOr(0, 0), next->StarLevelUpConsume[0].ValueOr(1, 0));
    }
    RedDotManager::setRedDotCount(RedDotID::militarybase_fort_can_synthesis, canUnlock ? 1 : 0);
    RedDotManager::setRedDotCount(RedDotID::militarybase_fort_can_lv_up_star, canStarUp ? 1 : 0);
}

void LobbyFortManager::OnItemChange(int itemId, int) const {
    // Skins and their fragments decide the dots; hero fragments have nothing to do with them.
    const int head = PropHelper::GetItemHeadIndex(itemId);
    if (head == kFortressItems || head == kFortressFragments) UpdateRoleUnlockAndLvUpRedDot();
}

void LobbyFortManager::OnGetFortressDataRsp(const md::GetFortressDataRsp& reply) {
    mFortData = reply;
    EventDispatcher::Fire(kOnGetFortressData);
    UpdateRoleUnlockAndLvUpRedDot();
}

void LobbyFortManager::OnUpgradeFortressRsp(const md::UpgradeFortressRsp& reply) {
    if (!mFortData) mFortData.emplace();
    if (reply.has_data()) {
        *MapEntry(mFortData->mutable_fortressmap(), reply.data().id()).mutable_value() = reply.data();
        for (auto& entry : *mFortData->mutable_fortressmap()) entry.mutable_value()->set_level(reply.data().level());
    }
    if (reply.has_unlockskill() && reply.unlockskill().id() > 0) {
        *MapEntry(mFortData->mutable_fortressskillmap(), reply.unlockskill().id()).mutable_value() =
            reply.unlockskill();
    }
    EventDispatcher::Fire(kOnUpgradeFortress);
    CombatEffectDetailManager::Instance().GetFightValueData();
    UpdateRoleUnlockAndLvUpRedDot();
}

void LobbyFortManager::OnUpgradeFortressSkillRsp(const md::UpgradeFortressSkillRsp& reply) {
    if (reply.has_data()) {
        if (!mFortData) mFortData.emplace();
        *MapEntry(mFortData->mutable_fortressskillmap(), reply.data().id()).mutable_value() = reply.data();
        ViewHelper::showTipView("技能升级成功");
    }
    EventDispatcher::Fire(kOnUpgradeFortressSkill);
}

}  // namespace wk
