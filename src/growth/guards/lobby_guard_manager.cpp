#include "growth/guards/lobby_guard_manager.h"

#include "config/tables/guard_config.h"
#include "config/tables/guard_level_config.h"
#include "growth/default_row.h"
#include "proto/map.h"

namespace wk {

LobbyGuardManager::LobbyGuardManager() {
    for (const auto& row : Configs::GuardLevelConfig()) starLevelCfgKeyDic[row.HeroID][row.Stars] = &row;
}

int LobbyGuardManager::DefaultGuard() { return DefaultRowId(Configs::GuardConfig()); }

int LobbyGuardManager::GetNowUseGuard(const md::UserGuardData& record) {
    return record.currentguardid() > 0 ? record.currentguardid() : DefaultGuard();
}

int LobbyGuardManager::GetNowLv(const md::UserGuardData& record, int id) {
    return MapGet(record.guarddatamap(), id >= 1 ? id : GetNowUseGuard(record)).level();
}

const Configs::GuardLevelConfigItem* LobbyGuardManager::StarRow(int id, int stars) const {
    const auto guard = starLevelCfgKeyDic.find(id);
    if (guard == starLevelCfgKeyDic.end()) return nullptr;
    const auto row = guard->second.find(stars);
    return row != guard->second.end() ? row->second : nullptr;
}

}  // namespace wk
