/*
 * Keeps one trial's progress as the server last sent it and answers the windows' questions about
 * levels, costs, tickets and rewards from it. The public request methods start coroutines and
 * return at once; replies update data and then fire an event naming the trial, which is how
 * windows learn of the change. Before the first reply, and again after Forget, data is empty and
 * each question falls back to a config table or a fixed answer. Level tables are picked by
 * linkGameType, so the identity must be set first.
 */
#include "modes/trials/trail_play_mgr.h"

#include "config/enums/item_type.h"
#include "config/tables/collection_dungeon_config.h"
#include "config/tables/global_base_config.h"
#include "config/tables/gold_dungeon_config.h"
#include "config/tables/hero_dungeon_config.h"
#include "config/tables/weapon_dungeon_config.h"
#include "core/args.h"
#include "core/format.h"
#include "core/item/prop_helper.h"
#include "core/text/language_manager.h"
#include "core/text/number_text.h"
#include "lobby/player/func_unlock_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "net/session/socket_manager.h"
#include "proto/codec.h"
#include "proto/map.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kRecommendPowerText = 1171;
// Rows of the global table that give a ticket limit while the server's own is not yet known.
constexpr int kGoldTicketLimitRow = 742;
constexpr int kHeroTicketLimitRow = 745;
constexpr int kWeaponTicketLimitRow = 746;

// A returned cost has at least two entries, which lets CheckCanSeeAdToChallenge index the item and
// the count without checking again. A level with no row also reads as free.
template <class Table>
std::optional<Configs::Array<int>> CostIn(const Table& table, int level) {
    const auto* row = table.Find(level);
    // A cost needs its item and its count: a shorter one is read as free, not read past its end.
    if (!row || row->Consumption.size() < 2) return std::nullopt;
    return row->Consumption;
}

template <class Table>
std::string TextOfRecommendation(const Table& table, int level) {
    const auto* row = table.Find(level);
    return row ? LanguageManager::Instance().GetText(row->RecommendPowerDesc) : std::string();
}

}  // namespace

// Arguments are typed: one of another type is simply absent, so reading them has no failure to log.
std::optional<md::InstanceType> TrialTypeOf(const Args& args) {
    // An instance type is taken as it is; only without one is the argument tried as a battle's
    // level type. Level types that belong to none of these trials give no result.
    if (const auto* type = args.Find<md::InstanceType>(0)) return *type;
    const auto* levelType = args.Find<md::BATTLE_LEVEL_TYPE>(0);
    if (!levelType) return std::nullopt;
    switch (*levelType) {
        case md::BATTLE_LEVEL_TYPE_COIN: return md::InstanceTypeCoin;
        case md::BATTLE_LEVEL_TYPE_HERO: return md::InstanceTypeHero;
        case md::BATTLE_LEVEL_TYPE_WEAPON: return md::InstanceTypeWeapon;
        case md::BATTLE_LEVEL_TYPE_COLLECT_SYSTEM: return md::InstanceTypeCollectSystem;
        default: return std::nullopt;
    }
}

// The level after the last one done, held at the top of the table. With maxLevel 10, a held level
// of 0 gives 1, 4 gives 5, and 10 stays 10. Missing data or a negative level gives 1.
int TrailPlayMgrCore::GetNowCanChallengeLevel() const {
    if (!data || data->level() < 0) return 1;
    return data->level() < maxLevel ? data->level() + 1 : maxLevel;
}

std::optional<Configs::Array<int>> TrailPlayMgrCore::GetBattleCost(int level) const {
    switch (linkGameType) {
        case md::InstanceTypeCoin: return CostIn(Configs::GoldDungeonConfig(), level);
        case md::InstanceTypeHero: return CostIn(Configs::HeroDungeonConfig(), level);
        case md::InstanceTypeWeapon: return CostIn(Configs::WeaponDungeonConfig(), level);
        case md::InstanceTypeCollectSystem: return CostIn(Configs::CollectionDungeonConfig(), level);
        default: return std::nullopt;
    }
}

// Returns before the reply is in, so the caller must wait for kOnGoldRushDataUpdate rather than
// read data straight afterwards.
void TrailPlayMgrCore::GetDataReq() { RequestData(); }

Task<> TrailPlayMgrCore::RequestData() {
    md::GetInstanceData request;
    request.set_id(ToInt(linkFunc));
    request.set_gametype(linkGameType);
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_INSTANCE_DATA>(request);
    if (reply) OnGetDataRsp(*reply);
}

