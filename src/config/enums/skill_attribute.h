#pragma once

namespace wk {

/// Attribute ids: what a skill level, a chip, a hero star or the guild buff adds to its player.
enum class ESkillAttribute {
    CD = 1002,
    CDRate = 1003,
    RoleAct = 2003,
    RoleActRate = 2004,
    RoleCrit = 2005,
    GunAct = 2025
};

}  // namespace wk
