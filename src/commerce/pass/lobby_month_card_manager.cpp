/*
 * Keeps one entry per privilege card, joining its shop, task and privilege table rows with the
 * record the server sends. Init builds the entries from the tables, replies then fill in ownership
 * and end time, and going back to login blanks that part again while the table rows stay. Card
 * rewards are tasks, and their ids are found through the goods in the shop store, so that store
 * has to be loaded before the tasks can be asked for. The task reply then decides the shop page's
 * red dot. Purchases and the day change start the same requests again.
 */
#include "commerce/pass/lobby_month_card_manager.h"

#include <algorithm>

#include "commerce/shop/lobby_shop_manager.h"
#include "config/tables/item_config.h"
#include "config/tables/recharge_activity.h"
#include "core/app_events.h"
#include "core/format.h"
#include "core/item/prop_helper.h"
#include "core/log/log.h"
#include "core/month_card_events.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "core/text/language_manager.h"
#include "core/util/time_utils.h"
#include "lobby/icons/lobby_icon_list_manager.h"
#include "lobby/player/func_unlock_manager.h"
#include "lobby/tasks/task_manager.h"
#include "net/login/server_manager.h"
#include "net/platform/purchase_manager.h"
#include "net/session/socket_manager.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

/// The free daily gift has its own row of the window, and no part in the shop page's dot.
constexpr int kDailyGiftTask = 100004;
constexpr int kCardNameTip = 1245;

// A goods row without a linked task has id 0 and gives null here, as does a task not stored yet;
// the callers then answer false to both "claimable" and "received".
TaskPtr StoredTask(int taskId) {
    return taskId > 0 ? TaskManager::Instance().TaskInfo().GetTaskDataWithID(taskId) : nullptr;
}

}  // namespace

// The shop row comes first because it names both the card and the task. For unknown goods the shop
// row becomes null and the other fields keep what they had.
void MonthCardItemData::InitWithGoodsID(int goodsId) {
    mShopConfig = Configs::ShopConfig().Find(goodsId);
    if (!mShopConfig) return;
    m_CardID = mShopConfig->ItemID;
    mTaskListItemConfig = Configs::TaskList().Find(mShopConfig->LinkTaskID);
    mCardCfg = Configs::MonthCardPrivilege().Find(m_CardID);
}

// Takes over only the server's part. The table rows found by InitWithGoodsID stay, so a card can
// be updated by record after record.
void MonthCardItemData::InitWithMsg(const md::PrivilegeCardData& record) {
    m_CardID = record.cardid();
    m_CardType = record.cardtype();
    mCreateTime = record.createtime();
    mEndTime = record.endtime();
    mBought = record.bought();
}

// An end time below 1 means no expiry. With an end time of 1000, the card still counts at 999 and
// no longer at 1000.
bool MonthCardItemData::GetIsValid() const {
    return mBought && (mEndTime < 1 || ServerManager::ServerTime() < mEndTime);
}

std::vector<PropDataBase> MonthCardItemData::GetDayRewards() const {
    return mTaskListItemConfig ? PropHelper::GetPropBaseDatasWithCfgs(mTaskListItemConfig->TaskRewards)
                               : std::vector<PropDataBase>();
}

std::vector<PropDataBase> MonthCardItemData::GetExtraRewards() const {
    return mShopConfig ? PropHelper::GetPropBaseDatasWithCfgs(mShopConfig->ExtraItemCount)
                       : std::vector<PropDataBase>();
}

// Reads the task manager's store, not the month card manager's own taskDatas; GetListTaskDataReq
// writes each task it receives to both.
bool MonthCardItemData::IsCanReceiveReward() const {
    const TaskPtr task = StoredTask(TaskID());
    return task && task->IsCanReceveiReward();
}

bool MonthCardItemData::IsHadReceiveReward() const {
    const TaskPtr task = StoredTask(TaskID());
    return task && task->IsHaveReceivedReward();
}

