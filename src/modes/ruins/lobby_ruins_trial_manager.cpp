/*
 * Runs the lobby side of the ruins trial: which floors to list, what bonuses a floor gives, the
 * limited packs and daily gift, the battle pass tabs and the red dots. Init wires events and dots,
 * after which UpdateRedDotDatas refreshes most dots and starts the requests some of them wait for.
 * Requests are coroutines that store the reply before they announce it or redraw a dot, and they
 * return false when no reply comes. ForgetAccount puts the account's state and dots back to their
 * starting values.
 */
#include "modes/ruins/lobby_ruins_trial_manager.h"

#include <algorithm>

#include "commerce/pass/battle_pass_manager.h"
#include "commerce/pass/lobby_month_card_manager.h"
#include "commerce/shop/shop_events.h"
#include "config/enums/advertise_id.h"
#include "config/enums/item_type.h"
#include "config/enums/shop_type.h"
#include "config/tables/attack_attribute.h"
#include "config/tables/battle_pass_type.h"
#include "config/tables/ruins_dungeon_config.h"
#include "config/tables/set_skill_type.h"
#include "core/app_events.h"
#include "core/item/prop_helper.h"
#include "core/log/log.h"
#include "core/month_card_events.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/text/comm_condition_helper.h"
#include "core/text/text_codecs.h"
#include "lobby/launch/lobby_battle_level_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/tasks/task_manager.h"
#include "net/platform/platform_manager.h"
#include "net/session/in_flight.h"
#include "net/session/socket_manager.h"
#include "proto/commerce/ctl_battlepass.pb.h"
#include "proto/commerce/ctl_limit_gift_pack.pb.h"
#include "proto/instance/ctl_instance.pb.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

using Floor = Configs::RuinsDungeonConfigItem;

constexpr int kPrivilegeCard = ToInt(EItemType::RuinsPrivilegeCard);
/// The floor list holds five floors, or four at the top.
constexpr int kFloorsBelow = 1;
constexpr int kFloorsAbove = 3;
constexpr int kLowFloors = 5;
/// A skill type's first link says what the bonus is: an attack attribute or a battle ability.
constexpr float kAttributeBonus = 4;
constexpr float kAbilityBonus = 2;
constexpr float kAbilityCondition = 10002;
constexpr int kAbilityFifth = 4;

/// The modes whose daily gift is being claimed.
InFlight<md::InstanceType> dailyGiftClaims;

const Floor* FloorRow(int floor) { return Configs::RuinsDungeonConfig().Find(floor); }

/// The skill type's first link row of a floor bonus; null, and logged, when the bonus or its type is too short to
/// read, as reading on would run past the table row.
const Configs::Array<float>* BonusLink(const Configs::Array<float>& buff, size_t linkValuesNeeded) {
    // A bonus is a pair of skill type id and amount, and callers read buff[1] without checking
    // again, so shorter entries must end here.
    if (buff.size() < 2) {
        Log::LogError("废墟层加成配置缺少数值");
        return nullptr;
    }
    const auto* type = Configs::SetSkillType().Find(static_cast<int>(buff[0]));
    // An unknown skill type, or one without links, is passed over without a log line.
    if (!type || type->LinkSkillAttributeID.empty()) return nullptr;
    const Configs::Array<float>& link = type->LinkSkillAttributeID[0];
    // Callers pass the number of link values they read unchecked; both ask for one, the kind of
    // bonus, and test the length themselves before reading further.
    if (link.size() < linkValuesNeeded) {
        Log::LogError("废墟层加成的技能类型{0}关联属性过短", static_cast<int>(buff[0]));
        return nullptr;
    }
    return &link;
}

int Owned(int item) { return LobbyPlayerDataManager::Instance().GetItemOwnNums(item); }

}  // namespace

