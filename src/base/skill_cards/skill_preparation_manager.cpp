#include "base/skill_cards/skill_preparation_manager.h"

#include "base/home_base/main_home_base_panel_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "net/session/socket_manager.h"

namespace wk {
namespace {

/// How far the client's clock may run behind the server's between heartbeats.
constexpr int64_t kClockSlackSeconds = 1;

/// An order and a cancel answer alike: the new queue and the head card's end.
template <class Reply>
void ApplyQueue(SkillPreparationData& data, const Reply& reply) {
    data.UpdateInfoWithQueue(reply.inproductqueue());
    data.UpdateQueueTime(reply.currentinproductendtime());
    EventDispatcher::Fire(kRefreshCardLineSucc);
}

}  // namespace

void SkillPreparationManager::OnInit() {
    m_preData.InitData();
    EventDispatcher::Add(kOnBackToLogIn, {this, &SkillPreparationManager::Forget});
}

// Kept, the next account would be shown this one's queue and stock until its own factory was fetched.
void SkillPreparationManager::Forget() { m_preData.ForgetServerState(); }

void SkillPreparationManager::SetNowSelectId(int baseSkillId) {
    nowNavigationID = baseSkillId;
    EventDispatcher::Fire(kClickSelectNavigationItem);
}

int SkillPreparationManager::GetBuildPosId() {
    const auto* item = MainHomeBasePanelManager::Instance().GetMapItemDataByBuildID(kSkillCardFactoryBuildId);
    return item ? item->GetBuildPosID() : 0;
}

Task<bool> SkillPreparationManager::SendToGetBuildSKillCardData() {
    const int position = GetBuildPosId();
    if (position == 0) co_return false;
    md::GetBuildSkillCardData request;
    request.set_buildposition(position);
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_BUILD_SKILL_CARD_DATA>(request);
    if (!reply) co_return false;
    m_preData.UpdateInfoWithSrv(*reply);
    co_return true;
}

Task<bool> SkillPreparationManager::SendToPutSkillCardListInProductQueue(SkillCardOrder order) {
    const int position = GetBuildPosId();
    // Each order is judged by the room that the queue had before it: one at a time, and none while it is read again.
    const auto hold = queueChanges_.Take();
    if (order.empty() || position == 0 || !hold) co_return false;
    md::PutSkillCardInProductQueue request;
    request.set_buildposition(position);
    for (const auto& [cardId, count] : order) {
        auto& line = *request.add_productlist();
        line.set_id(cardId);
        line.set_count(count);
    }
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_PUT_SKILL_CARD_IN_PRODUCT_QUEUE>(request);
    if (reply) {
        ApplyQueue(m_preData, *reply);
        co_return true;
    }
    // Refused, or answered by a body that did not decode and so perhaps queued: the queue is read again, as the next
    // order would otherwise be priced by room already taken.
    if (reply.CallsForReread()) co_await RestartAllData();
    co_return false;
}

void SkillPreparationManager::PutSkillInQueue(int cardId, int count) {
    SendToPutSkillCardListInProductQueue({{cardId, count}});
}

Task<bool> SkillPreparationManager::SendToCancelSkillCardInProductQueue(int index, bool isAll, int count) {
    const int position = GetBuildPosId();
    const auto hold = queueChanges_.Take();
    if (position == 0 || !hold) co_return false;
    md::CancelSkillCardFromProductQueue request;
    request.set_isall(isAll);
    request.set_count(count);
    request.set_buildposition(position);
    request.set_index(index);
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_CANCEL_SKILL_CARD_FROM_PRODUCT_QUEUE>(request);
    if (reply) {
        ApplyQueue(m_preData, *reply);
        co_return true;
    }
    // A cancel refused, or answered by a body that did not decode and so perhaps done, leaves the queue unknown: kept
    // as it was, it would offer lines that are gone.
    if (reply.CallsForReread()) co_await RestartAllData();
    co_return false;
}

void SkillPreparationManager::RemoveSkillInQueue(int index, int count) {
    // A made head card takes its line away and moves every later one up: a cancel by the place the line held would
    // miss, or take another line's cards. The queue is read again first, and the lists redraw from it.
    if (m_preData.IsHeadDue()) {
        RestartAllData();
        return;
    }
    SendToCancelSkillCardInProductQueue(index, false, count);
}

void SkillPreparationManager::ClearSkillInQueue() {
    if (GetLineDataList().empty()) return;
    SendToCancelSkillCardInProductQueue(0, true, 0);
}

Task<bool> SkillPreparationManager::SendToQuickUpgradeProductSkillCard(bool isCheckCost, Delegate<md::Reward> onPrice,
                                                                       bool fromGuide) {
    const int position = GetBuildPosId();
    // Asking the price holds nothing, and waits for a change of the queue on its way; the finish itself goes once at a
    // time.
    const auto hold = isCheckCost ? InFlight<>::Hold() : queueChanges_.Take();
    if (position == 0 || (isCheckCost ? queueChanges_.IsHeld() : !hold)) co_return false;
    // The client's clock counts whole seconds between heartbeats and may run one behind: a finish of the last card in
    // its last moment, or the asking of its price, would find the queue made and be refused, so the queue is read
    // again instead.
    if (m_preData.IsLastCardDueWithin(kClockSlackSeconds)) {
        co_await RestartAllData();
        co_return false;
    }
    md::QuickUpgradeProductSkillCard request;
    request.set_buildposition(position);
    request.set_checkcost(isCheckCost);
    request.set_fromguide(fromGuide);
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_QUICK_UPGRADE_PRODUCT_SKILL_CARD>(request);
    if (!reply) {
        // A finish whose answer did not decode may have emptied the queue and taken its price.
        if (!isCheckCost && reply.CallsForReread()) co_await RestartAllData();
        co_return false;
    }
    if (isCheckCost) {
        // A queue with nothing to finish has no price.
        if (onPrice && !reply->costlist().empty()) onPrice(reply->costlist(0));
        co_return true;
    }
    m_preData.ClearQueue();
    EventDispatcher::Fire(kCompeletedLineImmediatlySucc);
    RestartAllData();
    co_return true;
}

void SkillPreparationManager::CompletedLine(bool isCheckCost, Delegate<md::Reward> onPrice, bool fromGuide) {
    // The add cell is always listed, so a queue with nothing to finish is one without a line of cards.
    if (!m_preData.HasQueuedCards()) return;
    SendToQuickUpgradeProductSkillCard(isCheckCost, std::move(onPrice), fromGuide);
}

Task<> SkillPreparationManager::RestartAllData() {
    co_await SendToGetBuildSKillCardData();
    EventDispatcher::Fire(kRefreshProducePanel);
}

}  // namespace wk
