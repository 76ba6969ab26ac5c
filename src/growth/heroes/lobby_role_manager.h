#pragma once

#include <map>

#include "core/singleton.h"
#include "proto/growth/db_hero.pb.h"

namespace wk::Configs {
struct HeroLevelconfigItem;
}  // namespace wk::Configs

namespace wk {

/// The player's heroes. The static queries work on any player's record.
class LobbyRoleManager : public Singleton<LobbyRoleManager> {
public:
    LobbyRoleManager();

    /// The hero that needs no obtaining; 0 when the table has none.
    static int DefaultRole();
    /// The default hero when the record names none.
    static int GetCurUseRoleId(const md::UserHeroData& record);
    static bool IsOwn(const md::UserHeroData& record, int roleId);
    /// 0 for a hero that is not owned.
    static int GetHeroLevel(const md::UserHeroData& record, int roleId);

    int GetCurUseRoleId() const { return GetCurUseRoleId(data); }
    int GetHeroLevel(int roleId) const { return GetHeroLevel(data, roleId); }

    md::UserHeroData data;
    /// By hero, then by stars.
    std::map<int, std::map<int, const Configs::HeroLevelconfigItem*>> heroLevelKeyDic;
};

}  // namespace wk
