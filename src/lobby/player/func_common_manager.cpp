/*
 * Sends one request per small lobby feature (pass gift, piggy bank, gift codes, side-bar task) and
 * turns each reply into a callback, an event, a red dot, an icon or a reward window. Requests are
 * coroutines that resume when the reply arrives, and an empty reply stands for failure. State kept
 * between calls is small: the guard on the bank's opening and the ids of gift packs already shown.
 * OnInit must run before a gift-pack notice or an icon's timeout can have an effect here.
 */
#include "lobby/player/func_common_manager.h"

#include <set>

#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "lobby/icons/lobby_icon_list_manager.h"
#include "net/platform/platform_manager.h"
#include "net/session/in_flight.h"
#include "net/session/socket_manager.h"
#include "proto/lobby/ctl_cdkey.pb.h"
#include "proto/lobby/ctl_channelsystem.pb.h"
#include "proto/system/ctl_system.pb.h"
#include "proto/task/ctl_task.pb.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

// Used both to read the bank and to open it, so the two requests always mean the same bank.
constexpr int kPiggyBankId = 2;
/// The bank's opening on its way: the bank stays full on show until the answer, and a second opening would be refused.
InFlight<> savingPotOpening;
constexpr int kSideBarTaskId = 200000;

// The pointer borrows from the reply, so it holds only while the caller's reply lives; a callback
// that needs the data later must copy it.
template <class Message>
const Message* OrNull(const Reply<Message>& reply) {
    return reply ? &*reply : nullptr;
}

/// A gift sent twice under one id is its later entry, as a decoded map keeps it; the others keep their order.
void KeepLastOfEachGift(md::GetBattleGiftDataRsp& gifts) {
    auto& map = *gifts.mutable_battlegiftmap();
    std::set<int> later;
    // Walks backwards so that the first entry met for an id is its last one, and so that a
    // deletion shifts only entries already visited. Keys 7, 8, 7 become 8, 7.
    for (int i = map.size() - 1; i >= 0; --i) {
        if (!later.insert(map.Get(i).key()).second) map.DeleteSubrange(i, 1);
    }
}

}  // namespace

/// The icon shows while a gift is unbought, and counts down to the first of them that ends.
void FuncCommonManager::onRequetPassGiftData(const md::GetBattleGiftDataRsp* gifts) {
    bool offered = false;
    // Zero means that no end is known yet. Unbought gifts ending at 0, 500 and 300 give 300: the
    // one without an end still shows the icon but sets no countdown.
    int64_t firstEnd = 0;
    const md::GetBattleGiftDataRsp none;
    for (const auto& entry : (gifts ? *gifts : none).battlegiftmap()) {
        const md::BattleGift& gift = entry.value();
        if (gift.isbuy()) continue;
        offered = true;
        if (gift.endtime() > 0 && (firstEnd == 0 || gift.endtime() < firstEnd)) firstEnd = gift.endtime();
    }
    LobbyIconListManager::Instance().setEndTime(EFuncType::PassGift, firstEnd);
    LobbyIconListManager::Instance().setIsEffective(EFuncType::PassGift, offered);
}

/// The pass gift's countdown has run out: its earliest gift has gone, so the icon is set afresh.
void FuncCommonManager::onIconTimeEnd(EFuncType function) {
    if (function == EFuncType::PassGift) RequetPassGiftData();
}

// The connection hands on only a notice with status 0 whose body decoded, so the others never come here.
void FuncCommonManager::OnNoticeGameGiftPack(const md::NoticeWxGameGiftPack& pack) {
    // The insertion succeeds only for an id not seen before, so a repeated notice opens no second
    // window.
    if (gameGiftPackIDList.insert(pack.uniqueid()).second) ViewHelper::showCommonRewardView(pack.rewardlist());
}

void FuncCommonManager::OnInit() {
    EventDispatcher::Add(kLobbyIconTimeEnd, onIconTimeEnd);
    SocketManager::RegisteHandler<md::CMD_NOTICE_WX_GAME_GIFT_PACK>(OnNoticeGameGiftPack);
}

Task<> FuncCommonManager::RequetPassGiftData(Delegate<const md::GetBattleGiftDataRsp*> callback) {
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_BATTLE_GIFT_DATA>();
    // On failure only the callback hears of it; the event does not fire and the icon keeps its
    // present state.
    if (!reply) co_return callback(nullptr);
    // A copy, because repeated gifts are removed in place before anyone sees the list. It is local
    // to this task, so the callback's pointer ends with it.
    md::GetBattleGiftDataRsp gifts = *reply;
    KeepLastOfEachGift(gifts);
    callback(&gifts);
    EventDispatcher::Fire(kRequetPassGiftData, gifts);
    onRequetPassGiftData(&gifts);
}

