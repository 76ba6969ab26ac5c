/*
 * Keeps the client's state of one turntable: slots, prices, guarantees, rewards for accumulated
 * draws, lobby icon and red dots. updateWithInfo or NewUpdateWithInfo sets the ids, then
 * GetLuckyData asks the server and ApplyLuckyData spreads the reply over the fields and tells
 * listeners. A draw goes out through TryLucky; its answer waits in tryLuckyRspInfo until the
 * animation ends, when the rewards are shown and, except after a big egg prize, a new snapshot is
 * fetched. The ids must be set first, because table rows, prices and requests are looked up by
 * truntableID.
 */
#include "activities/lottery/lucky_turntable_data.h"

#include <algorithm>

#include "activities/lottery/lucky_turntable_manager.h"
#include "activities/lottery/smash_gold_eggs_manager.h"
#include "commerce/pass/passcheck/lobby_pass_check_manager.h"
#include "commerce/shop/lobby_shop_manager.h"
#include "config/enums/error_code.h"
#include "config/tables/function.h"
#include "config/tables/item_config.h"
#include "config/tables/turntable.h"
#include "config/tables/turntable_reward_content.h"
#include "core/format.h"
#include "core/item/prop_helper.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/util/time_utils.h"
#include "growth/equipment/lobby_chip_manager.h"
#include "lobby/icons/lobby_icon_list_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "net/login/server_manager.h"
#include "net/session/socket_manager.h"
#include "proto/map.h"
#include "ui/framework/ui_element.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

// Stands in when the turntable has no table row, or its function has none.
constexpr const char* kDefaultTitle = "幸运转盘";
/// The wheel that holds a ring turntable's final big reward.
constexpr int kFinalRing = 4;
// The width ProgressWidth gives once the count has passed the last threshold.
constexpr int kProgressBarEnd = 758;

/// The lobby dot of a turntable function and the dot of its free draw below it.
struct FunctionDots {
    EFuncType function;
    std::string_view parent, child;
};
// A function without an entry gets no dot from updateRedDot or ClearRedDot. DoomTurntable is left
// out because both methods treat it first, with a single dot and no child.
constexpr FunctionDots kFunctionDots[] = {
    {EFuncType::LuckyTurntable, RedDotID::mainView_luckyTurntable, RedDotID::luckyTurntable_free},
    {EFuncType::LuckyTurntable2, RedDotID::mainView_luckyTurntable2, RedDotID::luckyTurntable2_free},
    {EFuncType::LuckyTurntable3, RedDotID::mainView_luckyTurntable3, RedDotID::luckyTurntable3_free},
    {EFuncType::LoongTurntable, RedDotID::mainView_loongTurntable, RedDotID::loongTurntable_free},
    {EFuncType::WeaponTurntable, RedDotID::mainView_WeaponTruntable, RedDotID::weaponTruntable_free},
    {EFuncType::HeroTurntable, RedDotID::mainView_HeroTruntable, RedDotID::heroTruntable_free},
    {EFuncType::SmashingGoldenEggs, RedDotID::mainView_SmashGoldEggs, RedDotID::SmashGoldEggs_free},
    {EFuncType::LuckyTurntableNow, RedDotID::mainView_LuckyTurntableNew, RedDotID::LuckyTurntableNew_free},
    {EFuncType::NianBeastArrive, RedDotID::NianBeastArriveRedPoint, RedDotID::NianBeastArriveRedPoint_free},
};

// These functions are played round by round: slots are picked by sequenceCurrentRound and progress
// is measured by SequenceAccumulateRound instead of the number of draws.
bool IsSequence(EFuncType function) { return function == EFuncType::SmashingGoldenEggs; }

// The message carries its map as a list of key and value entries. If a key comes twice the later
// entry wins, and an empty list gives an empty map, so assigning the result drops the old
// contents.
std::map<int, int> ToMap(const google::protobuf::RepeatedPtrField<md::Int32Int32Entry>& entries) {
    std::map<int, int> map;
    for (const auto& entry : entries) map[entry.key()] = entry.value();
    return map;
}

std::map<int, md::LuckyRewardPosData> ToMap(
    const google::protobuf::RepeatedPtrField<md::Int32LuckyRewardPosDataEntry>& entries) {
    std::map<int, md::LuckyRewardPosData> map;
    for (const auto& entry : entries) map[entry.key()] = entry.value();
    return map;
}

}  // namespace

// --- Slots ---------------------------------------------------------------------------------------------------------

