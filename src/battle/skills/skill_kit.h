#pragma once

// All that the file of one skill needs. A skill lives in catalog/, and is made of
//  - a caster, which spawns the items of one cast,
//  - a handler for each kind of item whose default behaviour will not do (a skill's AOESkillItem::NapalmHandler is
//    the AOE handler of napalm.cpp; where two kinds share a name, they stand in namespaces aoe, ballistic, quicken),
//  - the skill class, which picks the target, takes upgrades and names the handlers,
//  - its rows in content/tables/skill_<name>/ and its effects in content/templates/Effects/<Name>/.

#include "battle/actors/monster.h"
#include "battle/actors/monster_mgr.h"
#include "battle/actors/player.h"
#include "battle/query/battle_helper.h"
#include "battle/skills/items/aoe_skill_item.h"
#include "battle/skills/items/ballistic_skill_item.h"
#include "battle/skills/items/quicken_skill_item.h"
#include "battle/skills/skill_attr_delta_id.h"
#include "battle/skills/skill_base.h"
#include "battle/skills/skill_caster_base.h"
#include "battle/skills/skill_factory.h"
#include "battle/skills/skill_item_id.h"
#include "battle/skills/skill_triggers.h"
#include "core/effect/effect_helper.h"
#include "core/util/math_util.h"
#include "core/util/time_utils.h"

/// Makes `Type` the class of a skill, at namespace scope in its source file.
#define WK_SKILL(id, Type) \
    [[maybe_unused]] static const bool k##Type##Registered = (::wk::SkillFactory::Register<Type>(id), true)

/// In a skill class: `WK_SKILL_HANDLER(AOE, MyBlastHandler)`, and likewise `Ballistic` and `Quicken`.
#define WK_SKILL_HANDLER(Kind, Type) \
    std::unique_ptr<Kind##SkillItemHandlerBase> New##Kind##Handler() const override { return std::make_unique<Type>(); }
