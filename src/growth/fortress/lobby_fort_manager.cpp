#include "growth/fortress/lobby_fort_manager.h"

#include "config/tables/fortress.h"
#include "growth/default_row.h"
#include "proto/map.h"

namespace wk {

int LobbyFortManager::DefaultFortress() { return DefaultRowId(Configs::Fortress()); }

int LobbyFortManager::GetNowUseFort(const md::GetFortressDataRsp& data) {
    return data.currentusefortress() > 0 ? data.currentusefortress() : DefaultFortress();
}

int LobbyFortManager::GetFortNowLv(const md::GetFortressDataRsp& data, int fortId) {
    return MapGet(data.fortressmap(), fortId >= 1 ? fortId : GetNowUseFort(data)).level();
}

}  // namespace wk