// Null until the shop page has come. The pointer leads into the shop store, so use it at once
// rather than keep it across a reload.
const md::ShopGoods* MonthCardItemData::GetShopGoodsData() const {
    if (!mShopConfig) return nullptr;
    const auto& shop = LobbyShopManager::Instance();
    const auto* page = shop.data ? FindValue(*shop.data, mShopConfig->ShopIndex) : nullptr;
    if (!page) return nullptr;
    // Goods without a price are passed over, which is what lets GetShopPrice take entry 0
    // unchecked.
    const auto goods = std::ranges::find_if(*page, [this](const md::ShopGoods& entry) {
        return entry.goodsid() == mShopConfig->GoodsId && !entry.pricelist().empty();
    });
    return goods == page->end() ? nullptr : &*goods;
}

const md::ShopPrice* MonthCardItemData::GetShopPrice() const {
    const md::ShopGoods* goods = GetShopGoodsData();
    return goods ? &goods->pricelist(0) : nullptr;
}

std::string MonthCardItemData::GetDurTipText() const {
    return DurationDay() > 0 ? Format("购买后{0}天内获得以下特权", DurationDay()) : "购买后永久获得以下特权";
}

std::string MonthCardItemData::GetRemainDayText() const {
    const bool permanent = IsPermanentType();
    // A card not owned, or run out, shows what it would give rather than what is left.
    if (!GetIsValid()) return permanent ? "永久特权" : Format("{0}天特权", DurationDay());
    const bool daily = HasDailyReward();
    if (permanent) return daily ? "还可领取：永久" : "永久";
    // Rounded up in whole seconds: a float loses the last second of a card that has months left.
    const int64_t left = ServerManager::TimeLeft(mEndTime);
    // With 90000 seconds left: one full day and a rest of 3600, so 2 days. With exactly 172800
    // there is no rest and it stays 2.
    const int64_t days = left / kSecondsPerDay + (left % kSecondsPerDay > 0 ? 1 : 0);
    return daily ? Format("还可领取：{0}天", days) : Format("剩余{0}天", days);
}

void LobbyMonthCardManager::Init() {
    SocketManager::RegisteHandler<md::CMD_GET_PRIVILEGE_CARD_DATA>(
        {this, &LobbyMonthCardManager::OnGetPrivilegeCardRsp});
    SocketManager::RegisteHandler<md::CMD_NOTICE_PURCHASE_SUCCESS>(
        {this, &LobbyMonthCardManager::OnNoticePurchaseSuccess});
    EventDispatcher::Add(kOnOvernight, [this] { OnOverNight(); });
    // Kept, the next account would own this one's cards and their privileges until its own reply came.
    EventDispatcher::Add(kOnBackToLogIn, [this] { Forget(); });
    monthCardGoodsIdPageDic.clear();
    m_MonthCardInfoDict.clear();
    for (const auto& row : Configs::MonthCardPrivilege()) {
        // A card that names no goods gets no entry here; it gets one only if the server sends a
        // record for it.
        if (row.GoodsId < 1) continue;
        const auto* goods = Configs::ShopConfig().Find(row.GoodsId);
        // Without its goods a card has no id to be kept under, and every such card would land on id 0.
        if (!goods) {
            Log::LogError("月卡{0}的商品{1}不存在", row.ID, row.GoodsId);
            continue;
        }
        monthCardGoodsIdPageDic[row.GoodsId] = goods->ShopIndex;
        MonthCardItemData card;
        card.InitWithGoodsID(row.GoodsId);
        // The key is the item id from the shop row. Server records are matched by their card id,
        // so the two must agree for a record to land on this entry.
        m_MonthCardInfoDict[card.CardID()] = card;
    }
}

void LobbyMonthCardManager::Forget() {
    cardData.reset();
    taskDatas.reset();
    for (auto& [id, card] : m_MonthCardInfoDict) {
        card.InitWithMsg(md::PrivilegeCardData::default_instance());
        // The blank record has just overwritten the card's id, so the map key is given back to it;
        // this has to follow InitWithMsg.
        card.InitWithCardID(id);
        card.ChangeState(false);
    }
    RedDotManager::setRedDotCount(RedDotID::shopView_month_card, 0);
}

void LobbyMonthCardManager::GetPrivilegeCardReq() { SocketManager::SendPbMsg<md::CMD_GET_PRIVILEGE_CARD_DATA>(); }

