#pragma once

#include <cstdint>

#include "engine/base/enum.h"

namespace wk {

/// A monster's own strengths, then from `Ignite` on what skills do to it. `CommonAbnormalBuff` is a key for a group.
WK_ENUM(BuffID, None = 0, Resist = 10001, Snap, ImmuneDebuff, HpReply, Intercept, Avoid, Rage, Shield, ResistDebuff,
        DeathSplit, EnergyShield, Hatch, LayerReduceDmge, IceBlock, BeDmgeSpawnMons, BeDmgeSpawnShield, Rampage, Fast,
        BeDmgeReplyHp, BeDmgeDecreaseDmgeRate, DmgeAbsorbReover, BeIgnoredByHero, DoubleEdgedDmge, AlarmFlash,
        BuffAddImmuneControl, DebuffIDStart = 20000, Ignite, Freeze, Frostbite, Paralysis, MagneticField, Stun,
        Vulnerability, Repel, CommonSlowDown, Weakness, Pull, BackHome, CommonAbnormalBuff = 900001);

/// Sorts debuffs into the groups that immunities and skills care about.
struct BuffHelper {
    static constexpr int kBuffKinds =
        static_cast<int>(BuffID::BuffAddImmuneControl) - static_cast<int>(BuffID::Resist) + 1;
    static constexpr int kKinds =
        kBuffKinds + static_cast<int>(BuffID::BackHome) - static_cast<int>(BuffID::Ignite) + 1;

    /// Numbers the kinds from 0; -1 for an id that is no kind.
    static constexpr int IndexOf(BuffID id) {
        const auto after = [id](BuffID first) { return static_cast<int>(id) - static_cast<int>(first); };
        if (id >= BuffID::Resist && id <= BuffID::BuffAddImmuneControl) return after(BuffID::Resist);
        return id >= BuffID::Ignite && id <= BuffID::BackHome ? kBuffKinds + after(BuffID::Ignite) : -1;
    }
    /// For sets of kinds.
    static constexpr uint64_t Bit(BuffID id) { return IndexOf(id) < 0 ? 0 : uint64_t{1} << IndexOf(id); }

    static constexpr bool IsDebuff(BuffID id) { return id > BuffID::DebuffIDStart; }
    /// The debuffs that hold a monster fast.
    static constexpr BuffID hardControlDebuffList[] = {BuffID::Freeze, BuffID::Paralysis, BuffID::Stun};

    static constexpr bool IsHardControlDebuff(BuffID id) {
        for (const BuffID hard : hardControlDebuffList) {
            if (hard == id) return true;
        }
        return false;
    }
    static constexpr bool IsControlDebuff(BuffID id) {
        return IsHardControlDebuff(id) || id == BuffID::Repel || id == BuffID::Pull;
    }
    static constexpr bool IsBuffAbnormalState(BuffID id) {
        return IsControlDebuff(id) || id == BuffID::Ignite || id == BuffID::Frostbite || id == BuffID::Vulnerability ||
               id == BuffID::CommonSlowDown;
    }
};

}  // namespace wk
