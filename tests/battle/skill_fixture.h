#pragma once

#include <map>

#include "battle/skills/skill_kit.h"
#include "tests/battle/battle_fixture.h"

namespace wk {

/// A training field on which skills cast only when the test tells them to.
class SkillTest : public BattleTest {
protected:
    /// Standing monsters: one that outlasts any test, and one that dies of any hit.
    static constexpr int kSturdy = 990001;
    static constexpr int kFrail = 990002;

    void SetUp() override {
        BattleTest::SetUp();
        AddDummy(kSturdy, MonsterType::Common, 10'000'000);
        AddDummy(kFrail, MonsterType::Common, 1);
        StartTraining();
        Record().criticalRate = 0;
        // Keeps the field from ever being cleared, out of everyone's reach.
        Spawn(kSturdy, {0, 40});
    }

    /// A fresh skill with these conditions and upgrades. It is locked, so it does not cast by itself.
    static SkillBase& Learn(SkillID id, const std::vector<int>& upgrades = {}, const ConditionRows& conditions = {}) {
        Record().skillConditionDict.erase(id);
        for (const ConditionRow& row : conditions) Record().AddSkillCondition(id, row);
        SkillBase& skill =
            *(SkillComp::CheckIsCombatSkill(id) ? Skills().AddCombatSKill(id) : Skills().AddSKill(id, false));
        for (const int upgrade : upgrades) skill.AddBuffSkill(upgrade);
        return skill;
    }

    /// Replaces the last crowd: rows across the field, every third monster frail.
    void SpawnCrowd() {
        for (const MonsterPtr& mons : std::exchange(crowd, {})) {
            if (!mons->IsGone()) Hurt(mons, mons->hp);
        }
        for (int i = 0; i < 35; ++i) {
            const Vec3 pos(1.3f * static_cast<float>(i % 7 - 3), 1.3f * static_cast<float>(i / 7 - 3), 0);
            crowd.push_back(LevelMgr::SpawnExtraMonster(i % 3 == 1 ? kFrail : kSturdy, pos, ports::Uid()));
        }
        driver.Advance(0.2f);
    }

    /// Runs until every caster has ended. Returns how many items of each kind were seen.
    std::map<SkillItemID, int> RunOut() {
        std::map<int, SkillItemID> seen;
        const auto isQuiet = [&seen] {
            bool isQuiet = true;
            for (const auto* skills : {&Skills().skillDict, &Skills().combatSkillDict}) {
                for (const auto& [id, skill] : *skills) {
                    for (const auto& caster : skill->skillCasters) {
                        isQuiet = false;
                        for (const auto& item : caster->skillItemList) seen[item->instanceId] = item->skillItemID;
                    }
                }
            }
            return isQuiet;
        };
        driver.WaitUntil("every caster to end", isQuiet, 90);
        std::map<SkillItemID, int> counts;
        for (const auto& [instance, id] : seen) ++counts[id];
        return counts;
    }

    static int64_t DamageTo(const MonsterPtr& mons) { return mons->maxHp - mons->hp; }

    MonsterList crowd;
};

}  // namespace wk
