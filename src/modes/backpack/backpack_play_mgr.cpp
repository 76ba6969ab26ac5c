#include "modes/backpack/backpack_play_mgr.h"

#include "battle/battle_round.h"
#include "battle/battle_scene_data.h"
#include "battle/round/bag_round.h"
#include "config/enums/item_type.h"
#include "config/tables/backpack_basic.h"
#include "config/tables/backpack_goods_level.h"
#include "config/tables/backpack_goods_refresh.h"
#include "core/format.h"
#include "core/item/prop_helper.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "net/session/socket_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

constexpr int kExchangeRow = 3;
constexpr char kAdvanceLabel[] = "高级刷新";
constexpr char kAdvanceProgress[] = "高级刷新({0}/{1})";
constexpr char kExchanged[] = "兑换成功，消耗1个刷新券，获得{0}个背包币";
constexpr int kRefreshTicket = ToInt(EItemType::BackpackRefreshTicket);

using List = google::protobuf::RepeatedField<int32_t>;

/// The [used, allowed] pair of that kind, or null for a kind that has none.
const List* CountsOf(const md::RefreshDataList& record, BackpackSynEnum::ItemRefreshType type) {
    switch (type) {
        case BackpackSynEnum::ItemRefreshType::Auto: return &record.freerefreshtimeslist();
        case BackpackSynEnum::ItemRefreshType::Manual: return &record.coinrefreshtimeslist();
        case BackpackSynEnum::ItemRefreshType::Advance: return &record.itemrefreshtimeslist();
        default: return nullptr;
    }
}

int LevelNumber() { return BattleSceneData::curLevelNum; }

/// The refreshes, the exchange and the unlocks spend the same tickets: each holds what it spends until its reply, so
/// that another sent meanwhile is priced on what it leaves.
LobbyPlayerDataManager::SpendHold HoldTickets(int itemId, int64_t count) {
    return LobbyPlayerDataManager::Instance().HoldSpend(itemId, count);
}

}  // namespace

int BackpackPlayMgr::CurStage() {
    const auto* round = BattleRound::bagRound();
    // Outside a bag battle there is no stage: 0 names none, so no stage record is taken from a reply.
    return round ? round->nowStage : 0;
}

bool BackpackPlayMgr::InPlay() { return BattleRound::bagRound() != nullptr && !BattleRound::isOver; }

void BackpackPlayMgr::InitMgr() {
    // The lattice of base cells asks nothing of the play manager, so only the two item managers are given it.
    if (!_baseCellMgr) _baseCellMgr = std::make_unique<BackpackBaseCellMgr>();
    if (!_itemCellMgr) _itemCellMgr = std::make_unique<BackpackItemCellMgr>(*this);
    if (!_itemMgr) _itemMgr = std::make_unique<BackpackItemMgr>(*this);
    ClearData();
    _baseCellMgr->InitBaseCellLogic();
    _itemCellMgr->InitItemCellLogic();
    _itemMgr->Init();
}

void BackpackPlayMgr::ClearData() {
    // Items first: their views and squares go before the lattice they stand on.
    if (_itemMgr) _itemMgr->ClearData();
    if (_itemCellMgr) _itemCellMgr->ClearData();
    if (_baseCellMgr) _baseCellMgr->ClearData();
}

int BackpackPlayMgr::GetCanRefreshItemCntInCurWaveByType(RefreshType refreshType) const {
    if (!totalRefreshRecord || !curWaveRefreshRecord) return 0;
    const List* total = CountsOf(*totalRefreshRecord, refreshType);
    const List* stage = CountsOf(*curWaveRefreshRecord, refreshType);
    if (!total || !stage) return 0;
    if (total->size() < 2 || stage->size() < 2) return kUnlimited;
    return std::min(total->Get(1) - total->Get(0), stage->Get(1) - stage->Get(0));
}

