#pragma once

#include <functional>

#include "battle/buffs/debuff_data.h"
#include "tests/battle/battle_fixture.h"

namespace wk {

/// An empty training field, a hero who never lands a critical hit, and monsters made to order.
class ActorTest : public BattleTest {
protected:
    using Entries = Configs::Array<Configs::Array<int>>;

    void SetUp() override {
        BattleTest::SetUp();
        StartTraining();
        Record().criticalRate = 0;
    }

    static MapObj& Map() { return *BattleRound::mainPlayerMap; }
    static int WallLoss() { return Wall().maxWallHp - Wall().wallHp; }

    /// Walks a unit a second, and takes 100 from the wall each second, 0.8 s after it begins the strike.
    static void Striker(Configs::MonsterItem& row) {
        row.MoveSpeed = row.AttackInterval = 1;
        row.AttackPointTime = 0.5f;
        row.DmgeTime = 0.3f;
        row.Damage = 100;
    }

    /// A monster of a new kind: it has 1000 HP and stands still, unless `edit` says otherwise.
    MonsterPtr Make(const std::function<void(Configs::MonsterItem&)>& edit = {}, Entries entries = {},
                    Vec2 pos = {0, 5}) {
        Configs::MonsterItem row = *Configs::Monster().begin();
        row.ID = ++lastKind_;
        row.Hp = 1000;
        row.MoveSpeed = 0;
        row.MonsAttrEntry = std::move(entries);
        if (edit) edit(row);
        AddRows(Configs::Monster(), {row});
        return Spawn(row.ID, pos);
    }

    static MonsHitResult Shoot(const MonsterPtr& mons, AttackAttr attr = AttackAttr::Physic, float ratio = 1) {
        return mons->DoHit({.dmgeType = DmgeType::Skill,
                            .skillRatio = ratio,
                            .skillID = SkillID::BraveShoot,
                            .attackAttrIds = AttackAttrBit(attr),
                            .totalAttackVal = 100,
                            .battleCharacterData = &Record()});
    }

    /// As the hero's doing. False when it is refused.
    static bool Apply(const MonsterPtr& mons, BuffArgs record) {
        return mons->buffComp.TryAddBuff(record, {.sourcePlayer = PlayerMgr::mainPlayer.get()}) != nullptr;
    }

private:
    int lastKind_ = 90000;
};

}  // namespace wk