void LobbyMonthCardManager::OnGetPrivilegeCardRsp(const md::GetPrivilegeCardDataRsp& response) {
    // The store stays unset until a reply holds at least one card. Later replies are merged: a
    // card missing from one keeps its earlier record.
    if (!response.cards().empty() && !cardData) cardData.emplace();
    for (const auto& entry : response.cards()) {
        const md::PrivilegeCardData& record = entry.value();
        (*cardData)[record.cardid()] = record;
        // Creates the entry when Init made none; such a card has not been through InitWithGoodsID.
        MonthCardItemData& card = m_MonthCardInfoDict[record.cardid()];
        card.InitWithMsg(record);
        card.ChangeState(true);
    }
    // Fired once all records are in, and for an empty reply too, so listeners read a finished
    // state.
    EventDispatcher::Fire(kOnPrivilegeCardRsp);
}

// Cards often share a page; a request names each page once, or its goods would come back once per card.
std::vector<int> LobbyMonthCardManager::MonthCardPages() {
    // Goods 11 and 12 on page 5 and goods 13 on page 6 give the pages 5 and 6.
    std::vector<int> pages;
    for (const auto& [goodsId, page] : monthCardGoodsIdPageDic) {
        if (std::ranges::find(pages, page) == pages.end()) pages.push_back(page);
    }
    return pages;
}

std::vector<int> LobbyMonthCardManager::GetPrivilegeCardTaskIds() const {
    std::vector<int> ids;
    const auto& store = LobbyShopManager::Instance().data;
    // Without the shop store even the daily gift is left out, and the caller then sends no task
    // request.
    if (!store) return ids;
    // Cards often share a page: visit each once, so that no task is asked or claimed twice.
    for (const int page : MonthCardPages()) {
        const auto* goodsList = FindValue(*store, page);
        if (!goodsList) continue;
        // Takes the task of any goods on the page, whether or not it is a card.
        for (const md::ShopGoods& goods : *goodsList) {
            const auto* row = Configs::ShopConfig().Find(goods.goodsid());
            if (!row) {
                Log::LogError("服务器下发了前端不存在的商品Id:{0}", goods.goodsid());
            } else if (row->LinkTaskID > 0 && std::ranges::find(ids, row->LinkTaskID) == ids.end()) {
                ids.push_back(row->LinkTaskID);
            }
        }
    }
    if (const int gift = GetMonthCardDailyGiftTaskId(); gift > 0) ids.push_back(gift);
    return ids;
}

void LobbyMonthCardManager::GetListTaskDataReq(std::vector<int> taskIds, std::function<void()> callBack) {
    md::GetTaskListData request;
    request.mutable_tasklistid()->Assign(taskIds.begin(), taskIds.end());
    SocketManager::SendPbMsg<md::CMD_GET_TASK_LIST_DATA>(request, [this, callBack](const auto& reply) {
        // A failed request changes nothing: no event, no callback, and the dot keeps its last
        // state.
        if (!reply) return;
        // Set even when the reply lists no tasks, because the dot's callback dereferences it
        // without a check.
        if (!taskDatas) taskDatas.emplace();
        for (const md::TaskData& task : reply->tasklistdata()) {
            (*taskDatas)[task.taskid()] = task;
            TaskManager::Instance().TaskInfo().UpdateSingleTaskDataWithSrvMsg(task);
        }
        EventDispatcher::Fire(kOnMonthCardTaskDataRsp);
        if (callBack) callBack();
    });
}

void LobbyMonthCardManager::GetPrivilegeCardTaskDataReq() {
    const std::vector<int> ids = GetPrivilegeCardTaskIds();
    if (ids.empty()) return;
    GetListTaskDataReq(ids, [this, ids] {
        // Only the ids asked for are looked at, since taskDatas also keeps tasks from earlier
        // replies. An id the server did not answer counts as not claimable.
        const bool claimable = std::ranges::any_of(ids, [this](int id) {
            const auto* task = FindValue(*taskDatas, static_cast<int64_t>(id));
            return task && task->taskid() != kDailyGiftTask && task->rewardgetstatus() == md::REWARD_STATUS_UNCLAIMED;
        });
        // The dot is on or off, not a count: three claimable cards still give 1.
        RedDotManager::setRedDotCount(RedDotID::shopView_month_card, claimable ? 1 : 0);
    });
}

