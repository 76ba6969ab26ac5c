#pragma once

#include "engine/base/delegate.h"
#include "engine/task/task.h"
#include "net/session/reply.h"
#include "proto/commerce/ctl_sign.pb.h"

/// What every sign-in calendar asks for.
namespace wk::SignRequests {

Task<Reply<md::GetUserSignListRsp>> GetList(md::SIGN_SYSTEM_TYPE calendar);
/// Shows the rewards; a failed reply, and nothing sent, while the same day's sign is on its way.
Task<Reply<md::UserSignRsp>> Sign(md::SIGN_SYSTEM_TYPE calendar, int day, bool signAd);
/// Plays the sign-in's advert, and goes on only if it was watched to its end. Its argument is made for each showing,
/// so a day row keeps none (no getVideoParam, curVideoParam or clearVideoParam of its own).
void AfterAdvert(Action then);

}  // namespace wk::SignRequests
