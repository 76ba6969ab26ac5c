#pragma once

#include "engine/base/enum.h"

namespace wk {

/// What a hit is made of. A set of these travels as a mask; `All` appears only in resistances and vulnerabilities.
WK_ENUM(AttackAttr, None = 1, Ice, Electricity, Laser, Wind, Fire, Explode, Physic, Ballistic, Quicken, Ground,
        All = 32);

/// An attribute's bit in a mask. Only the low five bits of the value count.
constexpr int AttackAttrBit(int attr) { return static_cast<int>(1u << (attr & 31)); }
constexpr int AttackAttrBit(AttackAttr attr) { return AttackAttrBit(static_cast<int>(attr)); }

constexpr bool HasAttackAttr(int mask, AttackAttr attr) { return (mask & AttackAttrBit(attr)) != 0; }

}  // namespace wk
