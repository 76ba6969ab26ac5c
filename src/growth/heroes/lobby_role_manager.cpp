#include "growth/heroes/lobby_role_manager.h"

#include "config/tables/hero_config.h"
#include "config/tables/hero_levelconfig.h"
#include "proto/map.h"

namespace wk {

LobbyRoleManager::LobbyRoleManager() {
    for (const auto& row : Configs::HeroLevelconfig()) heroLevelKeyDic[row.HeroID][row.Stars] = &row;
}

int LobbyRoleManager::DefaultRole() {
    int id = 0;
    for (const auto& hero : Configs::HeroConfig()) {
        if (hero.ObtainType.IsNull()) id = hero.ID;
    }
    return id;
}

int LobbyRoleManager::GetCurUseRoleId(const md::UserHeroData& record) {
    return record.currentheroid() != 0 ? record.currentheroid() : DefaultRole();
}

bool LobbyRoleManager::IsOwn(const md::UserHeroData& record, int roleId) {
    return roleId >= 0 && MapGet(record.herodatamap(), roleId).num() > 0;
}

int LobbyRoleManager::GetHeroLevel(const md::UserHeroData& record, int roleId) {
    return IsOwn(record, roleId) ? MapGet(record.herodatamap(), roleId).level() : 0;
}

}  // namespace wk
