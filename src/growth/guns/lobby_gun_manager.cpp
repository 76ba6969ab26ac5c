#include "growth/guns/lobby_gun_manager.h"

#include <algorithm>
#include <cmath>

#include "config/tables/gun_quality.h"
#include "config/tables/new_weapon_collection.h"
#include "config/tables/new_weapon_quality_config.h"
#include "config/tables/skill_level.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "engine/base/math.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/profile/fight_value/combat_effect_detail_manager.h"
#include "net/session/socket_manager.h"
#include "proto/map.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

void RefreshFightValue() { CombatEffectDetailManager::Instance().GetFightValueData(); }

}  // namespace

void LobbyGunManager::Init() {
    // A second start-up would subscribe twice and list the collection milestones twice.
    if (std::exchange(initialised_, true)) return;
    EventDispatcher::Add(kOnItemChangeByNotice, {this, &LobbyGunManager::OnItemChange});
    // Mends one account's guns showing for the next: the data and the first request are forgotten at a return to login.
    EventDispatcher::Add(kOnBackToLogIn, {this, &LobbyGunManager::Forget});
    m_LobbyGunData.Init();
    for (const auto& row : Configs::NewWeaponCollection()) {
        const auto* skill = Configs::SkillLevel().Find(row.ShotLevelId);
        if (skill && !skill->LevelDesc.empty()) collectSkillList.push_back(&row);
    }
    std::ranges::stable_sort(collectSkillList, {}, &Configs::NewWeaponCollectionItem::CollectScore);
    for (const auto& row : Configs::NewWeaponQualityConfig())
        weaponryMaxLv = std::max(weaponryMaxLv, row.MaxWeaponLevel);
}

void LobbyGunManager::Forget() {
    srvRspData.reset();
    m_LobbyGunData = {};
    m_LobbyGunData.Init();
    isFirst_ = true;
    UpdateRedDot();
}

void LobbyGunManager::StoreData(const md::UserNewWeaponData& data) {
    srvRspData = data;
    m_LobbyGunData.UpdateAllInfoWithWeaponData(&data);
}

Task<bool> LobbyGunManager::ReqGetUserNewWeaponData() {
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_USER_NEW_WEAPON_DATA>({});
    if (reply) ApplyDataReply(*reply);
    co_return static_cast<bool>(reply);
}

void LobbyGunManager::ApplyDataReply(const md::GetUserNewWeaponDataRsp& reply) {
    // Mends guns shown at no attack: a reply without data that dropped the stored record would leave the listed guns
    // valued at 0, and the gun out of the player's attack.
    if (reply.has_data()) StoreData(reply.data());
    UpdateRedDot();
}

Task<> LobbyGunManager::ReadAgainAfterFailure(int status) {
    if (status == kStatusCleared || !co_await ReqGetUserNewWeaponData()) co_return;
    EventDispatcher::Fire(kComposeGunMsg);
}

Task<bool> LobbyGunManager::ReqComposeNewWeapon(std::string weaponUniqueId, std::vector<std::string> selectWeapons,
                                                int materialId, bool IsAll) {
    md::ComposeNewWeapon request;
    request.set_composeid(weaponUniqueId);
    request.mutable_selectweapons()->Assign(selectWeapons.begin(), selectWeapons.end());
    request.set_materialid(materialId);
    request.set_isall(IsAll);
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_COMPOSE_NEW_WEAPON>(request);
    if (!reply) {
        co_await ReadAgainAfterFailure(reply.status);
        co_return false;
    }
    // Mends guns shown at no attack, as for the data reply: a reply without data keeps the stored record.
    if (reply->has_data()) StoreData(reply->data());
    // An empty list opens no reward window, as everywhere: a one-click compose that merged nothing gave nothing.
    if (IsAll && !reply->rewardlist().empty()) ViewHelper::showCommonRewardView(reply->rewardlist());
    UpdateRedDot();
    RefreshFightValue();
    EventDispatcher::Fire(kComposeGunMsg);
    co_return true;
}

Task<bool> LobbyGunManager::ReqUpgradeNewWeaponryLevel(bool isAll) {
    const auto hold = levelingUp_.Take();
    if (!hold) co_return false;
    md::UpgradeNewWeaponLevel request;
    request.set_isall(isAll);
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_UPGRADE_NEW_WEAPON_LEVEL>(request);
    if (!reply) {
        co_await ReadAgainAfterFailure(reply.status);
        co_return false;
    }
    // Without the record there is no level to raise; the dots and the windows are told all the same.
    if (srvRspData) {
        srvRspData->set_level(reply->currentlevel());
        m_LobbyGunData.UpdateWeaponryLevel(reply->currentlevel());
    }
    UpdateRedDot();
    EventDispatcher::Fire(kUpgradeWeaponryLevel);
    co_return true;
}

