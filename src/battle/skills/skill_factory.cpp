/*
 * Maps each skill id to a maker function; creating a skill looks up its maker and calls it.
 */
#include "battle/skills/skill_factory.h"

#include <map>

#include "engine/base/error.h"

namespace wk {
namespace {

// Built on the first call, so a registration made during static initialisation already finds the
// map.
std::map<SkillID, SkillFactory::Maker>& _skillRegisterDict() {
    static std::map<SkillID, SkillFactory::Maker> makers;
    return makers;
}

}  // namespace

void SkillFactory::Register(SkillID id, Maker maker) { _skillRegisterDict()[id] = maker; }

bool SkillFactory::Has(SkillID id) { return _skillRegisterDict().contains(id); }

std::shared_ptr<SkillBase> SkillFactory::Create(SkillID id) {
    if (!Has(id)) throw Error("there is no skill " + EnumName(id));
    return _skillRegisterDict().at(id)();
}

}  // namespace wk