void LobbyMonthCardManager::OnNoticePurchaseSuccess(const md::NoticePurchaseSuccess& notice) {
    // Goes from the recharge to its first base item, which must be a card's id, and from the card
    // to its shop page. A purchase of something else drops out at one of these lookups.
    const auto* recharge = Configs::RechargeActivity().Find(PurchaseManager::RechargeIdOf(notice));
    if (!recharge || recharge->BaseItems.empty()) return;
    const auto* card = Configs::MonthCardPrivilege().Find(recharge->BaseItems[0]);
    if (!card) return;
    if (const int* page = FindValue(monthCardGoodsIdPageDic, card->GoodsId)) OnMonthCardDataNeedUpdate(*page);
}

// Page 0 stands for all the card pages; any other value reloads just that one.
void LobbyMonthCardManager::OnMonthCardDataNeedUpdate(int shopIndex) {
    LobbyShopManager::Instance().GetShopGoodsListReq(shopIndex != 0 ? std::vector{shopIndex} : MonthCardPages());
    GetPrivilegeCardTaskDataReq();
    GetPrivilegeCardReq();
}

void LobbyMonthCardManager::OnOverNight() {
    GetPrivilegeCardReq();
    GetPrivilegeCardTaskDataReq();
}

// Null for an unknown card. The pointer is into the dictionary, which Init clears, so it must not
// be held across an Init.
MonthCardItemData* LobbyMonthCardManager::GetMonthCardData(int cardId) {
    return FindValue(m_MonthCardInfoDict, cardId);
}

// Compares with the server time on each call, so a card that runs out stops counting without any
// new reply.
bool LobbyMonthCardManager::CheckHasMonthCard(int cardId) const {
    const auto* card = FindValue(m_MonthCardInfoDict, cardId);
    return card && card->GetIsValid();
}

bool LobbyMonthCardManager::CheckMonthCardUnlock(int cardId) const {
    const auto* card = FindValue(m_MonthCardInfoDict, cardId);
    return card && card->isShow;
}

// The first row that names a gift task wins. The -1 for none is why callers test for an id above
// 0.
int LobbyMonthCardManager::GetMonthCardDailyGiftTaskId() {
    const auto* row = Configs::MonthCardPrivilege().FindIf([](const auto& card) { return card.DailyGiftTask >= 1; });
    if (row) return row->DailyGiftTask;
    Log::LogError("没有找到月卡每日好礼任务Id");
    return -1;
}

// The unlock check always answers: the Function table decides where the server has no switch, so the icon is set
// every time.
void LobbyMonthCardManager::RefreshMonthCardFuncEntrance() const {
    const bool shown =
        !ServerManager::getEnableTiShen() && FuncUnlockManager::Instance().IsUnlock(EFuncType::MonthCard);
    LobbyIconListManager::Instance().setIsEffective(EFuncType::MonthCard, shown);
}

void LobbyMonthCardManager::ShowSingleBuyMonthCardView(int cardId, bool showTip) {
    // A card without an entry counts as locked. Returning here also skips the tip, even when it
    // was asked for.
    if (!FuncUnlockManager::Instance().IsUnlock(EFuncType::MonthCard) || !CheckMonthCardUnlock(cardId)) return;
    UIManager::OpenWindow(
        WindowModel::MonthCardView,
        {MonthCardViewParams{.onlyShowCards = {cardId}, .needHideTaskItem = true, .needHideBot = true}});
    if (showTip) ShowBuyTipStr(cardId);
}

// The card's id is an item id as well, and the name comes from the item table. No tip opens when
// the item, its name or the text is missing.
void LobbyMonthCardManager::ShowBuyTipStr(int cardId) {
    const auto* item = Configs::ItemConfig().Find(cardId);
    if (!item) return;
    const std::string text = LanguageManager::Instance().GetText(kCardNameTip, item->Name);
    if (!item->Name.empty() && !text.empty()) UIManager::OpenWindow(WindowModel::CommonMsgView, {text});
}

}  // namespace wk