int LuckyTurntableItemData::getID() const { return cfg->ID; }
std::optional<PropData> LuckyTurntableItemData::getPropInfo() const {
    return PropHelper::getPropDataByID(cfg->RewardID, cfg->ItemCount, 0);
}
const std::string& LuckyTurntableItemData::getModelPath() const { return cfg->ShowModel; }
const std::string& LuckyTurntableItemData::getShowPicture() const { return cfg->ShowPicture; }
int LuckyTurntableItemData::getShowType() const { return cfg->ShowType; }
int LuckyTurntableItemData::getGotoId() const { return cfg->GoToID; }
int LuckyTurntableItemData::getSortIndex() const { return cfg->Sort; }
int LuckyTurntableItemData::GetQuality() const { return cfg->Quality; }
int LuckyTurntableItemData::GetNowMultiWheel() const { return cfg->MultiWheel; }
bool LuckyTurntableItemData::GetIsGrandPrize() const { return cfg->GrandPrize == 1; }
bool LuckyTurntableItemData::GetIsChangeGrandPrize() const { return cfg->ChangeGrandPrize == 1; }
bool LuckyTurntableItemData::GetIsDefaultGrandPrize() const { return cfg->DefaultGrandPrize == 1; }
// Together with GetIsGrandPrizeInDoom this splits the grand prizes in two: one on wheel 4 is the
// last reward, one on wheel 1, 2 or 3 is a prize on the way there.
bool LuckyTurntableItemData::GetIsLastReward() const { return GetIsGrandPrize() && cfg->MultiWheel == kFinalRing; }
bool LuckyTurntableItemData::GetIsGrandPrizeInDoom() const {
    return GetIsGrandPrize() && cfg->MultiWheel != kFinalRing;
}
std::string LuckyTurntableItemData::getTitleStr() const {
    const auto* item = Configs::ItemConfig().Find(cfg->RewardID);
    return item ? item->Name : "";
}
// The colour follows the quality in the slot's own row, not that of the item. An item that can't
// be found leaves the name part empty.
std::string LuckyTurntableItemData::GetShowName() const {
    const auto prop = getPropInfo();
    return Format(LobbyChipManager::GetQualityColorFormatStr(cfg->Quality), prop ? prop->propName : "");
}

// --- Rewards for accumulated draws -------------------------------------------------------------------------------

void LuckyTurntableTotalItemData::Init(const Configs::Array<int>& entry, int index, EFuncType function) {
    m_Index = index;
    // An entry reads {threshold, item id, item count}: {10, 501, 2} gives two of item 501 at 10
    // draws. A part that is absent reads as 0, and a threshold of 0 counts as reached from the
    // start.
    m_TurntableCount = entry.ValueOr(0, 0);
    // An item the tables lack still shows its id and count: a reward cell has no empty state to fall back on.
    m_PropData = PropHelper::getPropDataByID(entry.ValueOr(1, 0), entry.ValueOr(2, 0), 0)
                     .value_or(PropData(entry.ValueOr(1, 0), entry.ValueOr(2, 0)));
    // Decides later which progress counter GetIsCanCollect compares with the threshold.
    m_NowTurntableID = function;
}

// DoomTurntable relies on the server's status alone. Elsewhere the progress is compared here, so
// with a threshold of 10 and 12 draws the reward can be collected unless its status is already
// RECEIVED.
bool LuckyTurntableTotalItemData::GetIsCanCollect() const {
    if (m_NowTurntableID == EFuncType::DoomTurntable) return m_Status == md::REWARD_STATUS_UNCLAIMED;
    const int progress = IsSequence(m_NowTurntableID) ? m_TotalMulti : m_TotalTurntable;
    return m_Status != md::REWARD_STATUS_RECEIVED && progress >= m_TurntableCount;
}

// --- Rows by turntable -------------------------------------------------------------------------------------------

void LuckyTurnTableCfgHelper::InitTurnTableRewardDic() {
    static bool built = false;
    // The table is walked once per run; a second pass would append each row to its list again.
    if (std::exchange(built, true)) return;
    // The lists hold pointers to the table's own rows, so they last no longer than the loaded
    // table. Rows keep table order within a turntable.
    for (const auto& row : Configs::TurntableRewardContent()) _turnTableRewardDic[row.TurntableID].push_back(&row);
}

// Builds the index on first use, so callers need no set-up call.
const std::vector<const TurntableRow*>* LuckyTurnTableCfgHelper::GetAllRewardByTurnTableId(int turntableId) {
    InitTurnTableRewardDic();
    return FindValue(_turnTableRewardDic, turntableId);
}

// --- The turntable -----------------------------------------------------------------------------------------------

LuckyTurntableData::LuckyTurntableData() {
    // Paired with the Remove in OnDestroyData, which must name the same object and method to match
    // this registration.
    EventDispatcher::Add(kLobbyIconTimeEnd, {this, &LuckyTurntableData::onIconTimeEnd});
}

void LuckyTurntableData::OnDestroyData() {
    EventDispatcher::Remove(kLobbyIconTimeEnd, {this, &LuckyTurntableData::onIconTimeEnd});
}

// Looked up anew on each call, so it follows a change of truntableID. It is null when the table
// has no such id, which callers have to check.
const Configs::TurntableItem* LuckyTurntableData::Row() const { return Configs::Turntable().Find(truntableID); }

void LuckyTurntableData::GetLuckyData(Done callback) {
    md::GetLuckyData request;
    request.set_id(truntableID);
    SocketManager::SendPbMsg<md::CMD_GET_LUCKY_DATA>(
        request, {this, [this, callback](const Reply<md::GetLuckyDataRsp>& reply) { OnLuckyData(reply, callback); }});
}