Task<> FuncCommonManager::RequetBuyPassGift(int giftId, int rewardId, Delegate<const md::BuyBattleGiftRsp*> callback) {
    md::BuyBattleGift request;
    request.set_id(giftId);
    request.set_selectrewardid(rewardId);
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_BUY_BATTLE_GIFT>(request);
    callback(OrNull(reply));
}

Task<> FuncCommonManager::RequetSavingPotData(Delegate<const md::GetPiggyBankDataRsp*> callback) {
    md::GetPiggyBankData request;
    request.set_piggybankid(kPiggyBankId);
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_PIGGY_BANK_DATA>(request);
    // The comparison gives a count of 1 once the deposit reaches the maximum, else 0. A failed
    // request leaves the dot as it was.
    if (reply)
        RedDotManager::setRedDotCount(RedDotID::mainView_savingPot, reply->depotitemnum() >= reply->maxdepotnum());
    callback(OrNull(reply));
}

Task<> FuncCommonManager::RequestSavingPotReward(Delegate<const md::TakePiggyBankRewardRsp*> callback) {
    const auto opening = savingPotOpening.Take();
    // A call made while another opening is pending ends here, and its callback is not run, not
    // even with null.
    if (!opening) co_return;
    md::TakePiggyBankReward request;
    request.set_piggybankid(kPiggyBankId);
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_TAKE_PIGGY_BANK_REWARD>(request);
    callback(OrNull(reply));
    // Fired after the callback and only on success, so listeners never hear of a refused opening.
    if (reply) EventDispatcher::Fire(kTakePiggyBankRewardRsp);
}

Task<> FuncCommonManager::RequestCDKEYReward(std::string code, bool isChannelCode) {
    // An empty code is answered on the spot and costs no request. Only emptiness is tested: a code
    // of spaces still goes to the server.
    if (code.empty()) {
        UIManager::OpenWindow(WindowModel::CommonMsgView, {"礼包码不能为空"});
        co_return;
    }
    md::UseCdKey request;
    request.set_cdkey(code);
    request.set_usechannelcdkey(isChannelCode);
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_USE_CDKEY>(request);
    if (reply) UIManager::OpenWindow(WindowModel::CommonRewardView, {reply->rewardlist()});
}

void FuncCommonManager::CheckReportSideBarComplete() {
    // The scene is the only thing tested here; whether the host has a side bar is tested by the
    // report itself.
    if (LogicSceneManager::Instance().CurIsLobbyScene()) ReportSideBarComplete();
}

Task<> FuncCommonManager::ReportSideBarComplete() {
    if (!PlatformManager::IsOpenSideBarGift()) co_return;
    md::ReportChannelTask request;
    request.set_channelrewardtype(md::CHANNEL_REWARD_TYPE_ONE_SIDE);
    // A refused report stops the chain, so neither the event nor the fresh task data follows from
    // it.
    if (!co_await SocketManager::SendPbMsgTask<md::CMD_REPORT_CHANNEL_TASK>(request)) co_return;
    EventDispatcher::Fire(kOnRefreshSideBarGift);
    // Not awaited: this task may end before the new status and its red dot have come.
    RequetSideBarData();
}

Task<> FuncCommonManager::RequetSideBarData() {
    md::GetOneTaskData request;
    request.set_taskid(kSideBarTaskId);
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_ONE_TASK_DATA>(request);
    if (!reply) co_return;
    const md::TaskData& task = reply->taskdata();
    // The dot needs both a finished task and a reward not yet taken; it goes out once the server
    // reports the reward as received.
    RedDotManager::setRedDotCount(
        RedDotID::mainView_sideBarGift,
        task.taskstatus() == md::TASK_STATUS_FINISH && task.rewardgetstatus() != md::REWARD_STATUS_RECEIVED);
    EventDispatcher::Fire(kOnRequetSideBarData, *reply);
}

Task<> FuncCommonManager::RequetSideBarReward() {
    md::GetTaskReward request;
    request.set_tasksystemtype(md::TASK_SYSTEM_TYPE_CHANNEL);
    request.set_taskid(kSideBarTaskId);
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_TASK_REWARD>(request);
    if (!reply) co_return;
    UIManager::OpenWindow(WindowModel::CommonRewardView, {reply->rewardlist()});
    // The reward reply does not touch the red dot, so the task is read again to bring the dot up
    // to date.
    RequetSideBarData();
}

}  // namespace wk