void LobbyRuinsTrialManager::Init() {
    SetIdentity(EFuncType::RuinsTrial, md::InstanceTypeRuinsSystem, Configs::RuinsDungeonConfig());
    EventDispatcher::Add(kOnPrivilegeCardRsp, [] { Instance().UpdateRuinsPrivelegeRedPoint(); });
    // The day's gift comes again at midnight; once the lobby has asked for it, it is asked for again.
    EventDispatcher::Add(kOnOvernight, [] {
        if (Instance().m_IsFirstReqDailyRewardInfo) Instance().FetchDailyGift();
    });
    EventDispatcher::Add(kOnUserShoppingRsp, [](int shopId) {
        if (shopId == ShopIndex::kRuinsPrivilege) Instance().UpdateRuinsPrivelegeRedPoint();
    });
    // These dots become children of the entrance dot. ForgetAccount clears the same five, so a dot
    // added here belongs there too.
    for (const char* child : {RedDotID::Ruins_ProgressReward, RedDotID::Ruins_Zhanling, RedDotID::Ruins_DailyReward,
                              RedDotID::Ruins_Privelege, RedDotID::Ruins_BtnChallenge}) {
        RedDotManager::registerWithChild(RedDotID::RuinsTrialEntrance, child);
    }
    // The pass store calls this for every pass of the ruins' entrance.
    BattlePassManager::Instance().RegisterRedDotUpdater(md::BATTLE_PASS_TYPE_RUIN_INSTANCE,
                                                        [] { Instance().UpdateBattlePassRedPoint(); });
}

void LobbyRuinsTrialManager::ForgetAccount() {
    m_PackData->Clear();
    m_DailyGiftData->Clear();
    lastChallengeLevel = 0;
    passLevel = 0;
    // With the flag down, the overnight event asks for nothing, and the next UpdateDailyRewardInfo
    // fetches the gift afresh for the account then in use.
    m_IsFirstReqDailyRewardInfo = false;
    for (const char* dot : {RedDotID::Ruins_ProgressReward, RedDotID::Ruins_Zhanling, RedDotID::Ruins_DailyReward,
                            RedDotID::Ruins_Privelege, RedDotID::Ruins_BtnChallenge}) {
        RedDotManager::setRedDotCount(dot, 0);
    }
    data.reset();
    viewedRedDot = false;
    RedDotManager::setRedDotCount(RedDotID::RuinsTrialEntrance, 0);
}

// Until the progress data has come the top floor counts as not passed, so callers see an
// unfinished trial rather than a finished one.
bool LobbyRuinsTrialManager::IsPassMaxLev() const { return data && CheckIsPass(maxLevel); }

std::vector<PropData> LobbyRuinsTrialManager::GetRuinsRewardList(const Configs::Array<Configs::Array<int>>& rows) {
    return PropHelper::GetPropDatasWithCfgs(std::span<const Configs::Array<int>>(rows));
}

// Chooses the window of floors to list around the current one; isLast moves its centre one floor
// down. With 100 floors, a centre of 10 lists 9 to 13, 1 or 2 lists 1 to 5, and 98 or above lists
// 97 to 100.
LobbyRuinsTrialManager::FloorRows LobbyRuinsTrialManager::GetRuinsDungeonCfg(bool isLast) const {
    const int around = GetNowCanChallengeLevel() - (isLast ? 1 : 0);
    int lowest = around - kFloorsBelow;
    int highest = around + kFloorsAbove;
    // The low end is tested first, so a centre of 1 cannot ask for floor 0.
    if (around < 3) {
        lowest = 1;
        highest = kLowFloors;
    } else if (around > maxLevel - kFloorsAbove) {
        lowest = maxLevel - kFloorsAbove;
        highest = maxLevel;
    }
    FloorRows rows;
    for (int floor = lowest; floor <= highest; ++floor) {
        // Floors without a table row are skipped, so the result can be shorter than the window.
        if (const Floor* row = FloorRow(floor)) rows.push_back(row);
    }
    return rows;
}

std::vector<std::string> LobbyRuinsTrialManager::GetRuinsPassLevelConditionDesList(int floor) {
    const Floor* row = FloorRow(floor);
    return row ? CommConditionHelper::GetConditionDesList(row->EpisodeBuff) : std::vector<std::string>{};
}

