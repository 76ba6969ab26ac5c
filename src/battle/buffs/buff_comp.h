#pragma once

#include <array>
#include <memory>
#include <vector>

#include "battle/battle_fwd.h"
#include "battle/buffs/buff_id.h"
#include "battle/skills/skill_id.h"
#include "engine/base/error.h"

namespace wk {

class BuffBase;

enum class AddBuffSourceType { None, Skill };

/// Where a buff comes from.
struct TryAddBuffParams {
    /// Passes the monster's list of immunities, but none of its other protections.
    bool isIgnoreImmune = false;
    AddBuffSourceType addBuffSourceType = AddBuffSourceType::None;
    SkillItemID fromSkillItemId{};
    Player* sourcePlayer = nullptr;  ///< Null for a monster's own buffs.
};

/// A view of any kind's parameter record, for the length of one call. The record's `kBuffID` names the kind.
class BuffArgs {
public:
    template <class Data>
    BuffArgs(const Data& data) : buffID_(Data::kBuffID), data_(&data) {}

    BuffID buffID() const { return buffID_; }
    /// Throws when the record is of another kind.
    template <class Data>
    const Data& As() const {
        if (buffID_ != Data::kBuffID) throw Error("buff record of the wrong kind");
        return *static_cast<const Data*>(data_);
    }

private:
    BuffID buffID_;
    const void* data_;
};

/// The buffs and debuffs that one monster carries, at most one of each kind.
class BuffComp {
public:
    void OnInit(Monster& owner) { mons_ = &owner; }
    void OnUpdate();
    void OnDestroy();

    /// `TryAddBuff(StunData{1, 2.f}, params)`. Applying a kind again merges the records. Null when refused.
    BuffBase* TryAddBuff(BuffArgs record, TryAddBuffParams params = {});
    void RemoveBuff(BuffID buffID);
    bool IsHaveBuff(BuffID buffID) const { return Find(buffID) != nullptr; }
    /// The instance of a kind, or null: `Get<DebuffFreeze>()`. The pointer is for use on the spot.
    template <class Kind>
    Kind* Get() const {
        return static_cast<Kind*>(Find(Kind::kBuffID));
    }
    /// The longest that a paralysis, freeze or stun will still last.
    float GetHardControlMaxTime() const;

    // While either is set, no hit hurts the monster.
    bool isRageActive = false;
    bool isIceBlockActive = false;

private:
    BuffBase* Find(BuffID buffID) const {
        const int index = BuffHelper::IndexOf(buffID);
        return index < 0 ? nullptr : byKind_[index];
    }
    /// Also lets the buffs that answer debuffs see this one.
    bool Admits(BuffID debuff, const TryAddBuffParams& params) const;
    BuffBase* Create(BuffID buffID);

    Monster* mons_ = nullptr;
    /// In the order they came.
    std::vector<std::shared_ptr<BuffBase>> buffList_;
    std::array<BuffBase*, BuffHelper::kKinds> byKind_{};
};

}  // namespace wk