std::string BackpackPlayMgr::GetAdvanceRefreshProgressText() const {
    if (!totalRefreshRecord || totalRefreshRecord->itemrefreshtimeslist_size() < 2) return kAdvanceLabel;
    const List& counts = totalRefreshRecord->itemrefreshtimeslist();
    return Format(kAdvanceProgress, counts.Get(1) - counts.Get(0), counts.Get(1));
}

std::optional<PropData> BackpackPlayMgr::GetRefreshConsumeWithType(RefreshType refreshType) const {
    const auto* row = Configs::BackpackGoodsRefresh().Find(ToInt(refreshType));
    // A row without an amount has no price to read, rather than one read past its end.
    if (!row || row->FrontRefreshConsume.empty() || row->ConsumeParam.empty()) return std::nullopt;
    return PropHelper::getPropDataByID(row->FrontRefreshConsume[0], RoundToInt(row->ConsumeParam[0]));
}

Task<bool> BackpackPlayMgr::ReqGetRefreshData() {
    if (!InPlay()) co_return false;
    const int stage = CurStage();
    md::GetRefreshData request;
    request.set_level(LevelNumber());
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_REFRESH_DATA>(request);
    if (!reply) co_return false;
    UpdateRecords(*reply, stage);
    co_return true;
}

Task<bool> BackpackPlayMgr::ReqRefreshBackpackItem(RefreshType refreshType) {
    if (!InPlay()) co_return false;
    const auto hold = refreshing_.Take();
    if (!hold) co_return false;
    const int stage = CurStage();
    md::RefreshBackpackItem request;
    request.set_wave(stage);
    request.set_refreshtype(static_cast<md::BACKPACK_REFRESH_TYPE>(refreshType));
    request.set_level(LevelNumber());
    // Bag coins live in the battle: only a ticket's refresh spends from the bag.
    const auto price = refreshType == RefreshType::Advance ? GetRefreshConsumeWithType(refreshType) : std::nullopt;
    const auto spend = price ? HoldTickets(price->propID, price->count) : LobbyPlayerDataManager::SpendHold();
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_REFRESH_BACKPACK_ITEM>(request);
    if (!reply) co_return false;
    UpdateRecords(*reply, stage);
    EventDispatcher::Fire(kBackpackItemRefreshMsg);
    co_return true;
}

Task<bool> BackpackPlayMgr::ReqAddBackpackSquareRsp(int itemId) {
    if (!InPlay()) co_return false;
    md::AddBackpackSquare request;
    request.set_itemid(itemId);
    co_return static_cast<bool>(co_await SocketManager::SendPbMsgTask<md::CMD_ADD_BACKPACK_SQUARE>(request));
}

Task<bool> BackpackPlayMgr::ReqUnlockBackpackItem(int itemId) {
    if (!InPlay()) co_return false;
    md::UnlockBackpackItem request;
    request.set_itemid(itemId);
    const auto* row = Configs::BackpackGoodsLevel().Find(itemId);
    const Cost price = row && !row->UsageConsumption.empty() ? row->UsageConsumption[0] : Cost();
    const auto spend = HoldTickets(price.ValueOr(0, 0), price.ValueOr(1, 0));
    co_return static_cast<bool>(co_await SocketManager::SendPbMsgTask<md::CMD_UNLOCK_BACKPACK_ITEM>(request));
}

Task<bool> BackpackPlayMgr::ReqExchangeBackpackCoin() {
    if (!InPlay()) co_return false;
    // Read before the trade, so that a row without its amount fails by name before a ticket is spent.
    const int coins = Truncate(Configs::BackpackBasic().At(kExchangeRow).BattleIntParam[0]);
    const auto spend = HoldTickets(kRefreshTicket, 1);
    if (!co_await SocketManager::SendPbMsgTask<md::CMD_EXCHANGE_BACKPACK_COIN>()) co_return false;
    ViewHelper::showTipView(Format(kExchanged, coins));
    // The battle may have ended while the exchange was answered: there is then no bag left to pay into.
    if (auto* round = BattleRound::bagRound()) round->AddCoin(coins);
    co_return true;
}

}  // namespace wk
