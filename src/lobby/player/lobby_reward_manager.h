#pragma once

#include <optional>
#include <vector>

#include "core/event.h"
#include "core/singleton.h"
#include "proto/session/ctl.pb.h"

namespace wk {

using ExtendedRewards = std::vector<md::RewardExtend>;

inline const Event<ExtendedRewards> kNoticeRewardExtend{"NoticeRewardExtend"};

/// Keeps the server's last word on which of the rewards just granted are new or converted.
class LobbyRewardManager : public Singleton<LobbyRewardManager> {
public:
    void Init();
    /// Null before the first notice and after `ClearAll`.
    const ExtendedRewards* GetNowList() const { return nowList_ ? &*nowList_ : nullptr; }
    void ClearAll() { nowList_.reset(); }

private:
    void OnRewardExtendNotice(const md::NoticeRewardExtend& notice);

    std::optional<ExtendedRewards> nowList_;
};

}  // namespace wk