// Sums a floor's attribute bonuses. Every attribute in the table gets an entry, zero where the
// floor adds nothing, and an unknown floor gives zeros throughout.
OrderedMap<AttackAttr, float> LobbyRuinsTrialManager::GetNowRuinsAttriBuff(int floor) {
    OrderedMap<AttackAttr, float> bonuses;
    for (const auto& attribute : Configs::AttackAttribute()) bonuses[static_cast<AttackAttr>(attribute.ID)] = 0;
    const Floor* row = FloorRow(floor);
    if (!row) return bonuses;
    for (const auto& buff : row->EpisodeBuff) {
        const auto* link = BonusLink(buff, 1);
        // An attribute link starts with 4, then the attribute id, and needs at least three values
        // to count. Other kinds are left to GetRuinsLevelAbilityBuff.
        if (!link || link->size() <= 2 || (*link)[0] != kAttributeBonus) continue;
        // Bonuses on the same attribute add up: amounts of 5 and 3 give 8.
        bonuses[static_cast<AttackAttr>(static_cast<int>((*link)[1]))] += buff[1];
    }
    return bonuses;
}

// Rewrites a floor's ability bonuses as condition rows of five values: the fixed condition id, two
// ability parameters, an optional third and the amount.
ConditionRows LobbyRuinsTrialManager::GetRuinsLevelAbilityBuff(int floor) {
    ConditionRows rows;
    const Floor* row = FloorRow(floor);
    if (!row) return rows;
    for (const auto& buff : row->EpisodeBuff) {
        const auto* link = BonusLink(buff, 1);
        if (!link || (*link)[0] != kAbilityBonus) continue;
        // The ability's two parameters are read below; a shorter link row would run past its end.
        if (link->size() < 3) {
            Log::LogError("废墟层能力加成的技能类型{0}关联属性过短", static_cast<int>(buff[0]));
            continue;
        }
        // Link values are floats in the table; the cast drops any fraction, so 3.7 becomes 3.
        const auto whole = [](float value) { return static_cast<float>(static_cast<int>(value)); };
        // A link of [2, 7, 1, 0, 4] with an amount of 5 becomes [10002, 7, 1, 4, 5]. The link's
        // fourth value is not used, and a link of four values or fewer puts 0 in its fifth value's
        // place.
        rows.push_back(Configs::Array<float>{kAbilityCondition, whole((*link)[1]), whole((*link)[2]),
                                             link->size() > kAbilityFifth ? whole((*link)[kAbilityFifth]) : 0.f,
                                             buff[1]});
    }
    return rows;
}

std::vector<int> LobbyRuinsTrialManager::GetBattlePassTypeByEntranceID(int entrance) {
    std::vector<int> types;
    for (const auto& row : Configs::BattlePassType()) {
        if (row.EntranceID == entrance) types.push_back(row.BattlePassType);
    }
    return types;
}

// Asks for each pass of the entrance in turn without waiting for the replies, so the pass data may
// still be old when this returns.
void LobbyRuinsTrialManager::RuinsBattlePassAllDataReq() const {
    for (const int passType : GetBattlePassTypeByEntranceID(battlePassEntranceID)) {
        BattlePassManager::Instance().ReqGetBattlePassDataAsync(passType);
    }
}

std::vector<RuinsBattlePassTabData> LobbyRuinsTrialManager::GetBattlePassTabList(int entrance) {
    std::vector<RuinsBattlePassTabData> tabs;
    for (const auto& row : Configs::BattlePassType()) {
        if (row.EntranceID != entrance) continue;
        tabs.emplace_back().InitWithCfg(&row);
    }
    return tabs;
}

// Keeps the tabs whose pass has data in the pass store. The result depends on what has been
// received, so it can grow after RuinsBattlePassAllDataReq.
std::vector<RuinsBattlePassTabData> LobbyRuinsTrialManager::GetBattlePassTabOpenList(int entrance) {
    std::vector<RuinsBattlePassTabData> tabs = GetBattlePassTabList(entrance);
    const BattlePassData& passes = BattlePassManager::Instance().PassData();
    std::erase_if(tabs, [&passes](const RuinsBattlePassTabData& tab) {
        return !passes.GetSinglePassData(tab.GetBattlePassType());
    });
    return tabs;
}

