#pragma once

#include <optional>

#include "core/event.h"
#include "core/singleton.h"
#include "proto/session/ctl.pb.h"
#include "ui/reward_list.h"

namespace wk {

inline const Event<RewardExtendList> kNoticeRewardExtend{"NoticeRewardExtend"};

/// Keeps the server's last word on which of the rewards just granted are new or converted.
class LobbyRewardManager : public Singleton<LobbyRewardManager> {
public:
    void Init();
    /// Null before the first notice and after `ClearAll`.
    const RewardExtendList* GetNowList() const { return nowList ? &*nowList : nullptr; }
    /// No listener keeps the event's list, so forgetting ours is all that emptying it takes.
    void ClearAll() { nowList.reset(); }

private:
    void OnRewardExtendNotice(const md::NoticeRewardExtend& notice);

    std::optional<RewardExtendList> nowList;
};

}  // namespace wk
