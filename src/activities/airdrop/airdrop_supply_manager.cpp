/*
 * Keeps the supply crate's state in step with the server and claims it or gives it up. A completed
 * advert leads to a claim, a successful claim shows the rewards and fetches the state again, and
 * that fetch fires the event on which the open windows close themselves.
 */
#include "activities/airdrop/airdrop_supply_manager.h"

#include "config/enums/advertise_id.h"
#include "core/analytics/ta_event.h"
#include "core/item/prop_helper.h"
#include "core/text/text_codecs.h"
#include "net/platform/platform_manager.h"
#include "net/session/socket_manager.h"
#include "ui/view_helper.h"

namespace wk {

Task<bool> AirdropSupplyManager::ReqGetAirDropData() {
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_AIR_DROP_DATA>();
    if (!reply) co_return false;
    UpdateAirDropData(*reply);
    co_return true;
}

void AirdropSupplyManager::UpdateAirDropData(const md::GetAirDropDataRsp& body) {
    // Both fields are stored before the event fires, so listeners already read the new state.
    m_IsOpen = body.isopen();
    m_RewardList = PropHelper::getPropDataByRewardList(body.rewardlist());
    EventDispatcher::Fire(kAirdropSupplyOpenStateChange, m_IsOpen);
}

Task<bool> AirdropSupplyManager::ReqTakeAirDropReward(bool isGiveUp) {
    // The hold lasts until this coroutine ends, reply included.
    const auto hold = taking_.Take();
    if (!hold) co_return false;
    md::TakeAirDropReward request;
    request.set_isgiveup(isGiveUp);
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_TAKE_AIR_DROP_REWARD>(request);
    if (!reply) co_return false;
    ViewHelper::showCommonRewardView(reply->rewardlist());
    // Not awaited: the caller gets its true without waiting for the new state.
    ReqGetAirDropData();
    co_return true;
}

void AirdropSupplyManager::TakeAirDropRewardByAd() {
    if (std::exchange(IsShowAd, true)) return;
    PlatformManager::ShowVideoAd({this, &AirdropSupplyManager::ShowVideoAdCallBack}, GetVideoParam());
}

PlayVideoParam AirdropSupplyManager::GetVideoParam() {
    return {.name = VideoShowViewNameType::AirDropSupplyView,
            .AdvertiseId = Configs::ADVERTISE_ID_AIRDROP,
            .unitId = MyUtils::GetGUID()};
}

void AirdropSupplyManager::ShowVideoAdCallBack(VideoAdResult res) {
    // Cleared whatever the result, so an advert broken off can be started again.
    IsShowAd = false;
    if (res == VideoAdResult::Complete) ReqTakeAirDropReward(false);
}

}  // namespace wk
