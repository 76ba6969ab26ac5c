#include "lobby/player/lobby_player_data_manager.h"

#include <algorithm>

#include "battle/query/battle_helper.h"
#include "config/enums/month_card.h"
#include "core/hooks.h"
#include "core/item/prop_helper.h"
#include "core/ports.h"
#include "core/scene/logic_scene_manager.h"
#include "engine/base/ordered_map.h"
#include "lobby/player/func_unlock_manager.h"
#include "net/session/socket_manager.h"
#include "proto/player/ctl_role.pb.h"
#include "proto/player/ctl_user.pb.h"
#include "proto/session/ctl.pb.h"
#include "proto/session/ctl_login.pb.h"
#include "proto/session/notice.pb.h"
#include "proto/stash/ctl_stash.pb.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

using Self = LobbyPlayerDataManager;

Color NameColor(bool hasLifelongCard) { return hasLifelongCard ? Color::Rgb(0xFFEB04) : Color::kWhite; }

void OnNoticeCommonTips(const md::NoticeCommonTips& notice) {
    if (!notice.tips().empty()) UIManager::OpenWindow(WindowModel::CommonMsgView, {notice.tips()});
}

}  // namespace

void LobbyPlayerDataManager::Init() {
    SocketManager::RegisteHandler<md::CMD_NOTICE_UPDATE_ITEM>({this, &Self::OnItemChangeNotice});
    SocketManager::RegisteHandler<md::CMD_NOTICE_OBJ_UPDATE>({this, &Self::OnObjUpdateNotice});
    SocketManager::RegisteHandler<md::CMD_GET_ROLE>({this, &Self::OnGetPlayerDataRsp});
    SocketManager::RegisteHandler<md::CMD_NOTICE_COMMON_TIPS>(OnNoticeCommonTips);
    EventDispatcher::Add(kOnBackToLogIn, {this, &Self::ClearAllData});
    // The lobby managers' Init: each feature registers its own with its rank in the start-up order.
    Hooks::Run(Phase::PlayerDataInit);
}

void LobbyPlayerDataManager::OnLogin(const md::LoginRsp& reply) {
    // Another account would see this one's counts until its list arrives; a reconnect, the same player, keeps them.
    if (reply.roleinfo().uid() != Uid()) items.clear();
    roleInfo = reply.has_roleinfo() ? std::make_shared<md::RoleInfo>(reply.roleinfo()) : nullptr;
    userInfo = reply.has_useinfo() ? std::make_shared<md::UserInfo>(reply.useinfo()) : nullptr;
    // The lobby may be on screen before the reply has come.
    GetItemListReq(true);
    FuncUnlockManager::Instance().GetUserFunctionSwitchReq();
    FuncUnlockManager::Instance().GetNowConfigOpenDataReq();
}

void LobbyPlayerDataManager::ClearAllData() {
    roleInfo.reset();
    userInfo.reset();
}

const md::RoleInfo& LobbyPlayerDataManager::Role() const {
    return roleInfo ? *roleInfo : md::RoleInfo::default_instance();
}

const std::string& LobbyPlayerDataManager::Uid() const { return Role().uid(); }
const std::string& LobbyPlayerDataManager::Name() const { return Role().rolename(); }
int LobbyPlayerDataManager::Lv() const { return roleInfo ? roleInfo->level() : 1; }
int LobbyPlayerDataManager::GetPlayerPassLevel() const { return Role().battlelevel(); }
int64_t LobbyPlayerDataManager::GetBestFightVal() const { return Role().bestfightvalue(); }
int LobbyPlayerDataManager::GetNowDesignation() const { return Role().currentequipdesignation(); }
int LobbyPlayerDataManager::GetNowRegion() const { return Role().region(); }
int64_t LobbyPlayerDataManager::GetRegionTime() const { return Role().regionselecttime(); }
bool LobbyPlayerDataManager::IsAlreadySetUserInfoWithPlatform() const { return Role().issetplatformuserinfo(); }
bool LobbyPlayerDataManager::IsNeedShowStory() const { return roleInfo && roleInfo->playstory() < 1; }
const std::string& LobbyPlayerDataManager::GetGuildUID() const { return Role().clanid(); }

void LobbyPlayerDataManager::SetRegion(int region, int64_t selectTime) {
    if (!roleInfo) throw Error("a region cannot be chosen before login");
    roleInfo->set_region(region);
    roleInfo->set_regionselecttime(selectTime);
}

void LobbyPlayerDataManager::SetGuildUID(const std::string& uid) {
    if (roleInfo) roleInfo->set_clanid(uid);
}

void LobbyPlayerDataManager::RaiseBattleLevel(int level) {
    if (roleInfo && roleInfo->battlelevel() < level) roleInfo->set_battlelevel(level);
}

bool LobbyPlayerDataManager::IsNeedResume() const {
    return !IsNeedShowStory() && BattleHelper::CheckNeedResumeBattle().first &&
           !LogicSceneManager::Instance().CheckCurSceneIsFight();
}

Color LobbyPlayerDataManager::getUserNameColor(const md::RoleBaseInfo* role) {
    return NameColor(role && role->isownforevercard());
}