Task<bool> LobbyRuinsTrialManager::ReqGetRuinsLimiteGiftPack() {
    md::GetLimitGiftPack request;
    request.set_functionid(ToInt(EFuncType::RuinsTrial));
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_LIMIT_GIFT_PACK>(request);
    if (!reply) co_return false;
    // Stored before the event fires, so that listeners reading the packs find the new ones.
    // Without a reply the old packs stay and no event goes out.
    m_PackData->UpdateDataWithSrvInfo(&*reply);
    EventDispatcher::Fire(kRuinsLimitePackInfoChangeMsg);
    co_return true;
}

Task<bool> LobbyRuinsTrialManager::ReqBuyLimitGiftPack(int giftId) {
    md::BuyLimitGiftPack request;
    request.set_giftid(giftId);
    // The price is held until the reply, so that another pack bought meanwhile is priced on what this one leaves.
    const auto* pack = m_PackData->GetRuinsLimitePackItemDataById(giftId);
    // An unknown pack or one without a price holds an amount of 0, and the request is still sent.
    // Of several prices the first is held. The pack pointer is not used after the wait, during
    // which the packs may be replaced.
    const PropData price = pack && !pack->PriceProps().empty() ? pack->PriceProps().front() : PropData(0, 0);
    // The hold needs a name: as a temporary it would end with this statement, before the reply. As
    // a local it ends with the coroutine, whether the purchase succeeded or not.
    const auto spend = LobbyPlayerDataManager::Instance().HoldSpend(price.propID, price.count);
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_BUY_LIMIT_GIFT_PACK>(request);
    if (!reply) co_return false;
    UIManager::OpenWindow(WindowModel::CommonRewardView, {reply->rewardlist()});
    EventDispatcher::Fire(kRuinsLimitePackInfoChangeMsg);
    co_return true;
}

Task<bool> LobbyRuinsTrialManager::ReqGetDailyGiftData(md::InstanceType type) {
    md::GetDailyGiftData request;
    request.set_gametype(type);
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_DAILY_GIFT_DATA>(request);
    if (!reply) co_return false;
    // A reply without gift data is passed on as null and still counts as success.
    m_DailyGiftData->UpdateInfoWithSrvMsg(reply->has_giftdata() ? &reply->giftdata() : nullptr);
    UpdateDailyRewardRedPoint();
    co_return true;
}

Task<bool> LobbyRuinsTrialManager::ReqGetDailyGiftReward(md::InstanceType type) {
    // The gift window offers the claim until its reply comes: tapped again before then, it would be claimed twice.
    const auto hold = dailyGiftClaims.Take(type);
    // The hold is kept for each mode, so a second claim for the same mode returns false without a
    // request while claims for other modes go ahead. It lasts until the coroutine ends, on failure
    // too, after which the gift can be claimed again.
    if (!hold) co_return false;
    md::GetDailyGiftReward request;
    request.set_gametype(type);
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_DAILY_GIFT_REWARD>(request);
    if (!reply) co_return false;
    // A reply without gift data opens no reward window and leaves the stored gift as it was, yet
    // the call returns true.
    if (reply->has_giftdata()) {
        m_DailyGiftData->UpdateInfoWithSrvMsg(&reply->giftdata());
        UIManager::OpenWindow(WindowModel::CommonRewardView, {reply->giftdata().rewardlist()});
    }
    co_return true;
}

// Refreshes the ruins' dots after the base class has done its own. The battle pass dot is not
// among them; it is updated through the callback registered in Init.
void LobbyRuinsTrialManager::UpdateRedDotDatas() {
    TrailPlayMgrBase::UpdateRedDotDatas();
    // While the entrance is closed its dot goes dark and the method stops here, so no task or gift
    // request is sent for a mode the player cannot enter.
    if (!IsEnterOpen()) return RedDotManager::setRedDotCount(RedDotID::RuinsTrialEntrance, 0);
    // The entrance lights for a player who has not viewed it, owns at least one ticket and has
    // floors left to pass.
    const bool lit = !viewedRedDot && Owned(kTicketItem) >= 1 && !IsPassMaxLev();
    RedDotManager::setRedDotCount(RedDotID::RuinsTrialEntrance, lit ? 1 : 0);
    UpdateRuinsTaskRedPoint();
    UpdateRuinsPrivelegeRedPoint();
    UpdateDailyRewardInfo();
    UpdateRuinsBtnChallengeRedPoint();
}