// A failed request leaves the earlier snapshot and all that was derived from it as they were.
void LuckyTurntableData::OnLuckyData(const Reply<md::GetLuckyDataRsp>& reply, const Done& callback) {
    if (!reply) return callback(false);
    ApplyLuckyData(*reply);
    callback(true);
}

// The order matters. The reply is stored first because the slot and guarantee helpers read it from
// luckyTurntableInfo, the slots must exist before a chosen prize can replace one, and the event
// and red dot come last so that they see the new values.
void LuckyTurntableData::ApplyLuckyData(const md::GetLuckyDataRsp& reply) {
    luckyTurntableInfo = reply;
    // Marks that no draw has been answered since this snapshot; ApplyTryLucky sets it again.
    drawnSinceData = false;
    // Slots are made from the table once. Later snapshots just refresh their drawn marks, so a
    // prize swapped in by SelectBigRewardChange stays.
    if (!dataListBuilt) initDataList();
    updateDataList();
    m_TurntableCount = reply.totaldrawcount();
    SequenceAccumulateRound = reply.sequencebigrewardhaddrawround();
    // Reads m_TurntableCount and SequenceAccumulateRound as the progress, so both are assigned
    // just above.
    OnUpdateTotalRewards(reply.extrarewardstatusmap());
    UpdateGraCount();
    UpdateGraCountDic();
    selectBigPriceRewardId = reply.selectbigpricerewardid();
    // An id below 1 means that no prize has been chosen, and the wheel stays as the table lays it
    // out.
    if (selectBigPriceRewardId >= 1) SelectBigRewardChange(selectBigPriceRewardId);
    sequenceCurrentRound = reply.sequencebigrewardcurrentround();
    canSeleteItem = reply.canstartselectbigpricerewardid();
    layerShowRewardCount = reply.currentlayermaxshowrewardcount();
    layerRewardPosDataMap = ToMap(reply.currentroundrewardposdatamap());
    // Compares the round with the one seen last, so it has to follow the assignment of
    // sequenceCurrentRound.
    ChoosedBigReward();
    totalScore = reply.totalscore();
    todayScore = reply.todayscore();
    dayRefreshTime = reply.dayrefreshtime();
    currentTimeRotationId = reply.currenttimerotationid();
    canFreeUseCount = reply.canfreeusecount();
    dayDrawCount = reply.daydrawcount();
    dayDrawLimit = reply.daydrawlimit();
    guaranteedLeftCountMap = ToMap(reply.guaranteedleftcountmap());
    EventDispatcher::Fire(kGetLuckyTurntableInfoSuccess, truntableID);
    updateIconEffective();
    updateRedDot();
}

// While an earlier draw is unanswered the callback gets false at once and nothing is sent.
// Otherwise it runs when the answer comes, through OnTryLucky, with the ids of the drawn rows.
void LuckyTurntableData::TryLucky(Drawn callback, int count, int selectPos, int turntableId) {
    // A second press before the answer would pay for a second draw, whose answer would hide the first's rewards.
    if (std::exchange(drawAsked, true)) return callback(false, {});
    md::TryLucky request;
    // An id below 1, such as the 0 that TryLuckyFor passes, means this turntable.
    request.set_id(turntableId >= 1 ? turntableId : truntableID);
    request.set_count(count);
    request.set_selectpos(selectPos);
    // The price is held until the answer, so that another turntable or purchase paid in the same item meanwhile is
    // priced on what this draw leaves.
    const auto [item, cost] = DrawPrice(count);
    // Nothing reads the captured spend; it is captured so that the hold lives as long as the reply
    // handler.
    SocketManager::SendPbMsg<md::CMD_TRY_LUCKY>(
        request, {this, [this, callback, spend = LobbyPlayerDataManager::Instance().HoldSpend(item, cost)](
                            const Reply<md::TryLuckyRsp>& reply) { OnTryLucky(reply, callback); }});
}

// The window may close while the request is under way. The handler keeps a reference to check for
// that, and shares ownership of the data so that the answer can still be applied.
void TryLuckyFor(const LuckyTurntableDataPtr& data, UIElement& window, LuckyTurntableData::Drawn onDrawn, int count,
                 int selectPos) {
    data->TryLucky(
        [self = Ref<UIElement>(&window), data, onDrawn](bool ok, const std::vector<int>& drawn) {
            if (self && !self->IsDestroy()) return onDrawn(ok, drawn);
            // With the window gone no animation will end, so the rewards are shown and the
            // snapshot refetched here. A failed draw has nothing to show.
            if (ok) data->LuckyAniEndHandle();
        },
        count, selectPos, 0);
}