Color LobbyPlayerDataManager::GetMineUserNameColor() {
    // The lifelong card never runs out, so holding it is its GetMonthCardData record's mBought.
    return NameColor(ports::HasMonthCard(Configs::MONTH_CARD_FOREVER));
}

int LobbyPlayerDataManager::GetItemOwnNums(int itemId) const { return ValueOr(items, itemId); }

struct LobbyPlayerDataManager::SpendHold::Spend {
    explicit Spend(std::vector<std::pair<int, int64_t>> costs) : costs(std::move(costs)) {}
    Spend(const Spend&) = delete;
    Spend& operator=(const Spend&) = delete;
    ~Spend() {
        auto& pending = Instance().pendingSpend_;
        for (const auto& [itemId, num] : costs) {
            if (const auto entry = pending.find(itemId); entry != pending.end() && (entry->second -= num) <= 0)
                pending.erase(entry);
        }
    }
    std::vector<std::pair<int, int64_t>> costs;
};

LobbyPlayerDataManager::SpendHold LobbyPlayerDataManager::HoldSpend(int itemId, int64_t num) {
    if (itemId < 1 || num < 1) return {};
    return HoldSpends({{itemId, num}});
}

LobbyPlayerDataManager::SpendHold LobbyPlayerDataManager::HoldSpend(const Costs& costs) {
    std::vector<std::pair<int, int64_t>> held;
    // A malformed or free cost holds nothing, as it is not checked either.
    for (const auto& cost : costs) {
        if (cost.size() >= 2 && cost[0] >= 1 && cost[1] >= 1) held.emplace_back(cost[0], cost[1]);
    }
    return held.empty() ? SpendHold() : HoldSpends(std::move(held));
}

LobbyPlayerDataManager::SpendHold LobbyPlayerDataManager::HoldSpends(std::vector<std::pair<int, int64_t>> costs) {
    for (const auto& [itemId, num] : costs) pendingSpend_[itemId] += num;
    return SpendHold(std::make_shared<SpendHold::Spend>(std::move(costs)));
}

int LobbyPlayerDataManager::GetItemSpendable(int itemId) const {
    // A count lowered by the answer's notice before its buy lets go of the hold is spent twice for that moment.
    return static_cast<int>(std::max<int64_t>(GetItemOwnNums(itemId) - ValueOr(pendingSpend_, itemId), 0));
}

void LobbyPlayerDataManager::GetPlayerDataReq() { SocketManager::SendPbMsg<md::CMD_GET_ROLE>(); }

void LobbyPlayerDataManager::GetItemListReq(bool needRefreshAll) {
    // A failed list changes no count, so it leaves nothing to redraw either; it is asked again. A list held up past a
    // later one, as a reconnect's answer kept from before can be, was read before the spending that the later one
    // counts: stored, it would put back what was spent and offer what the bag cannot pay.
    SocketManager::SendPbMsg<md::CMD_GET_ITEM_LIST>(
        {}, {this, [this, read = itemListReads_.Sending()](const Reply<md::GetItemListRsp>& reply) {
                 if (itemListReads_.Answered(read, reply)) GetItemListResp(*reply);
             }});
    needRefreshAll_ = needRefreshAll;
}

void LobbyPlayerDataManager::GetUserInfoReq(const std::vector<std::string>& uids, bool concise,
                                            Delegate<const Reply<md::GetUserInfoRsp>&> callback) {
    md::GetUserInfo request;
    request.mutable_uids()->Assign(uids.begin(), uids.end());
    request.set_concise(concise);
    SocketManager::SendPbMsg<md::CMD_GET_USER_INFO>(request, std::move(callback));
}

void LobbyPlayerDataManager::GetItemListResp(const md::GetItemListRsp& reply) {
    for (const md::StashItemData& item : reply.list()) items[item.itemid()] = item.num();
    // After the counts are stored, or the listeners would redraw the old ones.
    if (needRefreshAll_) EventDispatcher::Fire(kNeedAllItemCountRefresh);
}

void LobbyPlayerDataManager::OnItemChangeNotice(const md::NoticeUpdateItem& notice) {
    bool holdsChip = false;
    for (const md::StashItemData& item : notice.data()) {
        const auto [entry, isNew] = items.try_emplace(item.itemid());
        if (std::exchange(entry->second, item.num()) != item.num() || isNew) {
            EventDispatcher::Fire(kOnItemCountChange, item.itemid(), item.num());
        }
        EventDispatcher::Fire(kOnItemChangeByNotice, item.itemid(), item.num());
        holdsChip = holdsChip || PropHelper::GetItemType(item.itemid()) == PropType::Chip;
    }
    if (holdsChip) EventDispatcher::Fire(kOnChipNoticeCountChange);
}

// Without a role there is no own uid: its empty one would match every notice that names nobody.
void LobbyPlayerDataManager::OnObjUpdateNotice(const md::NoticeObjUpdate& notice) {
    if (roleInfo && notice.uid() == Uid()) GetPlayerDataReq();
}

void LobbyPlayerDataManager::OnGetPlayerDataRsp(const md::GetRoleRsp& reply) {
    if (!reply.has_roleinfo()) return;
    roleInfo = std::make_shared<md::RoleInfo>(reply.roleinfo());
    EventDispatcher::Fire(kOnRoleInfoChange);
}

}  // namespace wk