// The coroutine is not awaited, so the caller goes on and the dot changes when the task list has
// come.
void LobbyRuinsTrialManager::UpdateRuinsTaskRedPoint() { FetchRuinTasks(); }

Task<> LobbyRuinsTrialManager::FetchRuinTasks() {
    TaskManager& tasks = TaskManager::Instance();
    // The outcome is not looked at: after a failed request the count comes from the tasks already
    // held.
    co_await tasks.ReqGetTaskSystemList(md::TASK_SYSTEM_TYPE_RUIN);
    RedDotManager::setRedDotCount(RedDotID::Ruins_ProgressReward,
                                  tasks.TaskInfo().GetCanReceiveTaskCountByType(md::TASK_SYSTEM_TYPE_RUIN));
}

void LobbyRuinsTrialManager::UpdateRuinsPrivelegeRedPoint() const {
    const MonthCardItemData* card = LobbyMonthCardManager::Instance().GetMonthCardData(kPrivilegeCard);
    // The dot asks for a bought card with its reward still unclaimed; without card data it is
    // dark.
    const bool lit = card && card->GetIsBought() && !card->IsHadReceiveReward();
    RedDotManager::setRedDotCount(RedDotID::Ruins_Privelege, lit ? 1 : 0);
}

void LobbyRuinsTrialManager::UpdateDailyRewardInfo() {
    // The exchange raises the flag and tests its old value in one step, before the request starts,
    // so refreshes during the wait send no second one. Later days are fetched by the overnight
    // event, which needs this flag up.
    if (std::exchange(m_IsFirstReqDailyRewardInfo, true)) return;
    FetchDailyGift();
}

Task<> LobbyRuinsTrialManager::FetchDailyGift() {
    co_await ReqGetDailyGiftData(md::InstanceTypeRuinsSystem);
    // Drawn again whatever the request returned; after a failure the dot follows the gift data
    // already held.
    UpdateDailyRewardRedPoint();
}

void LobbyRuinsTrialManager::UpdateDailyRewardRedPoint() const {
    RedDotManager::setRedDotCount(RedDotID::Ruins_DailyReward, m_DailyGiftData->IsDailyGiftReceived ? 0 : 1);
}

// Lights the challenge button when the tickets have reached their limit. The ticket item is taken
// from the first floor's cost. With a limit of 5, owning 5 or more lights it and 4 does not.
void LobbyRuinsTrialManager::UpdateRuinsBtnChallengeRedPoint() const {
    const Floor* first = FloorRow(1);
    // Without a first floor there is no ticket to count.
    if (IsPassMaxLev() || !first || first->Consumption.empty()) {
        return RedDotManager::setRedDotCount(RedDotID::Ruins_BtnChallenge, 0);
    }
    const bool full = Owned(first->Consumption[0]) >= GetTicketLimitNum();
    RedDotManager::setRedDotCount(RedDotID::Ruins_BtnChallenge, full ? 1 : 0);
}

void LobbyRuinsTrialManager::UpdateBattlePassRedPoint() const {
    const BattlePassData& passes = BattlePassManager::Instance().PassData();
    int count = 0;
    for (const int passType : GetBattlePassTypeByEntranceID(battlePassEntranceID)) {
        // The dot shows the first pass that has something to claim, not a total: counts of 0, 3
        // and 2 give 3.
        count = passes.GetCanReceiveRewardCnt(passType);
        if (count > 0) break;
    }
    RedDotManager::setRedDotCount(RedDotID::Ruins_Zhanling, count);
}

void LobbyRuinsTrialManager::ShowVideoAd(int floor) {
    // The callback captures nothing and runs when the ad ends, so the floor is kept in the member
    // for it to read.
    passLevel = floor;
    PlatformManager::ShowVideoAd(
        [](VideoAdResult result) {
            // An ad that ends in another way than complete sends no request, so the reward depends
            // on watching it through.
            if (result != VideoAdResult::Complete) return;
            LobbyBattleLevelManager::UseMonthCardUpdateBattleResultReq(Instance().passLevel,
                                                                       md::BATTLE_LEVEL_TYPE_RUINS, true);
        },
        {"通用奖励界面", Configs::ADVERTISE_ID_RUINSBATTLEFREEREWARD, MyUtils::GetGUID()});
}

}  // namespace wk