// Given the decoded reply rather than its status and packet: RequestData turns away a failed status, or a body that is
// not this reply, before it gets here.
void TrailPlayMgrCore::OnGetDataRsp(const md::GetInstanceDataRsp& reply) {
    // A reply for another trial would overwrite this one's progress.
    if (reply.gametype() != linkGameType) return;
    // Decoded as a reply body is: a level listed twice counts with its later record, and bytes that do not decode
    // throw and keep the state held.
    data = ParseMessage<md::GameDataCoin>(reply.gamedata());
    // Fired after data is replaced, because listeners read the manager again. UpdateOthers is the
    // hook for a trial's own follow-up and runs after the event.
    EventDispatcher::Fire(kOnGoldRushDataUpdate, linkGameType);
    UpdateOthers();
}

void TrailPlayMgrCore::SweepReq(int level) { RequestSweep(level); }

Task<> TrailPlayMgrCore::RequestSweep(int level) {
    md::SweepInstance request;
    request.set_level(level);
    request.set_gametype(linkGameType);
    // The tickets are held until the reply, so that a second sweep tapped meanwhile is priced on what this one leaves.
    const auto cost = GetBattleCost(level);
    // The hold is a local of the coroutine, so it outlives the await and ends with this function,
    // after OnSweepRsp has run or when no reply came. A free sweep takes an empty hold.
    const auto spend =
        cost ? LobbyPlayerDataManager::Instance().HoldSpend(Costs{*cost}) : LobbyPlayerDataManager::SpendHold();
    if (const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_SWEEP_INSTANCE>(request)) OnSweepRsp(*reply);
}

/// A sweep that paid nothing changed nothing.
void TrailPlayMgrCore::OnSweepRsp(const md::SweepInstanceRsp& reply) {
    if (reply.rewardlist().empty()) return;
    // Only the time of the next ticket is updated here; the level and the pass records stay as the
    // last full reply gave them.
    if (data) data->set_nexttickettime(reply.nexttickettime());
    UIManager::OpenWindow(WindowModel::CommonRewardView, {reply.rewardlist()});
    EventDispatcher::Fire(kOnSweepGoldRush, linkGameType);
}

void TrailPlayMgrCore::WatchAdReq() { RequestWatchAd(); }

Task<> TrailPlayMgrCore::RequestWatchAd() {
    md::InstanceWatchAd request;
    request.set_gametype(linkGameType);
    if (const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_INSTANCE_WATCH_AD>(request))
        OnWatchAdRsp(*reply);
}

void TrailPlayMgrCore::OnWatchAdRsp(const md::InstanceWatchAdRsp& reply) {
    if (data) data->set_canuseadcount(reply.canuseadcount());
    // Shares the event of a full data reply, so the same listeners redraw. It fires even when
    // there is no data to store the count in.
    EventDispatcher::Fire(kOnGoldRushDataUpdate, linkGameType);
}

// Once data is held, the server's word on whether the trial is open replaces the local unlock
// check.
bool TrailPlayMgrCore::IsEnterOpen() const {
    return data ? data->isopen() : FuncUnlockManager::Instance().IsUnlock(linkFunc).open;
}

// The pointer leads into data, so it must not be kept past the next data reply or Forget, both of
// which replace what it points to.
const md::CoinLevelData* TrailPlayMgrCore::GetLevelPassData(int level) const {
    if (!data) return nullptr;
    const auto* entry = MapFind(data->coinleveldatamap(), level);
    return entry ? &entry->value() : nullptr;
}

// A level counts as passed only if it has a record and that record is not a failure.
bool TrailPlayMgrCore::CheckIsPass(int level) const {
    const md::CoinLevelData* passed = GetLevelPassData(level);
    return passed && passed->battlestar() != md::BATTLE_RESULT_FAIL;
}

// The last test matters at the top: with level 10 of 10 done, GetNowCanChallengeLevel still
// answers 10, yet that level has been beaten already.
bool TrailPlayMgrCore::IsFirstPassLevel(int level) const {
    return data && level == GetNowCanChallengeLevel() && data->level() < maxLevel;
}

std::map<int, md::PreviewRewardList> TrailPlayMgrCore::GetRewardPriview() const {
    std::map<int, md::PreviewRewardList> copy;
    if (data) {
        for (const auto& entry : data->previewrewardmap()) copy.emplace(entry.key(), entry.value());
    }
    return copy;
}