void LuckyTurntableData::OnTryLucky(const Reply<md::TryLuckyRsp>& reply, const Drawn& callback) {
    // Released before the callback runs and whatever the result, so that a failure doesn't block
    // later draws and the callback may start the next one.
    drawAsked = false;
    // An empty body drew nothing: it would wipe the pity counts and spin the wheel to no slot.
    if (reply && reply->ByteSizeLong() > 0) {
        // False means the server sent a price instead of a draw, so the caller must not spin the
        // wheel.
        if (ApplyTryLucky(*reply)) {
            const std::vector<int> drawn(reply->haddrawidlist().begin(), reply->haddrawidlist().end());
            callback(true, drawn);
        } else {
            callback(false, {});
        }
        // Fired after the callback, and also when the answer was a price. Failed and empty answers
        // don't reach it.
        EventDispatcher::Fire(kOnTryLuckyRsp, reply->id());
    } else {
        callback(false, {});
    }
    // The server's shortages lead to its offers: the multiple draw's price for the currency, the shop for the item.
    if (reply.status == Configs::ERROR_CODE_COMMON_CURRENCY_NOT_ENOUGH) {
        const auto* mult = getMultRisingPrice();
        // Makes sure the entry is long enough to be read at kMultTotal; a shorter one opens no
        // offer.
        if (mult && mult->Count() > TurntablePrice::kMultTotal) {
            LobbyPlayerDataManager::Instance().CheckEnoughShowQuickBuyPop(
                {(*mult)[TurntablePrice::kItem], (*mult)[TurntablePrice::kMultTotal]});
        }
    } else if (reply.status == Configs::ERROR_CODE_COMMON_ITEM_NOT_ENOUGH) {
        LobbyShopManager::CheckShowQuickRechargePop();
    }
}

bool LuckyTurntableData::ApplyTryLucky(const md::TryLuckyRsp& reply) {
    sequenceBigRewardList.assign(reply.sequencebigrewarddrawdatalist().begin(),
                                 reply.sequencebigrewarddrawdatalist().end());
    layerRewardPosDataMap = ToMap(reply.currentroundrewardposdatamap());
    // Updates the map alone. GarCount and GarCountDic keep their values until the next snapshot.
    guaranteedLeftCountMap = ToMap(reply.guaranteedleftcountmap());
    dayDrawCount = reply.daydrawcount();
    dayDrawLimit = reply.daydrawlimit();
    // The answer may be a purchase offer. The counters above are taken over even so, but
    // tryLuckyRspInfo stays untouched because there are no rewards to show.
    if (reply.has_pricedata()) {
        popBuyDrawCardHandle(reply.pricedata());
        return false;
    }
    // Kept for the animation: RewardList reads it meanwhile, and LuckyAniEndHandle or
    // LuckyAniEndSmashEgg shows and clears it.
    tryLuckyRspInfo = reply;
    drawnSinceData = true;
    return true;
}

// Changes no field here; the callback just learns whether the purchase succeeded.
void LuckyTurntableData::BuyLuckyItem(bool todayDirectBuy, Done callback) {
    md::BuyLuckyItem request;
    request.set_todaydirectbuy(todayDirectBuy);
    request.set_id(truntableID);
    SocketManager::SendPbMsg<md::CMD_BUY_LUCKY_ITEM>(
        request, {this, [callback](const Reply<md::BuyLuckyItemRsp>& reply) { callback(static_cast<bool>(reply)); }});
}

Task<> LuckyTurntableData::OnReqTakeLuckyExtraReward() {
    // The hold lives until the coroutine ends, across the wait for the reply. A second press in
    // that time gets no hold and sends nothing.
    const auto hold = extraRewardTake_.Take();
    if (!hold) co_return;
    md::TakeLuckyExtraReward request;
    request.set_id(truntableID);
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_TAKE_LUCKY_EXTRA_REWARD>(request);
    if (!reply) co_return;
    ViewHelper::showCommonRewardView(reply->rewardlist());
    // Statuses come before the red dot, which counts the rewards that can still be collected.
    OnUpdateTotalRewards(reply->extrarewardstatusmap());
    updateRedDot();
}

void LuckyTurntableData::SendToLuckySelectBigReward(int id, int rewardId) {
    md::LuckySelectBigReward request;
    request.set_id(id);
    request.set_rewardid(rewardId);
    SocketManager::SendPbMsg<md::CMD_LUCKY_SELECT_BIG_REWARD>(
        request, {this, [this, rewardId](const Reply<md::LuckySelectBigRewardRsp>& reply) {
                      // The reply's status confirms the choice that was sent; its fields are not read.
                      if (!reply) return;
                      // The slot is swapped and the id stored before the event, so that a listener
                      // asking GetNowActiveBigReward gets the new choice.
                      SelectBigRewardChange(rewardId);
                      selectBigPriceRewardId = rewardId;
                      EventDispatcher::Fire(kLuckyTurntableSeleteRewardSuccess, truntableID);
                  }});
}

void LuckyTurntableData::updateWithInfo(const md::OpenLuckyData& info) {
    truntableID = info.id();
    functionID = static_cast<EFuncType>(info.funcid());
    startTime = info.starttime();
    endTime = info.endtime();
    // The pass is looked up by the id in the message, and turntables without one send no request
    // for it.
    GetActivityBattlePassData(info.id());
    GetLuckyData();
}

