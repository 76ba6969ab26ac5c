#pragma once

#include <map>
#include <string>
#include <utility>

#include "net/ports.h"

namespace wk {

enum class RoleReport { creatRole, enterGame, updateRole };

/// The bookkeeping of a mini-game host's role reports. Sending them is up to that host's bridge.
class PlatformReportManager {
public:
    struct QQMiniCustomReportStatus {
        int creatRoleCount = 0;
        int enterGameCount = 0;
    };

    static void QQMiniTryCustomReport(RoleReport) {
        if (const std::string uid = ports::Uid(); !uid.empty()) QQMiniCustomReportStatusDic.try_emplace(uid);
    }

    /// Reports once for each new player level.
    static void TryTriggerUpdateRoleReport() {
        const int level = ports::PlayerLevel();
        if (std::exchange(preReportLv, level) != level) QQMiniTryCustomReport(RoleReport::updateRole);
    }

    static inline int preReportLv = -1;
    static inline std::map<std::string, QQMiniCustomReportStatus> QQMiniCustomReportStatusDic;
};

}  // namespace wk