Task<bool> LobbyGunManager::ReqEquipNewWeapon(std::string weaponUniqueId) {
    md::EquipNewWeapon request;
    request.set_id(weaponUniqueId);
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_EQUIP_NEW_WEAPON>(request);
    if (!reply) {
        co_await ReadAgainAfterFailure(reply.status);
        co_return false;
    }
    m_LobbyGunData.UpdateCurEquipGunUID(reply->id());
    // Before the data has come there is no record to mark; the next data reply names the gun.
    if (srvRspData) srvRspData->set_currentequipid(reply->id());
    RefreshFightValue();
    EventDispatcher::Fire(kSwitchEquipGunMsg, reply->id());
    ViewHelper::showTipView("替换成功", 1);
    co_return true;
}

Task<bool> LobbyGunManager::ReqResetWeaponQuality(std::string weaponUniqueId) {
    md::ResetNewWeaponQuality request;
    request.set_id(weaponUniqueId);
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_RESET_NEW_WEAPON_QUALITY>(request);
    if (!reply) co_return false;
    RefreshFightValue();
    m_LobbyGunData.UpdateSingleGunInfo(&reply->data());
    // Mends a stale attack: a stored record left as it was would still give the equipped gun its quality from before
    // the reset, in the weaponry window and in the player's attack, until the next data reply.
    if (srvRspData && reply->has_data()) {
        if (auto* copy = MapFind(srvRspData->mutable_weapondatamap(), reply->data().id())) {
            *copy->mutable_value() = reply->data();
        }
    }
    // Mends a wrong compose dot: counts left at the copy's old quality would offer a compose it can no longer make.
    m_LobbyGunData.RebuildQualityRecord();
    UpdateRedDot();
    ViewHelper::showTipView("重置成功", 1);
    UIManager::OpenWindow(WindowModel::CommonRewardView, {reply->rewardlist()});
    EventDispatcher::Fire(kResetGunSuccess, reply->data().weaponid());
    co_return true;
}

Task<bool> LobbyGunManager::ReqPreviewNewWeapon(std::string weaponUniqueId, std::vector<std::string> uids) {
    md::PreviewNewWeapon request;
    request.set_id(weaponUniqueId);
    request.mutable_idlist()->Assign(uids.begin(), uids.end());
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_PREVIEW_NEW_WEAPON>(request);
    if (!reply) co_return false;
    // A reply without its copy has no copy to mark as seen.
    if (reply->has_data()) m_LobbyGunData.UpdateSingleGunInfo(&reply->data());
    co_return true;
}

Task<Reply<md::GetUserNewWeaponDataByUidRsp>> LobbyGunManager::ReqGetUserNewWeaponDataByUid(std::string gunUid,
                                                                                            bool isAll,
                                                                                            std::string playerUid) {
    md::GetUserNewWeaponDataByUid request;
    request.set_uid(playerUid);
    request.set_id(gunUid);
    request.set_isall(isAll);
    co_return co_await SocketManager::SendPbMsgTask<md::CMD_GET_USER_NEW_WEAPON_DATA_BY_UID>(request);
}

void LobbyGunManager::ReqEquipInfoFirst() {
    if (isFirst_) FirstRequest();
}

Task<> LobbyGunManager::FirstRequest() {
    co_await ReqGetUserNewWeaponData();
    isFirst_ = false;
}

const md::WeaponData* LobbyGunManager::GetCurEquipSrvInfo(const md::UserNewWeaponData* data) {
    if (!data || data->currentequipid().empty()) return nullptr;
    const auto* entry = MapFind(data->weapondatamap(), data->currentequipid());
    return entry ? &entry->value() : nullptr;
}

// The data is taken by reference: every caller holds a record (a battle link gives an empty one), and a caller without
// one asks GetCurUseWeaponId or GetCurUseWeaponQuality, which answer the default gun.
int LobbyGunManager::GetCurUseWeaponIdFromSrvData(const md::UserNewWeaponData& data) {
    const md::WeaponData* gun = GetCurEquipSrvInfo(data);
    return gun ? gun->weaponid() : DefaultWeapon;
}

int LobbyGunManager::GetCurUseWeaponQualityFromSrvData(const md::UserNewWeaponData& data) {
    const md::WeaponData* gun = GetCurEquipSrvInfo(data);
    return gun ? gun->quality() : defaultWeaponQuality;
}

int LobbyGunManager::GetCurUseWeaponId() const {
    return srvRspData ? GetCurUseWeaponIdFromSrvData(*srvRspData) : DefaultWeapon;
}