// Sets neither startTime nor the battle pass, unlike updateWithInfo.
void LuckyTurntableData::NewUpdateWithInfo(int turntableId, EFuncType functionsID, int64_t endTimes) {
    truntableID = turntableId;
    functionID = functionsID;
    endTime = endTimes;
    GetLuckyData();
}

void LuckyTurntableData::GetActivityBattlePassData(int turntableId) const {
    const auto* row = Configs::Turntable().Find(turntableId);
    // A BattlePassID of 0 or less means that the turntable has no pass.
    if (!row || row->BattlePassID <= 0) return;
    LobbyPassCheckManager::Instance().SetActivityBattleTruntableID(turntableId, row->BattlePassID);
    LobbyPassCheckManager::Instance().GetActivityBattlePassDataReq(row->BattlePassID);
}

// Does nothing once the rewards have been shown, so calling it twice opens one reward view. The
// reset comes after the view is opened because the reward list belongs to the stored answer.
void LuckyTurntableData::LuckyAniEndHandle() {
    if (!tryLuckyRspInfo) return;
    ViewHelper::showCommonRewardView(tryLuckyRspInfo->rewardlist());
    GetLuckyData();
    tryLuckyRspInfo.reset();
}

void LuckyTurntableData::LuckyAniEndSmashEgg(bool isBigReward, Action onEnd) {
    if (!tryLuckyRspInfo) return;
    ViewHelper::showCommonRewardView(tryLuckyRspInfo->rewardlist(), onEnd);
    tryLuckyRspInfo.reset();
    // After a big reward no snapshot is requested here, so the current round stays in place until
    // GetLuckyData is called from elsewhere.
    if (!isBigReward) GetLuckyData();
}

void LuckyTurntableData::popBuyDrawCardHandle(const md::LuckyPriceData& price) {
    UIManager::OpenWindow(WindowModel::FastBuyPropView, {price});
}

// --- Slots -------------------------------------------------------------------------------------------------------

void LuckyTurntableData::initDataList() {
    // Needs truntableID and functionID set and a snapshot received; otherwise the flag stays false
    // and a later call can still build the list.
    if (dataListBuilt || !luckyTurntableInfo) return;
    dataListBuilt = true;
    dataList.clear();
    for (const TurntableRow* row : LuckyTurntableManager::getRewardCfgByTurntableID(truntableID)) {
        dataList.emplace_back(*row).SetEfType(functionID);
    }
    // Equal sorts keep table order, so that every run lays the wheel out alike.
    if (functionID != EFuncType::DoomTurntable) {
        // DoomTurntable is left in table order; the others follow the Sort column.
        std::ranges::stable_sort(dataList, {}, &LuckyTurntableItemData::getSortIndex);
    }
}

void LuckyTurntableData::updateDataList() {
    if (!luckyTurntableInfo || luckyTurntableInfo->eliminatehaddrawid().empty()) return;
    const auto& drawn = luckyTurntableInfo->eliminatehaddrawid();
    // The mark is written both ways: with 3 and 7 in the list, slot 3 is marked and slot 5 loses a
    // mark it had.
    for (auto& slot : dataList) slot.setisHadDraw(std::ranges::find(drawn, slot.getID()) != drawn.end());
}

// Returns copies, so changing or selecting a slot in the result doesn't touch dataList.
std::vector<LuckyTurntableItemData> LuckyTurntableData::getDataListByMultiWheel() const {
    std::vector<LuckyTurntableItemData> wheel;
    for (const auto& slot : dataList) {
        if (slot.GetNowMultiWheel() == sequenceCurrentRound) wheel.push_back(slot);
    }
    return wheel;
}

// Selects one slot and clears the rest. An index outside the list, such as -1, clears them all.
void LuckyTurntableData::setDataListSelect(int index) {
    for (int i = 0; i < std::ssize(dataList); ++i) dataList[i].setIsSelected(i == index);
}

// Leaves the other slots alone, so several can be selected at once; an index outside the list is
// ignored.
void LuckyTurntableData::SetSelect(int index, bool selected) {
    if (index >= 0 && index < std::ssize(dataList)) dataList[index].setIsSelected(selected);
}

// Takes the first grand prize on any wheel, whatever the round. The pointer leads into dataList
// and is void once SelectBigRewardChange replaces the list.
const LuckyTurntableItemData* LuckyTurntableData::getBigReward() const {
    const auto found = std::ranges::find_if(dataList, &LuckyTurntableItemData::GetIsGrandPrize);
    return found == dataList.end() ? nullptr : &*found;
}

std::string LuckyTurntableData::GetBigRewardName() const {
    const auto* big = getBigReward();
    return big ? big->getTitleStr() : "";
}

