#pragma once

namespace wk {

/// The attributes that a skill level adds to its player, as the lobby sums them.
enum class ESkillAttribute {
    CD = 1002,
    CDRate = 1003,
    RoleAct = 2003,
    RoleActRate = 2004,
    RoleCrit = 2005,
    GunAct = 2025
};

}  // namespace wk
