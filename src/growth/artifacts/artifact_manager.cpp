/*
 * Owns the artifacts, keeps them in step with the server and sends the player's actions on them.
 * Init builds them from the tables and registers the listeners; GetUserArtifactDataReq then brings
 * the records, which OnData spreads over the artifacts. Each action request goes through
 * SendAction, whose reply reaches ApplyAction before anyone is told of the change. Every record
 * exists twice, raw in SrvArtifactInfoMap and copied into its artifact, and both must be updated
 * together. The red dot is derived from the artifacts, so it is recomputed after they change.
 */
#include "growth/artifacts/artifact_manager.h"

#include <algorithm>

#include "config/tables/artifact.h"
#include "config/tables/artifact_level_limit.h"
#include "config/tables/artifact_star.h"
#include "config/tables/artifact_star_limit.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "growth/skills/lobby_skill_manager.h"
#include "lobby/player/func_type.h"
#include "lobby/player/func_unlock_manager.h"
#include "lobby/player/lobby_reward_manager.h"
#include "lobby/profile/fight_value/combat_effect_detail_manager.h"
#include "net/session/socket_manager.h"
#include "proto/map.h"

namespace wk {
namespace {

void RefreshFightValue() { CombatEffectDetailManager::Instance().GetFightValueData(); }

/// The highest-numbered row of a limit table whose threshold has been reached.
template <class Table, class Threshold>
ArtifactLimit LimitInForce(const Table& table, Threshold threshold, int reached) {
    // Rows are numbered from 1 without gaps, with thresholds rising by id, so the first match from
    // the top is the one in force. With thresholds 10, 20 and 30, a value of 25 passes over the
    // third row and takes the second.
    for (int id = table.Count(); id >= 1; --id) {
        const auto* row = table.Find(id);
        if (!row || threshold(*row) > reached) continue;
        // A row in force that lacks its two numbers means no limit; the search does not fall back
        // to a lower row.
        if (row->Condition.Count() < 2) return {};
        return {.count = row->Condition[0], .value = row->Condition[1], .threshold = threshold(*row)};
    }
    return {};
}

bool IsArtifactItem(int itemId) { return Configs::Artifact().Contains(itemId); }

/// What an artifact's action costs; nothing for one the tables do not know.
template <class Step>
Costs CostsOf(int id, Step costs) {
    const ArtifactItemData* artifact = ArtifactManager::Instance().GetArtifactSingleData(id);
    return artifact ? costs(*artifact) : Costs{};
}

/// Sends an action unless one on the same artifact is on its way or the records are in doubt; its reply updates the
/// artifact, fires the change and then runs `then`. An action refused, or one whose reply did not decode and so may
/// have gone through, leaves the records in doubt: they are read again, so that no window offers what the artifact
/// no longer holds.
template <md::CMD kId, class Then>
void SendAction(const RequestOf<kId>& request, const Costs& costs, EDataChangeReason reason, Then then) {
    ArtifactManager& manager = ArtifactManager::Instance();
    if (manager.reads.InDoubt()) return;
    // What the action costs is held until its reply: the artifacts level up on one material.
    const auto spend = LobbyPlayerDataManager::Instance().HoldSpend(costs);
    // The handler holds its own copy of `spend`, which keeps the reserved costs alive along with
    // it.
    manager.actions.Send<kId>(request.id(), request, [reason, then, spend](const ReplyOf<kId>& reply) {
        // Comes before the record is looked at, because a refused action brings none and the
        // return below would skip the reread.
        if (reply.CallsForReread()) ArtifactManager::Instance().reads.ReadNow();
        const md::ArtifactData* data = reply && reply->has_data() ? &reply->data() : nullptr;
        // From here on the reply is known to carry a record for an artifact held here, so `then`
        // may use its data without checking.
        if (!ArtifactManager::Instance().ApplyAction(data)) return;
        // Fired after the record has been applied, so listeners that read the artifact already see
        // its new state.
        EventDispatcher::Fire(kOnArtifactItemDataChange, reply->id(), reason);
        then(*reply);
    });
}

}  // namespace

// The artifacts are built first, since the listeners work on them.
void ArtifactManager::Init() {
    InitConfigDic();
    AddEventListener();
}

// A second build starts afresh rather than listing each artifact twice.
void ArtifactManager::InitConfigDic() {
    // The pointers given out by GetArtifactSingleData and the list methods lead into this map, so
    // none of them may be kept across a rebuild.
    m_AllArtifactItemMap.clear();
    tableOrder.clear();
    starDict.clear();
    for (const auto& row : Configs::Artifact()) {
        // An artifact that is switched off gets no object. Its record, if the server sends one,
        // stays in the raw map but is not shown or counted.
        if (row.Switch != 1) continue;
        m_AllArtifactItemMap[row.ID].InitWithCfg(row);
        tableOrder.push_back(row.ID);
    }
    // If a star appears twice, its first row wins.
    for (const auto& row : Configs::ArtifactStar()) starDict.try_emplace(row.Star, &row);
}

void ArtifactManager::AddEventListener() {
    // Init may run again, but a second registration would make each event run its handler twice.
    if (std::exchange(listened, true)) return;
    EventDispatcher::Add(kOnUpgradeSkill, {this, &ArtifactManager::UpdateSingleArtifactListUnLockData});
    EventDispatcher::Add(kOnSkillDataRefresh, {this, &ArtifactManager::UpdateAllArtifactListUnLockData});
    EventDispatcher::Add(kNoticeRewardExtend, {this, &ArtifactManager::UpdateArtifactListUnLockData});
    EventDispatcher::Add(kOnItemCountChange, {this, &ArtifactManager::OnItemCountChange});
    // Another account may log in next: keeping this one's records would show it that account's artifacts and dot.
    EventDispatcher::Add(kOnBackToLogIn, {this, &ArtifactManager::Forget});
}

// The artifacts themselves stay, since they come from the tables and serve the next account too.
// The optional map is emptied altogether, which marks the records as not yet read.
void ArtifactManager::Forget() {
    SrvArtifactInfoMap.reset();
    for (auto& [id, artifact] : m_AllArtifactItemMap) artifact.Reset();
    RedDotManager::setRedDotCount(RedDotID::Artifact_Entrance, 0);
}

void ArtifactManager::GetUserArtifactDataReq() {
    SocketManager::SendPbMsg<md::CMD_GET_USER_ARTIFACT_DATA>(
        {}, [read = reads.Sending()](const ReplyOf<md::CMD_GET_USER_ARTIFACT_DATA>& reply) {
            if (Instance().reads.Answered(read, reply)) Instance().OnData(*reply);
        });
}

// The order matters: unlock flags depend on the new statuses, the red dot depends on the flags,
// and listeners expect all of it to be done. A reply without data changes nothing and fires
// nothing.
void ArtifactManager::OnData(const md::GetUserArtifactDataRsp& reply) {
    if (!reply.has_data()) return;
    for (const auto& entry : reply.data().datamap()) {
        const auto artifact = m_AllArtifactItemMap.find(entry.key());
        // Records of artifacts that are unknown or switched off have no object to go to and are
        // skipped.
        if (artifact != m_AllArtifactItemMap.end() && entry.has_value()) {
            artifact->second.UpdateWithServerData(&entry.value());
        }
    }
    SrvArtifactInfoMap = reply.data().datamap();
    UpdateAllArtifactListUnLockData();
    UpdateRedDotData();
    EventDispatcher::Fire(kGetUserArtifactDataRsp);
}

// Returns false when there is no record or no artifact for it. SendAction then stops, so neither
// the event nor the follow-up runs.
bool ArtifactManager::ApplyAction(const md::ArtifactData* data) {
    if (!data) return false;
    // The record goes to the artifact that it names: filed under the reply's own id it could land on another one.
    ArtifactItemData* artifact = GetArtifactSingleData(data->id());
    if (!artifact) return false;
    UpdateCacheSrvMap(data->id(), *data);
    artifact->UpdateWithServerData(data);
    UpdateRedDotData();
    return true;
}

void ArtifactManager::ActiveArtifactReq(int id) const {
    md::ActiveArtifact request;
    request.set_id(id);
    SendAction<md::CMD_ACTIVE_ARTIFACT>(
        request, CostsOf(id, [](const ArtifactItemData& artifact) { return artifact.GetActiveCosts(); }),
        EDataChangeReason::Unlock, [](const auto&) { RefreshFightValue(); });
}

// `level` is a number of steps, not a target. An artifact at level 1 with `level` 2 goes to level
// 3, and the costs held are 103 + 104 = 207. The callback may be empty.
void ArtifactManager::UpgradeArtifactLevelReq(int id, int level, std::function<void(int)> rspCallback) const {
    md::UpgradeArtifactLevel request;
    request.set_id(id);
    request.set_upgradelevel(level);
    // The server raises it `level` steps from where it stands, and charges each step.
    const auto costs = CostsOf(
        id, [level](const ArtifactItemData& artifact) { return artifact.GetLvUpToLvCosts(artifact.Level() + level); });
    SendAction<md::CMD_UPGRADE_ARTIFACT_LEVEL>(request, costs, EDataChangeReason::LvUp,
                                               [rspCallback](const auto& reply) {
                                                   if (rspCallback) rspCallback(reply.data().id());
                                                   RefreshFightValue();
                                               });
}

// The price held is that of star 0, which GetUnlockLvUpStarCosts reads from the star table.
void ArtifactManager::TransformArtifactReq(int id) const {
    md::TransformArtifact request;
    request.set_id(id);
    SendAction<md::CMD_TRANSFORM_ARTIFACT>(
        request, CostsOf(id, [](const ArtifactItemData& artifact) { return artifact.GetUnlockLvUpStarCosts(); }),
        EDataChangeReason::Transformation, [](const auto&) { RefreshFightValue(); });
}

// `callBack` may be empty and runs only if the reply's record was applied.
void ArtifactManager::UpgradeArtifactStarReq(int id, std::function<void()> callBack) const {
    md::UpgradeArtifactStar request;
    request.set_id(id);
    SendAction<md::CMD_UPGRADE_ARTIFACT_STAR>(
        request, CostsOf(id, [](const ArtifactItemData& artifact) { return artifact.GetStarLevelUpCosts(); }),
        EDataChangeReason::LvUpStar, [callBack](const auto&) {
            RefreshFightValue();
            if (callBack) callBack();
        });
}

void ArtifactManager::ArtifactSetSkillReq(int id, int skillId, int slotId, md::ARTIFACT_SET_TYPE setType) const {
    md::ArtifactSetSkill request;
    request.set_id(id);
    request.set_skillid(skillId);
    request.set_slotid(slotId);
    request.set_settype(setType);
    // Equipping has no price, so nothing is held, and the only follow-up is the change event.
    SendAction<md::CMD_ARTIFACT_SET_SKILL>(request, {}, EDataChangeReason::SkillEquip, [](const auto&) {});
}

void ArtifactManager::UpdateCacheSrvMap(int id, const md::ArtifactData& data) {
    // Before the first read there is no map to update. Starting one here would make a single
    // record look like the player's full set.
    if (SrvArtifactInfoMap) MapPut(&*SrvArtifactInfoMap, id, data);
}

// Unlocked artifacts come first, and each group is sorted by Order. The list starts in table order
// and the sort is stable, so artifacts with the same Order keep their places from one call to the
// next.
std::vector<ArtifactItemData*> ArtifactManager::GetAllArtifactListData() {
    std::vector<ArtifactItemData*> list;
    for (const int id : tableOrder) list.push_back(&m_AllArtifactItemMap.at(id));
    std::ranges::stable_sort(list, [](const ArtifactItemData* a, const ArtifactItemData* b) {
        if (a->IsUnlock() != b->IsUnlock()) return a->IsUnlock();
        return a->Cfg()->Order < b->Cfg()->Order;
    });
    return list;
}

std::vector<ArtifactItemData*> ArtifactManager::GetAllUnlockedArtifactDataList() {
    std::vector<ArtifactItemData*> list;
    for (const int id : tableOrder) {
        if (m_AllArtifactItemMap.at(id).IsUnlock()) list.push_back(&m_AllArtifactItemMap.at(id));
    }
    std::ranges::stable_sort(list, {}, [](const ArtifactItemData* artifact) { return artifact->Cfg()->Order; });
    return list;
}

ArtifactItemData* ArtifactManager::GetArtifactSingleData(int id) {
    const auto found = m_AllArtifactItemMap.find(id);
    return found == m_AllArtifactItemMap.end() ? nullptr : &found->second;
}

void ArtifactManager::UpdateAllArtifactListUnLockData() {
    // While the artifact function is closed the flags are left untouched, so new records alone do
    // not unlock anything.
    if (!FuncUnlockManager::Instance().IsUnlock(EFuncType::Artifact).open) return;
    for (auto& [id, artifact] : m_AllArtifactItemMap) artifact.CheckIsUnlock();
}

void ArtifactManager::UpdateSingleArtifactListUnLockData(int skillId) {
    if (!FuncUnlockManager::Instance().IsUnlock(EFuncType::Artifact).open) return;
    for (auto& [id, artifact] : m_AllArtifactItemMap) {
        const auto& condition = artifact.Cfg()->UnlockCondition;
        // The first number of a condition is the id of the skill it waits for, so only the
        // artifacts that depend on this skill are checked again.
        if (!condition.empty() && condition[0] == skillId) artifact.CheckIsUnlock();
    }
}

void ArtifactManager::UpdateArtifactListUnLockData(const RewardExtendList& rewards) {
    for (const md::RewardExtend& reward : rewards) {
        // A reward names the item but carries no artifact record, so the records are read from the
        // server again.
        if (reward.has_rewarddata() && IsArtifactItem(static_cast<int>(reward.rewarddata().itemid()))) {
            GetUserArtifactDataReq();
        }
    }
}

// Counts every unlocked artifact, including the one that wants to level up. With a limit of 3
// artifacts at level 20, unlocked ones at 20, 25 and 12 give 2, which is not enough.
int ArtifactManager::GetEnoughLvNum(int lv) const {
    return static_cast<int>(std::ranges::count_if(m_AllArtifactItemMap, [lv](const auto& entry) {
        return entry.second.IsUnlock() && entry.second.Level() >= lv;
    }));
}

int ArtifactManager::GetEnoughStarNum(int star) const {
    return static_cast<int>(std::ranges::count_if(m_AllArtifactItemMap, [star](const auto& entry) {
        const ArtifactItemData& artifact = entry.second;
        // The status is tested because an artifact that is not transformed also answers star 0 and
        // would otherwise count towards a limit of 0.
        return artifact.IsUnlock() && artifact.ArtifactStatus() == md::ARTIFACT_STATUS_TRANSFORMED &&
               artifact.Star() >= star;
    }));
}

// Null for a star without a row, which GetStarLevelUpCosts turns into empty costs.
const Configs::ArtifactStarItem* ArtifactManager::GetStarCfg(int star) const {
    const auto found = starDict.find(star);
    return found == starDict.end() ? nullptr : found->second;
}

ArtifactLimit ArtifactManager::GetLevelUpNeedOtherLV(int lv) {
    return LimitInForce(Configs::ArtifactLevelLimit(), [](const auto& row) { return row.Level; }, lv);
}

ArtifactLimit ArtifactManager::GetLevelUpStarNeedOtherStar(int star) {
    return LimitInForce(Configs::ArtifactStarLimit(), [](const auto& row) { return row.Star; }, star);
}

// Gives the whole buff list of the artifact's row. The last two arguments have no effect, and an
// artifact without slot stars gets an empty list.
std::vector<int> ArtifactManager::GetUnlockedSKillBuffs(int id, int, int) {
    const auto* row = Configs::Artifact().Find(id);
    if (!row || row->SkillUnlockStar.IsNull()) return {};
    return {row->UnlockSkillBuff.begin(), row->UnlockSkillBuff.end()};
}

void ArtifactManager::OnItemCountChange(int id, int) {
    // Only these two materials trigger a new look at the dot, which spares a pass over all
    // artifacts for each other item that changes.
    if (id == kLevelMaterial || id == kStarMaterial) UpdateRedDotData();
}

// The count is 1 or 0, not the number of artifacts that wait for the player, and the search stops
// at the first one that does.
void ArtifactManager::UpdateRedDotData() const {
    const bool wanted =
        std::ranges::any_of(m_AllArtifactItemMap, [](const auto& entry) { return entry.second.HasRedDotNeedShow(); });
    RedDotManager::setRedDotCount(RedDotID::Artifact_Entrance, wanted ? 1 : 0);
}

}  // namespace wk