// In a round-by-round game a grand prize counts here if it lies on the current round's wheel;
// elsewhere the first one found is taken.
const LuckyTurntableItemData* LuckyTurntableData::GetDataListBigReward() const {
    for (const auto& slot : dataList) {
        if (slot.GetIsGrandPrize() && (!IsSequence(functionID) || slot.GetNowMultiWheel() == sequenceCurrentRound)) {
            return &slot;
        }
    }
    return nullptr;
}

// Like GetDataListBigReward, but limited to prizes that the player may exchange for another.
const LuckyTurntableItemData* LuckyTurntableData::GetDataListSeleteItem() const {
    for (const auto& slot : dataList) {
        if (slot.GetIsGrandPrize() && slot.GetIsChangeGrandPrize() &&
            (!IsSequence(functionID) || slot.GetNowMultiWheel() == sequenceCurrentRound)) {
            return &slot;
        }
    }
    return nullptr;
}

std::optional<PropData> LuckyTurntableData::GetNowActiveBigReward() const {
    const TurntableRow* row = nullptr;
    // The player's choice goes first, then an exchangeable grand prize, then a plain one. A chosen
    // id that the table lacks gives no prize at all, without falling back to the slots.
    if (selectBigPriceRewardId >= 1) {
        row = Configs::TurntableRewardContent().Find(selectBigPriceRewardId);
    } else if (const auto* slot = GetDataListSeleteItem() ? GetDataListSeleteItem() : GetDataListBigReward()) {
        row = &slot->Row();
    }
    if (!row) return std::nullopt;
    return PropData(row->RewardID, row->ItemCount);
}

const TurntableRow* LuckyTurntableData::GetGrandRewardCfg() const {
    for (const auto& row : Configs::TurntableRewardContent()) {
        // Looks past the current round: in round 2 a row on wheel 2 is skipped and one on wheel 3
        // or 4 fits. The first match in table order wins, and when no later wheel has one the
        // result is null.
        if (row.TurntableID == truntableID && row.IsShowGrandPrize == 1 && row.MultiWheel > sequenceCurrentRound) {
            return &row;
        }
    }
    return nullptr;
}

std::optional<PropData> LuckyTurntableData::GetGrandReward() const {
    const auto* row = GetGrandRewardCfg();
    if (!row) return std::nullopt;
    return PropData(row->RewardID, row->ItemCount);
}

void LuckyTurntableData::SelectBigRewardChange(int rewardRowId) {
    const auto* row = Configs::TurntableRewardContent().Find(rewardRowId);
    // There is nothing to swap before the slots are built, and an unknown row must not remove the
    // present prize.
    if (!dataListBuilt || !row) return;
    // The egg floors are drawn from a copy of the current wheel, so their slot list stays as it is.
    std::vector<LuckyTurntableItemData> wheel = IsSequence(functionID) ? getDataListByMultiWheel() : dataList;
    // The exchangeable prizes leave before the chosen one enters, so that the new prize takes
    // their place instead of standing beside them.
    std::erase_if(wheel, [](const auto& slot) { return slot.GetIsChangeGrandPrize(); });
    LuckyTurntableItemData chosen(*row);
    chosen.SetEfType(functionID);
    if (functionID == EFuncType::DoomTurntable) {
        // DoomTurntable gets the prize at the end, the others at the front, ahead of the order
        // given by Sort.
        wheel.push_back(chosen);
    } else {
        wheel.insert(wheel.begin(), chosen);
    }
    if (!IsSequence(functionID)) dataList = std::move(wheel);
}

void LuckyTurntableData::ChoosedBigReward() {
    // Reacts to a change of round, so a repeated snapshot of the same round fires nothing.
    if (priviewSequenceCurrentRound != sequenceCurrentRound) {
        EventDispatcher::Fire(kSmashGoldEggInNextLevelRefresh);
        SmashGoldEggsManager::Instance().UpdateSmashGoleEggsBattlePassRedPoint();
    }
    priviewSequenceCurrentRound = sequenceCurrentRound;
}

// --- Prices ------------------------------------------------------------------------------------------------------

int LuckyTurntableData::getAlreadyPlayCount() const {
    return luckyTurntableInfo ? luckyTurntableInfo->eliminatehaddrawid_size() : 0;
}

const Configs::Array<int>* LuckyTurntableData::PriceEntry(bool multiple) const {
    const auto* row = Row();
    if (!row) return nullptr;
    const auto& prices = multiple ? row->MultPrice : row->RisingPrice;
    if (prices.empty()) return nullptr;
    // Each draw moves one step along the prices and the last step then holds: with three prices, 1
    // draw gives index 1 and 5 draws give min(5, 2) = 2.
    return &prices[std::min(getAlreadyPlayCount(), prices.Count() - 1)];
}

