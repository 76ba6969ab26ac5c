#pragma once

#include "core/singleton.h"
#include "proto/growth/ctl_skill.pb.h"

namespace wk {

/// The player's fortresses. The static queries work on any player's record.
class LobbyFortManager : public Singleton<LobbyFortManager> {
public:
    /// 0 when the table has none.
    static int DefaultFortress();
    /// The default fortress when the record names none.
    static int GetNowUseFort(const md::GetFortressDataRsp& data);
    /// An id below 1 stands for the fortress in use. 0 for one that the record does not have.
    static int GetFortNowLv(const md::GetFortressDataRsp& data, int fortId);

    int GetNowUseFort() const { return GetNowUseFort(mFortData); }
    int GetFortNowLv(int fortId) const { return GetFortNowLv(mFortData, fortId); }

    md::GetFortressDataRsp mFortData;
};

}  // namespace wk
