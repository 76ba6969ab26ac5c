#pragma once

#include "battle/battle_fwd.h"
#include "battle/skills/skill_id.h"

namespace wk {

/// Which class carries out each skill.
class SkillFactory {
public:
    using Maker = std::shared_ptr<SkillBase> (*)();

    /// A later registration of the same id replaces the earlier one.
    template <class T>
    static void Register(SkillID id) {
        Register(id, []() -> std::shared_ptr<SkillBase> { return std::make_shared<T>(); });
    }
    static void Register(SkillID id, Maker maker);

    static bool Has(SkillID id);
    /// The skill is not yet initialised. Throws for an unknown id.
    static std::shared_ptr<SkillBase> Create(SkillID id);
};

}  // namespace wk