// Gives the item and the amount to pay. An empty pair, item 0 and cost 0, stands for a free draw
// as well as for a price that can't be found.
std::pair<int, int64_t> LuckyTurntableData::DrawPrice(int count) const {
    const auto* row = Row();
    if (!row) return {};
    if (row->Type != kRotatingChests) {
        const auto* price = PriceEntry(count != 1);
        if (!price) return {};
        // The multiple price is a total for the whole batch, so it isn't multiplied by count.
        const int costAt = count == 1 ? TurntablePrice::kSingleCount : TurntablePrice::kMultTotal;
        return {price->ValueOr(TurntablePrice::kItem, 0), price->ValueOr(costAt, 0)};
    }
    // A free use covers a single draw; a batch is charged in full even while free uses remain.
    if (count == 1 && canFreeUseCount > 0) return {};
    // The replacement item must cover the whole batch: with 9 in hand, 10 draws are priced in the
    // ordinary item instead of a mix of both.
    if (row->ReplaceProp > 0 && LobbyPlayerDataManager::Instance().GetItemSpendable(row->ReplaceProp) >= count)
        return {row->ReplaceProp, count};
    if (row->MultPrice.empty()) return {};
    const auto& unit = row->MultPrice[0];
    // Here the entry holds a price per draw, so a unit price of 300 for 10 draws costs 3000. The
    // unit is widened first so that the product is computed in 64 bits.
    return {unit.ValueOr(TurntablePrice::kItem, 0), int64_t{unit.ValueOr(kChestUnitPrice, 0)} * count};
}

const Configs::Array<int>* LuckyTurntableData::getRisingPrice() const { return PriceEntry(false); }
const Configs::Array<int>* LuckyTurntableData::getMultRisingPrice() const { return PriceEntry(true); }

int LuckyTurntableData::GetComsumeGoodsId() const { return Row() ? Row()->BuyPriceItem : 0; }

// --- Guarantees and rewards for accumulated draws ----------------------------------------------------------------

void LuckyTurntableData::UpdateGraCount() {
    if (!luckyTurntableInfo || luckyTurntableInfo->guaranteedleftcountmap().empty()) return;
    const auto* first = LuckyTurntableManager::getDefaultRewardCfgByTurntableID(truntableID);
    if (!first) return;
    // The server keys the counts by reward row id. If the default reward's row isn't among them,
    // GarCount keeps its last value.
    if (const auto* left = MapFind(luckyTurntableInfo->guaranteedleftcountmap(), first->ID)) GarCount = left->value();
}

void LuckyTurntableData::UpdateGraCountDic() {
    if (!luckyTurntableInfo || luckyTurntableInfo->guaranteedleftcountmap().empty()) return;
    // Goes through the tiers but stores by row id, the key GetGarCount expects. Rows absent from
    // the reply keep their earlier count.
    for (const auto& [tier, row] : LuckyTurntableManager::getRewardCfgDicByTurntableID(truntableID)) {
        if (const auto* left = MapFind(luckyTurntableInfo->guaranteedleftcountmap(), row->ID)) {
            GarCountDic[row->ID] = left->value();
        }
    }
}

// An unknown row also gives 0, so the result doesn't tell it apart from a count that has run down.
int LuckyTurntableData::GetGarCount(int rewardRowId) const {
    const auto found = GarCountDic.find(rewardRowId);
    return found == GarCountDic.end() ? 0 : found->second;
}

void LuckyTurntableData::OnUpdateTotalRewards(
    const google::protobuf::RepeatedPtrField<md::Int32RewardStatusEntry>& statuses) {
    // Built on the first reply that finds a table row with rewards, and kept from then on; later
    // calls update status and progress.
    if (!totalDatasBuilt && Row() && !Row()->TotalRewards.empty()) {
        totalDatasBuilt = true;
        for (int i = 0; i < Row()->TotalRewards.Count(); ++i) {
            m_TotalDatas.emplace_back().Init(Row()->TotalRewards[i], i, functionID);
        }
    }
    for (auto& total : m_TotalDatas) {
        // Statuses are keyed by the threshold, not by the position in the list. A reward that the
        // reply doesn't mention keeps its old status and progress.
        const auto* status = MapFind(statuses, total.GetTurntableCount());
        if (!status) continue;
        total.SetStatus(status->value());
        // Must fill the same counter that GetIsCanCollect reads for this function.
        if (IsSequence(functionID)) {
            total.SetNowTurntableTotalMulti(SequenceAccumulateRound);
        } else {
            total.SetTotalTurntable(m_TurntableCount);
        }
    }
}

float LuckyTurntableData::ProgressWidth(int count) const {
    if (m_TotalDatas.empty()) return 0;
    // Finds the first threshold not yet passed, which relies on the rewards being listed by rising
    // threshold.
    const auto reached =
        std::ranges::find_if(m_TotalDatas, [count](const auto& total) { return total.GetTurntableCount() >= count; });
    if (reached == m_TotalDatas.end()) return kProgressBarEnd;
    const auto i = reached - m_TotalDatas.begin();
    // A reward beyond the last width interval has no place on the bar.
    if (i >= std::ssize(m_ProgressBarWidthInterval)) return 0;
    const int prev = i == 0 ? 0 : m_TotalDatas[i - 1].GetTurntableCount();
    const auto [lo, hi] = m_ProgressBarWidthInterval[i];
    const int span = reached->GetTurntableCount() - prev;
    // A first threshold of 0 would divide zero by zero and give no width at all; it counts as reached.
    if (span <= 0) return static_cast<float>(hi);
    // Interpolates within the interval. With thresholds 10 and 30, a second interval of 100 to 200
    // and a count of 20, it gives 100 + (20 - 10) / 20 * 100 = 150.
    return static_cast<float>(lo) +
           static_cast<float>(count - prev) / static_cast<float>(span) * static_cast<float>(hi - lo);
}

