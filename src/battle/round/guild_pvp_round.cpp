#include "battle/round/guild_pvp_round.h"

#include "battle/actors/monster.h"
#include "battle/battle_events.h"
#include "battle/data/attack_attr.h"
#include "battle/level/level_mgr.h"
#include "config/tables/clan_pvp.h"
#include "config/tables/monster.h"
#include "core/log/log.h"
#include "core/util/math_util.h"
#include "core/util/time_utils.h"

namespace wk {
namespace {

/// Every challenge shares the buffs of this row.
constexpr int kBuffTableRow = 1001;
enum BuffColumn { kAttribute, kBonusPercent, kSeconds, kWeight };

}  // namespace

const std::map<int, std::string> GuildPvpRoundMgr::AttrDescDic{
    {2, "冰属性"},   {3, "雷属性"},   {4, "特殊属性"}, {5, "风属性"},    {6, "火属性"},
    {7, "爆炸属性"}, {8, "物理属性"}, {9, "弹道属性"}, {10, "瞬发属性"}, {11, "地面属性"}};

void GuildPvpRoundMgr::ClearData() {
    ChallengeID = ChallengeDifficulty = 0;
    AttackAddRate = 0;
    ScoreRatio = 1;
}

void GuildPvpRound::OnInit(const BattleStartData&) {
    const Configs::ClanPVPItem* row = Configs::ClanPVP().Find(kBuffTableRow);
    if (!row) {
        Log::LogError("this excel ClanPVP Can't Find ths LevelNum {0}", LevelMgr::curLevelData->levelNum);
        return;
    }
    m_AttrBuffConfig = &row->BuffConfig;
    weightCfgs.clear();
    for (const auto& buff : *m_AttrBuffConfig) weightCfgs.push_back({buff[kAttribute], buff[kWeight]});
    EventDispatcher::Add(kMonsterDamageMsg, {this, &GuildPvpRound::OnMonsterBeHit});
}

void GuildPvpRound::OnUpdate() {
    BaseRound::OnUpdate();
    if (m_AttrBuffEndTime <= TimeUtils::gameTime) m_CurUseAttrBuffConfig = nullptr;
}

// The buff table row and its weights are left: the round goes with its battle, and the next makes its own.
void GuildPvpRound::OnDestroy() {
    EventDispatcher::RemoveOwner(kMonsterDamageMsg, this);
    KillMonsterDic.clear();
    m_TotalScore = m_AttrBuffEndTime = 0;
    m_CurUseAttrBuffConfig = nullptr;
    GuildPvpRoundMgr::ClearData();
}

bool GuildPvpRound::IsConditionAttrBuff(const MonsHitResult& result) const {
    return IsHaveAttrBuff() && result.dmgeType == DmgeType::Skill && CheckAttrIdMatch(result.attackAttrIds);
}

bool GuildPvpRound::CheckAttrIdMatch(int attackAttrIds) const { return (attackAttrIds & AttackAttrBit(AttrID())) != 0; }

void GuildPvpRound::OnMonsterBeHit(Monster& mons, const MonsHitResult& result) {
    if (!result.isCauseDeath) return;
    const bool meetsBuff = IsConditionAttrBuff(result);
    float points = GuildPvpRoundMgr::ScoreRatio * static_cast<float>(mons.monsterCfgItem->ClanPVPScore);
    if (meetsBuff) points = points * static_cast<float>((*m_CurUseAttrBuffConfig)[kBonusPercent] + 100) * 0.01f;
    // The `TotalScore` setter: the change is told before it is stored.
    if (const float score = m_TotalScore + points; score != m_TotalScore) {
        EventDispatcher::Fire(kGuildPvpScoreChangeMessage, score);
        m_TotalScore = score;
    }
    UpdateKillRecord(mons.monsterId, meetsBuff);

    if (mons.monsType <= MonsterType::Common) return;
    RandAttrBuff();
    // After a failed draw the listeners hear 0, no buff, rather than the draw's -1.
    EventDispatcher::Fire(kGuildPvpGetAttrBuffMessage, AttrID());
}

void GuildPvpRound::UpdateKillRecord(int monsterId, bool isGetCondition) {
    ++KillMonsterDic[isGetCondition ? AttrID() : kPlainKills][monsterId];
}

void GuildPvpRound::RandAttrBuff() {
    const int attribute = MathUtil::GetRandomWithWeightCfg(weightCfgs);
    m_CurUseAttrBuffConfig = nullptr;
    // A drawn attribute of 0 would give no buff either: it is reported as the same fault of the table.
    if (attribute < 1) {
        Log::LogError("this GuildPvp Mode Random AttrBuff Error!,Please Check Cfg！！！");
        return;
    }
    const auto& buffs = *m_AttrBuffConfig;
    m_CurUseAttrBuffConfig = &*std::ranges::find(buffs, attribute, [](const auto& buff) { return buff[kAttribute]; });
    m_AttrBuffEndTime = TimeUtils::gameTime + static_cast<float>((*m_CurUseAttrBuffConfig)[kSeconds]);
}

}  // namespace wk