std::optional<std::vector<PropData>> TrailPlayMgrCore::GetRewardPriviewList(int level,
                                                                            md::PreviewRewardType type) const {
    // The copy needs a name, since found points into it until the end of the function.
    const auto previews = GetRewardPriview();
    const auto found = previews.find(level);
    if (found == previews.end()) return std::nullopt;
    for (const md::PreviewReward& reward : found->second.previewrewardlistdata()) {
        if (reward.rewardtype() != type) continue;
        // The first entry of the wanted type decides: if its list is empty, later entries are not
        // searched.
        if (reward.rewardlist().empty()) return std::nullopt;
        return PropHelper::getPropDataByRewardList(reward.rewardlist());
    }
    return std::nullopt;
}

void TrailPlayMgrCore::SetViewedEnter() {
    // Set before the redraw, because the overrides of UpdateRedDotDatas read this flag.
    viewedRedDot = true;
    UpdateRedDotDatas();
}

// The server's limit wins once data is held. Until then a type without a config row here gets 1.
int TrailPlayMgrCore::GetChallengeTicketLimit() const {
    if (data) return data->ticketlimit();
    const auto limitIn = [](int row) { return Configs::GlobalBaseConfig().At(row).IntPara; };
    switch (linkGameType) {
        case md::InstanceTypeCoin: return limitIn(kGoldTicketLimitRow);
        case md::InstanceTypeHero: return limitIn(kHeroTicketLimitRow);
        case md::InstanceTypeWeapon: return limitIn(kWeaponTicketLimitRow);
        default: return 1;
    }
}

int TrailPlayMgrCore::GetNowCanChallengeTimes() const {
    return LobbyPlayerDataManager::Instance().GetItemOwnNums(GetNowNeedShowItemId(linkGameType));
}

int TrailPlayMgrCore::GetNowNeedShowItemId(md::InstanceType type) const {
    switch (type) {
        case md::InstanceTypeHero: return ToInt(EItemType::HeroTrailTicket);
        case md::InstanceTypeWeapon: return ToInt(EItemType::WeaponTrailTicket);
        case md::InstanceTypeCollectSystem: return ToInt(EItemType::CollectionTrailTicket);
        // Covers the coin trial and any type not listed above.
        default: return ToInt(EItemType::GoldRushTicket);
    }
}

// An advert is offered only when the challenge has a price the player cannot pay and the server
// still allows one. At a cost of 2 tickets, owning 1 with one advert left gives true; owning 2, or
// a free level, gives false.
bool TrailPlayMgrCore::CheckCanSeeAdToChallenge(int level) const {
    const auto cost = GetBattleCost(level);
    if (!cost || LobbyPlayerDataManager::Instance().CheckIsEnough((*cost)[0], (*cost)[1])) return false;
    return data && data->canuseadcount() > 0;
}

// Only the coin trial builds a coloured number; the hero and weapon trials show their table's text
// and ignore easyShow, and other types get an empty string.
std::string TrailPlayMgrCore::GetRecommendFightValStr(int level, bool easyShow) const {
    switch (linkGameType) {
        case md::InstanceTypeCoin: {
            const auto* row = Configs::GoldDungeonConfig().Find(level);
            if (!row) return {};
            const int power = row->RecommendPowerDesc;
            const std::string number = easyShow ? MyUtils::FormatCombatEffectVal(power) : std::to_string(power);
            // Compared with the full number, not the shortened one. Power equal to the
            // recommendation counts as enough: against 5000, 4999 is red and 5000 is green.
            const bool isShort = LobbyPlayerDataManager::Instance().GetBestFightVal() < power;
            return Format(isShort ? "<color=red>{0}{1}</color>" : "<color=green>{0}{1}</color>",
                          LanguageManager::Instance().GetText(kRecommendPowerText), number);
        }
        case md::InstanceTypeHero: return TextOfRecommendation(Configs::HeroDungeonConfig(), level);
        case md::InstanceTypeWeapon: return TextOfRecommendation(Configs::WeaponDungeonConfig(), level);
        default: return {};
    }
}

// Both fields are cleared before the dots are redrawn, since the redraw reads them. The identity
// and maxLevel stay, as they belong to the trial and not to the account.
void TrailPlayMgrCore::Forget() {
    data.reset();
    viewedRedDot = false;
    UpdateRedDotDatas();
}

}  // namespace wk