// --- State, time and texts ---------------------------------------------------------------------------------------

bool LuckyTurntableData::isOpen() const { return luckyTurntableInfo && luckyTurntableInfo->isopen() && !IsOverTime(); }

// The end second itself counts as over: with endTime 1000 the turntable still runs at 999 and is
// over at 1000.
bool LuckyTurntableData::IsOverTime() const { return endTime - ServerManager::ServerTime() < 1; }

// Also true before the first snapshot, since isOpen needs one.
bool LuckyTurntableData::CannotDraw() const { return !isOpen() || isGetAllDraw(); }

std::string LuckyTurntableData::GetRemainTime() const {
    return TimeUtils::FormatSecondToDDHHMMSS(endTime - ServerManager::ServerTime());
}

std::string LuckyTurntableData::GetTitle() const {
    const auto* row = Row();
    if (!row) return kDefaultTitle;
    // Functions with many views take the title from the turntable's own row; the others use the
    // name of the function.
    if (LuckyTurntableManager::Instance().IsManyViewFunction(functionID)) return row->Name;
    const auto* function = Configs::Function().Find(row->FunctionID);
    return function ? function->FunctionName : kDefaultTitle;
}

int LuckyTurntableData::GetExpandText() const { return Row() ? Row()->ExplanatoryText : 0; }

// Null unless a draw's answer is waiting to be shown. The pointer is void once the animation's end
// clears that answer.
const google::protobuf::RepeatedPtrField<md::Reward>* LuckyTurntableData::RewardList() const {
    return tryLuckyRspInfo ? &tryLuckyRspInfo->rewardlist() : nullptr;
}

void LuckyTurntableData::updateIconEffective() const {
    // The icon is addressed by function, not by turntable, and functions with many views leave
    // theirs untouched here.
    if (LuckyTurntableManager::Instance().IsManyViewFunction(functionID)) return;
    LobbyIconListManager::Instance().setEndTime(functionID, endTime);
    LobbyIconListManager::Instance().setIsEffective(functionID, isOpen());
}

void LuckyTurntableData::onIconTimeEnd(EFuncType type) {
    // The event names a function and can concern another turntable, which must not close this one.
    if (type != functionID) return;
    LuckyTurntableManager::Instance().RemoveViewDataDic(functionID);
    LobbyIconListManager::Instance().setIsEffective(functionID, false);
}

void LuckyTurntableData::updateRedDot() const {
    // DoomTurntable sets its own dot directly, without the check for open, ended or fully drawn
    // that the others get below.
    if (functionID == EFuncType::DoomTurntable) return SetRedDot(RedDotID::mainView_DoomTurntable);
    const auto dots = std::ranges::find(kFunctionDots, functionID, &FunctionDots::function);
    if (dots == std::end(kFunctionDots)) return;
    const std::string child(dots->child);
    // Ties the free-draw dot to its lobby dot before a count is set on it.
    RedDotManager::registerWithChild(std::string(dots->parent), child);
    if (luckyTurntableInfo && luckyTurntableInfo->isopen() && !IsOverTime() && !isGetAllDraw()) {
        SetRedDot(child);
    } else {
        // Clears a count left from an earlier update, so that a closed or emptied turntable stops
        // calling for attention.
        RedDotManager::setRedDotCount(child, 0);
    }
}

// Holds until the next updateRedDot, which runs after each snapshot and counts again.
void LuckyTurntableData::ClearRedDot() const {
    if (functionID == EFuncType::DoomTurntable)
        return RedDotManager::setRedDotCount(RedDotID::mainView_DoomTurntable, 0);
    const auto dots = std::ranges::find(kFunctionDots, functionID, &FunctionDots::function);
    if (dots != std::end(kFunctionDots)) RedDotManager::setRedDotCount(std::string(dots->child), 0);
}

void LuckyTurntableData::SetRedDot(const std::string& redDotId) const {
    const auto* single = getRisingPrice();
    if (!single) return;
    // The length check comes first because a short price entry has no single price to read.
    const bool free = single->Count() > TurntablePrice::kSingleCount && (*single)[TurntablePrice::kSingleCount] == 0;
    const bool collectable = std::ranges::any_of(m_TotalDatas, &LuckyTurntableTotalItemData::GetIsCanCollect);
    // The count runs from 0 to 2: a free single draw adds one, and collectable rewards add one
    // however many there are. A price of 0 with three rewards waiting gives 2.
    RedDotManager::setRedDotCount(redDotId, (free ? 1 : 0) + (collectable ? 1 : 0));
}

}  // namespace wk
