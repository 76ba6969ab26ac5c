/*
 * Builds a lookup from goblin id to wall damage rate when a gold rush battle starts, using the
 * current level's row, and answers rate queries from it until the battle's end empties it.
 */
#include "battle/round/gold_rush_round.h"

#include "battle/actors/monster.h"
#include "battle/battle_scene_data.h"
#include "config/tables/gold_dungeon_config.h"
#include "config/tables/monster.h"
#include "engine/base/ordered_map.h"

namespace wk {

void GoldRushRound::OnInit(const BattleStartData&) {
    const auto* level = Configs::GoldDungeonConfig().Find(BattleSceneData::curLevelNum);
    if (!level) return;
    monsterRateDmgDic.clear();
    for (const int id : level->GoblinID) {
        const auto* goblin = Configs::Monster().Find(id);
        if (!goblin) continue;
        const bool isCommon = goblin->Type == ToInt(MonsterType::Common);
        // A goblin whose rate comes out as 0 is stored, yet CheckIsSpecialMonster still treats it
        // as ordinary.
        monsterRateDmgDic[id] = level->GoblinDamage.ValueOr(isCommon ? 0 : 1, 0) / 100;
    }
}

void GoldRushRound::OnDestroy() {
    BaseRound::OnDestroy();
    monsterRateDmgDic.clear();
}

float GoldRushRound::GetSpecialMonsterWallDmgRate(int monsterId) const { return ValueOr(monsterRateDmgDic, monsterId); }

}  // namespace wk
