#pragma once

#include <map>
#include <string>
#include <vector>

#include "battle/battle_fwd.h"
#include "battle/round/base_round.h"
#include "config/array.h"
#include "engine/base/ordered_map.h"

namespace wk::Configs {
struct ClanPVPItem;
}  // namespace wk::Configs

namespace wk {

/// What the server has said about the guild-war challenge that is about to be fought.
struct GuildPvpRoundMgr {
    static void ClearData();

    static inline int ChallengeID = 0;
    static inline int ChallengeDifficulty = 0;
    static inline float AttackAddRate = 0;  ///< Percent added to all damage dealt.
    static inline float ScoreRatio = 1;
    /// The names of the attack attributes.
    static const std::map<int, std::string> AttrDescDic;
};

/// A timed hunt for points. Killing a strong monster makes one attribute's kills worth more for a while.
class GuildPvpRound : public BaseRound {
public:
    /// The key of `KillMonsterDic` for kills that met no buff.
    static constexpr int kPlainKills = -1;

    void OnInit(const BattleStartData& startData) override;
    void OnUpdate() override;
    void OnDestroy() override;

    float TotalScore() const { return m_TotalScore; }
    /// The active row alone tells the rest: its attribute stands for `m_AttrID`, and its absence for
    /// `m_AttrBuffIsOver`.
    bool IsHaveAttrBuff() const { return m_CurUseAttrBuffConfig != nullptr; }
    /// 0 without a buff.
    int AttrID() const { return m_CurUseAttrBuffConfig ? (*m_CurUseAttrBuffConfig)[0] : 0; }
    /// On the battle clock.
    float AttrBuffEndTime() const { return m_AttrBuffEndTime; }
    /// [attribute, bonus percent, seconds, weight]; null without a buff.
    const Configs::Array<int>* CurUseAttrBuffConfig() const { return m_CurUseAttrBuffConfig; }
    bool IsConditionAttrBuff(const MonsHitResult& result) const;
    bool CheckAttrIdMatch(int attackAttrIds) const;

    /// Kills by monster id, under the attribute of the buff that they met. Plain counts: the result request builds its
    /// `md::MonsterKillData` records, each with its `KillDataMap`, from them.
    OrderedMap<int, OrderedMap<int, int>> KillMonsterDic;

    /// Counts one kill of the monster, under the active buff's attribute when the kill met it.
    void UpdateKillRecord(int monsterId, bool isGetCondition);
    /// Draws the attribute buff by weight; a new draw replaces a running buff.
    void RandAttrBuff();

private:
    bool IsWonAtTimeLimit() const override { return true; }
    void OnMonsterBeHit(Monster& mons, const MonsHitResult& result);

    /// [attribute, bonus percent, seconds, weight]; null when the table has no buffs for the challenge.
    const Configs::Array<Configs::Array<int>>* m_AttrBuffConfig = nullptr;
    /// [attribute, weight] of each buff, for the draw.
    std::vector<Configs::Array<int>> weightCfgs;
    const Configs::Array<int>* m_CurUseAttrBuffConfig = nullptr;
    float m_AttrBuffEndTime = 0;
    float m_TotalScore = 0;
};

}  // namespace wk
