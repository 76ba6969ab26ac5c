#include "lobby/tasks/sign_requests.h"

#include "core/analytics/ta_event.h"
#include "core/text/text_codecs.h"
#include "net/platform/platform_manager.h"
#include "net/session/in_flight.h"
#include "ui/view_helper.h"

namespace wk::SignRequests {
namespace {

/// The calendars' days whose sign is on its way: the day stays lit until the reply, and a second sign would find it
/// signed.
InFlight<std::pair<int, int>> signing;

}  // namespace

// The calendars await their replies where a callback would take the status, the packet and the reply: the awaited
// reply carries all three, and a failed one tests false.
Task<Reply<md::GetUserSignListRsp>> GetList(md::SIGN_SYSTEM_TYPE calendar) {
    md::GetUserSignList request;
    request.set_signtype(calendar);
    return SocketManager::SendPbMsgTask<md::CMD_GET_USER_SIGN_LIST>(request);
}

Task<Reply<md::UserSignRsp>> Sign(md::SIGN_SYSTEM_TYPE calendar, int day, bool signAd) {
    const auto hold = signing.Take({calendar, day});
    if (!hold) co_return Reply<md::UserSignRsp>();
    md::UserSign request;
    request.set_signtype(calendar);
    request.set_signday(day);
    request.set_signad(signAd);
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_USER_SIGN>(request);
    if (reply) ViewHelper::showCommonRewardView(reply->rewarditemlist());
    co_return reply;
}

// The advert's parameters (getVideoParam) are made for each showing, so none is kept to clear (clearVideoParam).
void AfterAdvert(Action then) {
    PlatformManager::ShowVideoAd(
        [then](VideoAdResult result) {
            if (result == VideoAdResult::Complete) then();
        },
        {.name = VideoShowViewNameType::SevenSignInView,
         .AdvertiseId = Configs::ADVERTISE_ID_SEVENDAYCHECKIN,
         .unitId = MyUtils::GetGUID()});
}

}  // namespace wk::SignRequests