int LobbyGunManager::GetCurUseWeaponQuality() const {
    return srvRspData ? GetCurUseWeaponQualityFromSrvData(*srvRspData) : defaultWeaponQuality;
}

int LobbyGunManager::GetCurWeaponAttackValFromSrvData(const md::UserNewWeaponData* data) {
    if (!data) return 0;
    return GetOneWeaponAttackVal(GetCurUseWeaponIdFromSrvData(*data), GetCurUseWeaponQualityFromSrvData(*data),
                                 data->level(), data);
}

int LobbyGunManager::GetOneWeaponAttackVal(int weaponId, int qualityLevel, int weaponryLv,
                                           const md::UserNewWeaponData* data) {
    if (!data) data = Instance().SrvData();
    if (!data) return 0;
    const float level = static_cast<float>(weaponryLv < 1 ? data->level() : weaponryLv);
    const float c1 = WeaponConfigHepler::GetGunAttackCalculateCoefficient();
    const float s = WeaponConfigHepler::GetGunSpecialAddParam(weaponId);
    const float c3 = WeaponConfigHepler::GetGunBaseCoefficient(weaponId);
    const float rate = WeaponConfigHepler::GetWepaonActAddRate(weaponId, qualityLevel);
    const auto p = static_cast<float>(WeaponConfigHepler::GetTotalWeaponPassiveAttr(&data->weapondetaildatamap()));
    const float base = WeaponConfigHepler::GetGunBaseAttackVal(ToGunItemId(weaponId, qualityLevel));
    const float a = (s + static_cast<float>(qualityLevel)) * c1;
    const float b = (c3 + a) * level;
    const float m = (rate + 1) + p / 100;
    const float attack = base + b * m;
    return Truncate(std::floor(attack));
}

ConditionRows LobbyGunManager::GetNowWeaponAbilitys(const md::UserNewWeaponData& data) {
    return WeaponConfigHepler::GetWeaponConditions(GetCurUseWeaponIdFromSrvData(data),
                                                   GetCurUseWeaponQualityFromSrvData(data));
}

ConditionRows LobbyGunManager::GetNowWeaponAbilitysExceptAct(const md::UserNewWeaponData& data) {
    ConditionRows rows = GetNowWeaponAbilitys(data);
    std::erase_if(rows, IsAttackRateRow);
    return rows;
}

int LobbyGunManager::GetNowCollectionSkillLvFromSrvData(const md::UserNewWeaponData* data) {
    if (!data) return 0;
    return WeaponConfigHepler::CollectValToSkillLv(
        WeaponConfigHepler::GetTotalWeaponCollectionVal(&data->weapondetaildatamap()));
}

int LobbyGunManager::GetCurCollectionVal(const WeaponDetailMap* detailMap) const {
    if (!detailMap && srvRspData) detailMap = &srvRspData->weapondetaildatamap();
    return WeaponConfigHepler::GetTotalWeaponCollectionVal(detailMap);
}

int LobbyGunManager::GetTotalWeaponPassiveAttr(const WeaponDetailMap* detailMap) const {
    if (!detailMap && srvRspData) detailMap = &srvRspData->weapondetaildatamap();
    return WeaponConfigHepler::GetTotalWeaponPassiveAttr(detailMap);
}

int LobbyGunManager::GetWeaponStartQuality(int weaponId) const {
    const GunItemPtr entry = m_LobbyGunData.GetIllustartionGunItemData(weaponId);
    return entry ? entry->CurQualityLevel() : 1;
}

int LobbyGunManager::GetWeaponTotalAttackAttr(int weaponId, int level) {
    float sum = 0;
    for (int quality = 1; quality <= level; ++quality) {
        const auto* row = Configs::GunQuality().Find(std::to_string(ToGunItemId(weaponId, quality)));
        if (row && row->PassiveAttribute > 0) sum += row->PassiveAttribute;
    }
    return WeaponConfigHepler::ToWholePercent(sum);
}

void LobbyGunManager::UpdateComposeRedDot() {
    RedDotManager::setRedDotCount(RedDotID::equipView_gun_compose, m_LobbyGunData.IsHadCanComposeGun() ? 1 : 0);
}

void LobbyGunManager::UpdateUpgradeRedDot() {
    RedDotManager::setRedDotCount(RedDotID::equipView_gun_upgrade, m_LobbyGunData.CheckGunLibraryCanUpgrade() ? 1 : 0);
}

void LobbyGunManager::UpdateRedDot() {
    UpdateComposeRedDot();
    UpdateUpgradeRedDot();
}

void LobbyGunManager::OnItemChange(int, int) { UpdateRedDot(); }

}  // namespace wk
