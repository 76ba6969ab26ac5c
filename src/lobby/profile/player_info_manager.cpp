#include "lobby/profile/player_info_manager.h"

#include <algorithm>
#include <utility>

#include "config/tables/hero_config.h"
#include "config/tables/new_weapon.h"
#include "core/scene/logic_scene_manager.h"
#include "growth/guns/lobby_gun_manager.h"
#include "growth/heroes/lobby_role_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "net/events.h"
#include "net/platform/platform_types.h"
#include "net/session/socket_manager.h"
#include "proto/growth/ctl_newweapon.pb.h"
#include "proto/session/ctl_login.pb.h"

namespace wk {
namespace {

constexpr size_t kGunsShown = 10;

}  // namespace

void PlayerInfoData::updateWithPlatUserInfo(const PlatformUserInfo& user) {
    md::RoleInfo& role = *roleBaseInfo.mutable_roleinfo();
    role.set_rolename(user.nickName);
    // The server now holds the platform picture, so the cached record must name it as one, not as an avatar row.
    role.mutable_headimg()->set_headtype(md::HEAD_IMG_CUSTOM);
    role.mutable_headimg()->set_headdata(user.headIcon);
}

std::vector<md::EquipSlotItem> PlayerInfoData::getPackageDataList() const {
    const auto& loadout = roleBaseInfo.currentpackagelistdata().list();
    std::vector slots(loadout.begin(), loadout.end());
    std::ranges::stable_sort(slots, {}, &md::EquipSlotItem::id);
    return slots;
}

std::vector<int> PlayerInfoData::GetRoleIDList() const {
    std::vector<int> ids;
    for (const md::HeroData& hero : roleBaseInfo.herolist()) ids.push_back(hero.id());
    return ids;
}

std::vector<md::HeroData> PlayerInfoData::getSortRoleList() const {
    std::vector heroes(roleBaseInfo.herolist().begin(), roleBaseInfo.herolist().end());
    std::ranges::stable_sort(heroes, std::greater(), [](const md::HeroData& hero) { return GetSortValue(hero.id()); });
    return heroes;
}

int PlayerInfoData::GetSortValue(int heroId) {
    const auto* hero = Configs::HeroConfig().Find(heroId);
    return (hero ? hero->Quailty * 100'000 + hero->Order * 10 : 0) +
           LobbyRoleManager::Instance().GetHeroLevel(heroId) * 1000;
}

Task<std::vector<ProfileGun>> PlayerInfoData::getWeaponList() const {
    const auto reply = co_await LobbyGunManager::ReqGetUserNewWeaponDataByUid("", true, getUID());
    co_return reply ? BestGuns(reply->data()) : std::vector<ProfileGun>();
}

std::vector<ProfileGun> PlayerInfoData::BestGuns(const md::UserNewWeaponData& guns) {
    std::map<int, int> qualities;
    for (const auto& entry : guns.weapondatamap()) {
        int& quality = qualities[entry.value().weaponid()];
        quality = std::max(quality, entry.value().quality());
    }
    std::vector<ProfileGun> best;
    for (const auto& [weaponId, quality] : qualities) {
        const auto* row = Configs::NewWeapon().Find(weaponId);
        // A gun that the table lacks ranks as of no type, after the known ones of its quality.
        best.push_back({quality, row ? row->Type : 0, weaponId});
    }
    std::ranges::stable_sort(best, std::greater());
    best.resize(std::min(best.size(), kGunsShown));
    return best;
}

void PlayerInfoManager::Init() {
    EventDispatcher::Add(kUpdatePlayerInfoWithPlatform,
                         [this](const PlatformUserInfo& user) { onUpdatePlayerInfoWithPlatform(user); });
    // A profile tells what its player is to the one who asked, so the next account cannot use it.
    EventDispatcher::Add(kOnBackToLogIn, [this] { Forget(); });
    EventDispatcher::Add(kLoginSuccess, [this](const md::LoginRsp& reply) { OnLogin(reply.roleinfo().uid()); });
}

void PlayerInfoManager::Forget() {
    playerInfoDic.clear();
    m_reqChatPlayerInfoList.clear();
}

// A profile asked for on the login screen, by a notice after a login whose answer did not decode, or just before the
// return there, may come after the return cleared the cache; it tells the relation to the account that asked, so
// another account's login forgets it. A reconnect, the same player, keeps the profiles.
void PlayerInfoManager::OnLogin(const std::string& uid) {
    if (std::exchange(viewer, uid) != uid) Forget();
}

// The three flags (isReqInfo, forceUpdate, cachePlayer) come as one struct, so that each call names those it sets.
std::shared_ptr<const PlayerInfoData> PlayerInfoManager::getPlayerInfoData(const std::string& uid, Lookup how) {
    if (how.forceUpdate) GetRoleBaseInfo(uid);
    if (const auto known = playerInfoDic.find(uid); known != playerInfoDic.end()) return known->second;
    if (how.cachePlayer && !m_reqChatPlayerInfoList.insert(uid).second) return nullptr;
    if (how.isReqInfo && !how.forceUpdate) GetRoleBaseInfo(uid);
    return nullptr;
}

// A task in place of the reply callback: callers that need not wait drop it, and the profile comes with the event.
Task<bool> PlayerInfoManager::GetRoleBaseInfo(std::string uid) {
    md::GetRoleBaseInfo request;
    request.set_uid(uid);
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_ROLE_BASE_INFO>(request);
    if (!reply) {
        // A chat sender whose profile failed once may be asked for again, or its bubbles stay blank for good.
        m_reqChatPlayerInfoList.erase(uid);
        co_return false;
    }
    updatePlayerInfoData(reply->rolebaseinfo());
    EventDispatcher::Fire(kOnGetPlayerInfoSuccess, reply->uid());
    co_return true;
}

// The cache keeps an entry for the life of the login; this forgets one whose relation is known to be out of date, or
// a profile opened later would offer again a removal, a recovery or a block already done.
Task<> PlayerInfoManager::ReadRelationAgain(std::string uid) {
    if (!co_await GetRoleBaseInfo(uid)) playerInfoDic.erase(uid);
}

void PlayerInfoManager::updatePlayerInfoData(const md::RoleBaseInfo& info) {
    // A summary without its role record has no uid to be kept under.
    if (!info.has_roleinfo()) return;
    auto& profile = playerInfoDic[info.roleinfo().uid()];
    if (!profile) profile = std::make_shared<PlayerInfoData>();
    profile->updateWithInfo(info);
}

void PlayerInfoManager::onUpdatePlayerInfoWithPlatform(const PlatformUserInfo& user) {
    const std::string uid = LobbyPlayerDataManager::Instance().Uid();
    // The cache itself rather than getPlayerInfoData with no flags, which asks for nothing either but hands out the
    // profile read-only.
    const auto mine = playerInfoDic.find(uid);
    if (mine == playerInfoDic.end()) return;
    mine->second->updateWithPlatUserInfo(user);
    EventDispatcher::Fire(kOnGetPlayerInfoSuccess, uid);
}

}  // namespace wk
